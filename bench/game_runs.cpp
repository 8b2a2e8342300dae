#include "bench/game_runs.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "app/application.h"
#include "app/play/player.h"
#include "base/error.h"
#include "base/files.h"
#include "base/function_ref.h"
#include "base/temp_folder.h"
#include "base/type_registry.h"
#include "engine/backend/window.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen_items.h"
#include "engine/input/ui_router.h"
#include "engine/log/engine_log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/folders.h"
#include "engine/ui/scroll_view.h"
#include "framework/core/core.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/offerwall/offerwall_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "sandbox/sandbox.h"
#include "tester_panel/shell/tester_gui_service.h"

namespace sw::bench {
namespace {

constexpr int drawnRounds = 10;
/// Every round until its first jackpot (the fifteenth, as the game plays now) is drawn in full, and that one is timed.
/// Any seed would do; one with an earlier jackpot draws fewer rounds in full.
constexpr std::uint64_t jackpotSeed = 2;
/// Rounds beyond the ten, played only while none of them has had a jackpot.
constexpr int moreRoundsForAJackpot = 20;
/// In the rounds that are not timed, one frame in this many is drawn: enough to load whatever the rounds show, at a
/// fraction of the time that software drawing takes. The first round is one of them, so that the driver's first
/// compilations of the common shaders are not timed.
constexpr int sparseDrawing = 30;
constexpr double idleSettleSeconds = 2;
constexpr double startSettleSeconds = 3;
constexpr double walletSettleSeconds = 2;
constexpr int walletTaps = 3;
constexpr double coveredSeconds = 10;
constexpr std::string_view walletButton = "RewardsButton";
/// What the wallet's window shows.
constexpr std::string_view walletTitle = "OpenExchange";
constexpr double millisecondsPerSecond = 1e3;
constexpr double percent = 100;
constexpr int idleFrames = 120;
constexpr int roundsBeforeHeap = 100;
constexpr int roundsOfHeap = 500;
/// A long play, to see that neither the heap nor the frame grows with the rounds.
constexpr int longPlayRounds = 5'000;
/// A seed whose second round has a jackpot, as the game plays now.
constexpr std::uint64_t secondRoundJackpotSeed = 10;
/// How many times the particles each emitter gives in the crowded round.
constexpr int crowdedParticles = 10;
constexpr int components = 10'000;
/// Of each measurement of the calls, the fastest frame counts: the slower ones were held up by whatever else the
/// machine was doing.
constexpr int componentFrames = 200;
constexpr double nanosecondsPerMillisecond = 1e6;
constexpr double microsecondsPerSecond = 1e6;
constexpr std::size_t longListOffers = 500;
/// Scroll steps from the top to the bottom.
constexpr int longListSteps = 300;
/// The longest wait for the sign-in and the offers.
constexpr double longListSettleSeconds = 30;

/// The panel open and the game alone take turns in blocks of this many drawn frames, so that both meet the same
/// load of the machine.
constexpr int panelBlocks = 8;
constexpr int framesPerPanelBlock = 20;
/// The panel is built anew at each show; the frames of its first second are not the ones that it keeps costing.
constexpr double panelSettleSeconds = 1;

const Size2 screenSize{screenWidth, screenHeight};

LaunchOptions OptionsFor(const TempFolder& data) {
    return {.dataFolder = data.path, .seed = 1};
}

/// What the drawn rounds have shown so far.
struct DrawnFrames {
    /// From the second round until one with a jackpot has been drawn whole, each frame is drawn and timed on the GPU.
    bool timed = false;
    bool hasTimedAJackpot = false;
    /// Of the round under way.
    std::vector<double> milliseconds;
    /// Frames that ended while none was timed; one in `sparseDrawing` of them is drawn.
    int skipped = 0;
    int mostDrawCalls = 0;
};

struct Ticker final : Component {
    void OnFrame() override { ++ticks; }
    int ticks = 0;
};

struct Plain {
    Plain() = default;
    Plain(const Plain&) = delete;
    virtual ~Plain() = default;
    virtual void OnFrame() = 0;
};

struct PlainTicker final : Plain {
    void OnFrame() override { ++ticks; }
    int ticks = 0;
};

/// Out of line, so that the calls over the vector stay virtual.
[[gnu::noinline]] std::unique_ptr<Plain> MakePlain() {
    return std::make_unique<PlainTicker>();
}

double FastestFrameNanoseconds(FunctionRef<void()> frame) {
    double fastest = std::numeric_limits<double>::max();
    for (int count = 0; count < componentFrames; ++count) {
        const Moment start = Now();
        frame();
        fastest = std::min(fastest, MillisecondsSince(start) * nanosecondsPerMillisecond);
    }
    return fastest;
}

/// From now on, for as long as `life` lives, draws the frames that end as `drawn` asks.
void DrawEndedFrames(DrawnFrames& drawn, const Tracked& life) {
    Engine::frameEnded.Subscribe(&life, [&drawn](double) {
        if (!drawn.timed && drawn.skipped++ % sparseDrawing != 0) return;
        const Moment start = Now();
        Graphics::DrawFrame();
        Graphics::Finish();
        if (drawn.timed) drawn.milliseconds.push_back(MillisecondsSince(start));
        drawn.mostDrawCalls = std::max(drawn.mostDrawCalls, Graphics::DrawCalls());
    });
}

/// A game of `seed` on a fresh data folder at the bench's screen size, whose frames are drawn from now on as `drawn`
/// asks. Its first frame is drawn at once: it loads the driver, which belongs to the start rather than to a round.
struct DrawnGame {
    explicit DrawnGame(std::uint64_t seed) : player(Options(data, seed)) {
        Graphics::DrawFrame();
        Graphics::Finish();
        DrawEndedFrames(drawn, life);
    }

    static LaunchOptions Options(const TempFolder& data, std::uint64_t seed) {
        EngineLog::SetEchoInfo(false);
        Screen::Set(screenSize);
        LaunchOptions options = OptionsFor(data);
        options.seed = seed;
        return options;
    }

    const TempFolder data;
    Player player;
    DrawnFrames drawn;
    const Tracked life;
};

/// The slowest frames of a round with a jackpot, the round before it drawn sparsely, while every emitter gives
/// `particleTimes` the particles that it is asked for.
double JackpotRoundP99(int particleTimes) {
    ParticleEmitter::ScaleEmission(particleTimes);
    DrawnGame drawnGame(secondRoundJackpotSeed);
    GamePlayer& game = drawnGame.player.GetGame();
    game.PlayRounds(1);
    const int jackpotsBefore = game.Jackpots();
    drawnGame.drawn.timed = true;
    game.PlayRounds(1);
    if (game.Jackpots() == jackpotsBefore) throw Error("The timed round had no jackpot.");
    return Percentile(drawnGame.drawn.milliseconds, 0.99);
}

/// The mean of the frames that end while it lives, as the engine timed them.
class FrameTimes {
public:
    FrameTimes() {
        Engine::frameEnded.Subscribe(&life, [this](double took) {
            seconds += took;
            ++frames;
        });
    }

    double MeanMicroseconds() const {
        return frames == 0 ? 0 : seconds / static_cast<double>(frames) * microsecondsPerSecond;
    }

private:
    double seconds = 0;
    long long frames = 0;
    Tracked life;
};

/// What undrawn greedy play of `rounds` rounds showed: its mean frame, and the heap in use after `heapFromRound` of
/// them and at the end.
struct GreedyPlay {
    double frameMicroseconds;
    double heapBefore;
    double heapAfter;
};

/// Plays `rounds` greedy rounds undrawn on a fresh data folder, reading the heap after `heapFromRound` of them.
GreedyPlay PlayGreedy(int heapFromRound, int rounds) {
    const TempFolder data;
    EngineLog::SetEchoInfo(false);
    Screen::Set(screenSize);
    Player player(OptionsFor(data));
    const FrameTimes frames;

    player.GetGame().PlayRounds(heapFromRound, GamePlayer::Style::Greedy);
    const double heapBefore = HeapInUseMib();
    player.GetGame().PlayRounds(rounds - heapFromRound, GamePlayer::Style::Greedy);
    return {.frameMicroseconds = frames.MeanMicroseconds(), .heapBefore = heapBefore, .heapAfter = HeapInUseMib()};
}

}  // namespace

void MeasureFirstFrame(Moment processStart, Results& results) {
    const TempFolder data;
    const LaunchOptions options = OptionsFor(data);
    EngineLog::SetEchoInfo(false);
    Folders::Use(options.dataFolder);
    Window window("Sparkwheel", screenSize);
    window.SetIcon(ReadFile(Folders::Packaged() / "art/brand/emblem.svg"));
    const Application application(options);
    window.Step();
    Graphics::Finish();
    results.Add("first_frame_ms", MillisecondsSince(processStart));
}

void MeasureCoveredWindow(Results& results) {
    const TempFolder data;
    LaunchOptions options = OptionsFor(data);
    options.settings.emplace_back("sandbox.consent=accept");
    EngineLog::SetEchoInfo(false);
    Folders::Use(options.dataFolder);
    Window window("Sparkwheel", screenSize);
    const Application application(options);
    const auto runFor = [&window](double seconds) {
        window.RunUntil(Now() +
                        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
    };
    runFor(startSettleSeconds);
    // Until the game has settled, a tap may come too early.
    for (int tap = 0; tap < walletTaps; ++tap) {
        const auto button = FindItemNamed(UiRouter::ListItems(), walletButton);
        if (!button || button->covered) break;
        Input::QueuePress(button->rect.Center());
        window.Step();
        Input::QueueRelease(button->rect.Center());
        runFor(walletSettleSeconds);
    }
    const auto wallet = FindItemNamed(UiRouter::ListItems(), walletTitle);
    if (!wallet || wallet->covered) throw Error("The wallet did not open.");

    const double processorBefore = ProcessorSeconds();
    const Moment start = Now();
    runFor(coveredSeconds);
    const double wallSeconds = MillisecondsSince(start) / millisecondsPerSecond;
    results.Add("covered_cpu_percent", (ProcessorSeconds() - processorBefore) / wallSeconds * percent);
}

void MeasureDrawnPlay(Results& results) {
    DrawnGame drawnGame(jackpotSeed);
    Player& player = drawnGame.player;
    DrawnFrames& drawn = drawnGame.drawn;

    GamePlayer& game = player.GetGame();
    for (int played = 0; played < drawnRounds || !drawn.hasTimedAJackpot; ++played) {
        if (played == drawnRounds + moreRoundsForAJackpot) break;
        drawn.timed = played > 0 && !drawn.hasTimedAJackpot;
        drawn.milliseconds.clear();
        const int jackpotsBefore = game.Jackpots();
        game.PlayRounds(1);
        if (drawn.timed && game.Jackpots() > jackpotsBefore) {
            results.Add("draw_frame_p99_ms", Percentile(drawn.milliseconds, 0.99));
            drawn.hasTimedAJackpot = true;
        }
        if (played + 1 == drawnRounds) results.Add("peak_rss_mib", PeakResidentMib());
    }
    results.Add("draw_calls", drawn.mostDrawCalls);

    // Idle frames are all drawn.
    drawn.timed = true;
    player.Wait(idleSettleSeconds);
    std::vector<double> allocations;
    for (int frame = 0; frame < idleFrames; ++frame) {
        const long long before = AllocationCount();
        player.Frame();
        allocations.push_back(static_cast<double>(AllocationCount() - before));
    }
    results.Add("idle_allocations", Median(allocations));
}

void MeasureTesterPanel(Results& results) {
    const TempFolder data;
    EngineLog::SetEchoInfo(false);
    Screen::Set(screenSize);
    LaunchOptions options = OptionsFor(data);
    options.settings.emplace_back("sandbox.consent=accept");
    Player player(options);
    player.Wait(startSettleSeconds);
    const auto panel = Halvex::Core::GetService<Halvex::TesterGUI::TesterGUIService>();
    if (!panel) throw Error("There is no tester panel.");

    std::vector<double> alone;
    std::vector<double> withPanel;
    for (int block = 0; block < panelBlocks; ++block) {
        const bool isOpen = block % 2 == 1;
        if (isOpen) {
            panel->Show();
        } else {
            panel->Hide(false);
        }
        // Drawn as well, so that what the panel loads is loaded before it is timed.
        for (double waited = 0; waited < panelSettleSeconds; waited += Player::frameSeconds) {
            player.Frame();
            Graphics::DrawFrame();
        }
        if (panel->IsVisible() != isOpen) throw Error("The tester panel did not open and close when asked.");
        for (int frame = 0; frame < framesPerPanelBlock; ++frame) {
            const Moment start = Now();
            player.Frame();
            Graphics::DrawFrame();
            Graphics::Finish();
            (isOpen ? withPanel : alone).push_back(MillisecondsSince(start));
        }
    }
    const double aloneMs = Median(alone);
    results.Add("game_alone_frame_ms", aloneMs);
    results.Add("tester_panel_frame_ms", Median(withPanel));
    results.Add("tester_panel_frame_ratio", Median(withPanel) / aloneMs);
}

void MeasureLogic(Results& results) {
    const GreedyPlay play = PlayGreedy(roundsBeforeHeap, roundsOfHeap);
    results.Add("logic_frame_us", play.frameMicroseconds);
    results.Add("heap_growth_mib", play.heapAfter - play.heapBefore);
}

void MeasureLongPlay(Results& results) {
    const GreedyPlay play = PlayGreedy(roundsOfHeap, longPlayRounds);
    results.Add("long_play_frame_us", play.frameMicroseconds);
    results.Add("long_play_heap_mib", play.heapAfter);
    results.Add("long_play_heap_growth_mib", play.heapAfter - play.heapBefore);
}

void MeasureJackpotRound(Results& results) {
    results.Add("jackpot_round_draw_p99_ms", JackpotRoundP99(1));
}

void MeasureCrowdedRound(Results& results) {
    results.Add("crowded_round_draw_p99_ms", JackpotRoundP99(crowdedParticles));
}

void MeasureLongList(Results& results) {
    const TempFolder data;
    EngineLog::SetEchoInfo(false);
    Screen::Set(screenSize);
    LaunchOptions options = OptionsFor(data);
    options.settings.emplace_back("sandbox.consent=accept");
    Player player(options);
    player.GetSandbox().switches.Set("offerwall_offers " + std::to_string(longListOffers));
    // The offers come after the sign-in.
    const auto manager = [] { return TindraWeb3SDK::Offerwall::OfferwallManager::Instance(); };
    for (double waited = 0; waited < longListSettleSeconds; waited += startSettleSeconds) {
        if (manager() && manager()->CachedOffers().size() >= longListOffers) break;
        player.Wait(startSettleSeconds);
    }
    if (!manager() || manager()->CachedOffers().size() < longListOffers) throw Error("The offers did not come.");
    const auto offerwall =
        TindraWeb3SDK::WindowManager::Instance()->GetWindow<TindraWeb3SDK::Offerwall::OfferwallWindow>();
    if (!offerwall) throw Error("There is no offerwall.");
    offerwall->ShowInstant();
    // For the icons.
    player.Wait(startSettleSeconds);
    if (offerwall->Pool().size() < longListOffers) throw Error("The offerwall did not list its offers.");
    ScrollView* const list = offerwall->Data().scrollRect.Get();

    bool drawing = false;
    std::vector<double> drawnMilliseconds;
    double undrawnSeconds = 0;
    long long undrawnFrames = 0;
    const Tracked life;
    Engine::frameEnded.Subscribe(&life, [&](double took) {
        if (!drawing) {
            undrawnSeconds += took;
            ++undrawnFrames;
            return;
        }
        const Moment start = Now();
        Graphics::DrawFrame();
        Graphics::Finish();
        drawnMilliseconds.push_back(MillisecondsSince(start));
    });
    const auto scrollDownAndUp = [&] {
        for (int step = 0; step <= longListSteps * 2; ++step) {
            const int fromTop = step <= longListSteps ? step : 2 * longListSteps - step;
            list->SetNormalizedPosition(1 - static_cast<float>(fromTop) / longListSteps);
            player.Frame();
        }
    };
    // Once drawn untimed, so that every row has been drawn once before it is timed.
    drawing = true;
    scrollDownAndUp();
    drawnMilliseconds.clear();
    scrollDownAndUp();
    drawing = false;
    scrollDownAndUp();
    results.Add("long_list_frame_us", undrawnSeconds / static_cast<double>(undrawnFrames) * microsecondsPerSecond);
    results.Add("long_list_draw_p99_ms", Percentile(drawnMilliseconds, 0.99));
}

void MeasureComponents(Results& results) {
    const TempFolder data;
    EngineLog::SetEchoInfo(false);
    Engine::Start(data.path);
    TypeRegistry::Global().Add<Ticker>();
    for (int made = 0; made < components; ++made) SceneObject::Create("ticker")->AddComponent<Ticker>();
    Engine::RunFrame();
    const double calls = components;
    results.Add("component_ns", FastestFrameNanoseconds([] { Lifecycle::RunFrame(); }) / calls);

    std::vector<std::unique_ptr<Plain>> plain;
    for (int made = 0; made < components; ++made) plain.push_back(MakePlain());
    results.Add("virtual_call_ns", FastestFrameNanoseconds([&plain] {
                                       for (const auto& each : plain) each->OnFrame();
                                   }) / calls);
    Engine::Shutdown();
}

}  // namespace sw::bench
