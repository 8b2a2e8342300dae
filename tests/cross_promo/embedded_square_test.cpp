/*
 * Drives the embedded square from the offer of its games to its destruction. Offer serves one film
 * per game, each in a colour of its own, and waits until the service has an ad; ShowSquare then
 * plays it into a small texture, where Drawn reads the colour back to tell which game is on.
 * Signals and handler calls are gathered in the fixture, while impressions are read from the
 * journal of requests. Clicks go to a target that leaves them open until the test settles them.
 * The last test leaves the fixture aside and runs the demo scene against the sandbox's server.
 */
#include "cross_promo/units/embedded_square.h"

#include <thread>

#include <gmock/gmock.h>

#include "base/files.h"
#include "base/format.h"
#include "cross_promo/network/network_handler.h"
#include "cross_promo/register_types.h"
#include "cross_promo/units/native_ad_video_player.h"
#include "engine/render/frame_sequence.h"
#include "engine/render/texture.h"
#include "engine/render/video_player.h"
#include "engine/scene/scene.h"
#include "engine/settings.h"
#include "engine/system/device.h"
#include "engine/ui/image.h"
#include "framework/config/config_tools.h"
#include "framework/utility/exceptions.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/engine/ui.h"
#include "support/framework/framework_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

/// Takes every click and answers it when the test says.
class GatedClickTarget final : public IClickTarget {
public:
    static void Describe(TypeBuilder<GatedClickTarget>& type) { type.Base<IClickTarget>(); }
    std::int32_t Priority() const override { return 1000; }
    void Initialize() override {}
    void Deinitialize() override {}
    // The task stays open until a test sets a result or an exception on the source added here,
    // which is what makes a click observable while it is pending.
    Task<bool> ExecuteClick(AdUnit, AdInfoPtr) override {
        pending.emplace_back();
        return pending.back().GetTask();
    }
    Task<bool> ExecuteClick(AdUnit, AdInfoPtr, std::string, std::vector<std::string>) override { co_return false; }

    // Static, so that a test can reach the sources without holding the target that the registry
    // creates. The tests index it from 0 and count on finding it empty at their start.
    static inline std::vector<TaskSource<bool>> pending;
};

/// One second of two frames, each wholly of `color`.
std::string Film(Color color) {
    // A frame of one colour looks the same at any size, so the 4 by 4 film can be recognised from
    // a single pixel of the 16 by 16 target.
    std::vector<std::string> frames;
    for (int n = 0; n < 2; ++n) {
        Texture frame(4, 4);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) frame.SetPixel(x, y, color);
        }
        frames.push_back(frame.EncodePng());
    }
    return FrameSequence::Encode({4, 4}, 2, frames);
}

// Channels of 0 and 1 lie at the ends of the range, so no rounding on the way through the PNG can
// spoil the exact comparison in Drawn.
const std::map<std::string, Color> gameColors{{"g1", {1, 0, 0, 1}}, {"g2", {0, 0, 1, 1}}, {"g3", {0, 1, 0, 1}}};

class EmbeddedSquareTest : public Test {
protected:
    // The behaviour comes in through the constructor because SetUp writes it into the
    // configuration before the body of a test runs.
    explicit EmbeddedSquareTest(std::string itsBehaviour = "ShowNextVideo") : behaviour(std::move(itsBehaviour)) {}

    void SetUp() override {
        ShowInfoLines();
        // Registered ahead of StartCrossPromo, so that the target is already known when the
        // services start.
        TypeRegistry::Global().Add<GatedClickTarget>();
        // Doubled braces come out of Format as single ones; just {0} is replaced, here by the
        // behaviour.
        StartCrossPromo(CrossPromoConfig(Format(
            R"("embeddedSquareConfiguration": {{"defaultPlacementIdentifier": "default", "behaviourOnClick": "{0}"}})",
            behaviour)));
        LoadScene(R"(<Object name="Host"/>)");
    }

    /// The games' films go through the real downloader; their impressions reach the sandbox's tracker.
    static void Offer(std::initializer_list<const char*> games, const std::string& placement = "default") {
        std::vector<WaterfallEntry> entries;
        for (const char* game : games) {
            // The film is in place before the entries are handed over below, since the download
            // needs it.
            ServeFile(std::string(game) + ".mp4", Film(gameColors.at(game)));
            WaterfallEntry entry = EntryFor(game, placement);
            // The game's name travels in the query, from which Impressions reads it back.
            entry.impressionUrls = {Settings::Get("servers.url") + "/cp/track/impression?game=" + game};
            entries.push_back(entry);
        }
        CrossPromo().GetAdUnitController(AdUnit::EmbeddedSquare)->SetWaterfallsData(entries);
        // A failed ASSERT returns from Offer alone, not from the calling test, and it needs a
        // function that returns void.
        ASSERT_TRUE(RunUntil([&] { return CrossPromo().IsAdAvailable(AdUnit::EmbeddedSquare, placement); }, 10));
    }

    // Throws instead of asserting, because ASSERT cannot be used in a function that returns a
    // value.
    static std::shared_ptr<EmbeddedSquare> TakeSquare() {
        auto ad = std::dynamic_pointer_cast<EmbeddedSquare>(CrossPromo().GetAd(AdUnit::EmbeddedSquare));
        if (!ad) throw Error("No square.");
        return ad;
    }
    // Takes a new square unless given one, which lets a test set flags on it before the show. The
    // member is assigned first because the shown handler reads it through Game, and the handlers
    // are attached before Show because the first signal is raised during that call.
    std::shared_ptr<EmbeddedSquare> ShowSquare(std::shared_ptr<EmbeddedSquare> ad = TakeSquare()) {
        square = std::move(ad);
        square->shown.Subscribe([this] { shownGames.push_back(Game()); });
        square->hidden.Subscribe([this] { ++hiddenCount; });
        square->Show(texture, &Find("Host"), [this](EmbeddedSquare&) { ++handlerCalls; });
        return square;
    }

    // Cuts the first 12 characters without checking them: com.sandbox.g1 becomes g1.
    std::string Game() const {
        return square->DisplayedAdInfo()->PromotedAppId().substr(std::string_view("com.sandbox.").size());
    }
    static std::vector<std::string> Impressions() {
        std::vector<std::string> games;
        for (const auto& request : TheJournal().Requests("/cp/track/impression")) {
            // The five characters of "game=" are skipped and the name runs to the next & or %.
            // Where neither follows, the count becomes huge and substr stops at the end of the
            // path, so "?game=g1" also gives g1.
            const std::size_t start = request.path.find("game=") + 5;
            games.push_back(request.path.substr(start, request.path.find_first_of("&%", start) - start));
        }
        return games;
    }
    /// The game whose film the texture shows.
    std::string Drawn() const {
        for (const auto& [game, color] : gameColors) {
            if (texture->Pixel(8, 8) == color) return game;
        }
        return "nothing";
    }

    std::string behaviour;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(16, 16);
    std::shared_ptr<EmbeddedSquare> square;
    std::vector<std::string> shownGames;
    int hiddenCount = 0;
    int handlerCalls = 0;
};

TEST_F(EmbeddedSquareTest, AVideoEndMovesToTheNextGameWithANewImpression) {
    Offer({"g1", "g2"});
    ShowSquare();
    EXPECT_EQ(Drawn(), "g1");
    ASSERT_TRUE(RunUntil([] { return Impressions().size() == 1; }, 5));
    // The film lasts one second: 0.9 falls short of its end, and the further 0.2 below crosses it.
    Seconds(0.9);
    EXPECT_THAT(shownGames, ElementsAre("g1"));

    Seconds(0.2);
    EXPECT_THAT(shownGames, ElementsAre("g1", "g2"));
    EXPECT_EQ(Drawn(), "g2");
    ASSERT_TRUE(RunUntil([] { return Impressions().size() == 2; }, 5));
    EXPECT_THAT(Impressions(), ElementsAre("g1", "g2"));
    // Moving on to another game is not a hide, so the square stays up throughout.
    EXPECT_EQ(hiddenCount, 0);
}

TEST_F(EmbeddedSquareTest, WithoutMovingOnAVideoLoopsOrTheSquareHides) {
    struct Case {
        bool loop;
        bool hides;
    };
    Offer({"g1", "g2"});
    for (const Case& test : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(test.loop ? "looping" : "neither");
        // The reference stays valid after the square is hidden, because the fixture's member still
        // owns the object.
        auto& ad = *ShowSquare();
        ad.AutoDisplayNextCreation = false;
        ad.LoopCreationInManualMode = test.loop;
        // The flags count from the next show on.
        ad.Next();
        // Next has added a game of its own; it is dropped so that the list shows just what the
        // film ends bring. The 3.1 seconds that follow are enough for three of them.
        shownGames.clear();
        Seconds(3.1);
        EXPECT_TRUE(shownGames.empty());
        EXPECT_EQ(hiddenCount, test.hides ? 1 : 0);
        EXPECT_EQ(handlerCalls, test.hides ? 1 : 0);
        EXPECT_EQ(ad.IsDestroyed(), test.hides);
        EXPECT_EQ(CountLogged("[CP] No ad is available for embedded square."), test.hides ? 1 : 0);
        if (!test.loop) EXPECT_FALSE(ad.VideoPlayer());
        if (test.loop) EXPECT_TRUE(ad.VideoPlayer()->IsPlaying());
        // The looping square is still up and has to be taken off the host before the second case
        // shows its own. This hide also raises the signal and calls the handler, so the counters
        // are reset after it.
        if (!test.hides) ad.Hide();
        hiddenCount = handlerCalls = 0;
    }
}

TEST_F(EmbeddedSquareTest, ADelayedSwitchComesOnceAtItsTime) {
    Offer({"g1", "g2"});
    auto& ad = *ShowSquare();
    // A delay of 0 switches within the call, with no frame in between. The negative one below does
    // the same but leaves a line in the log.
    ad.DelayedNext(0);
    EXPECT_THAT(shownGames, ElementsAre("g1", "g2"));
    ad.DelayedNext(-1);
    EXPECT_THAT(shownGames, ElementsAre("g1", "g2", "g1"));
    EXPECT_EQ(CountLogged("[CP] Delay has been set to be less than 0!"), 1);

    ad.DelayedNext(0.5);
    // 0.45 seconds are just short of the delay and 0.1 more passes it. After another 0.3 the count
    // is still four: the switch does not repeat, and the film it started has not reached its own
    // end.
    Seconds(0.45);
    EXPECT_EQ(shownGames.size(), 3u);
    Seconds(0.1);
    EXPECT_THAT(shownGames, ElementsAre("g1", "g2", "g1", "g2"));
    Seconds(0.3);
    EXPECT_EQ(shownGames.size(), 4u);
}

TEST_F(EmbeddedSquareTest, HidingCancelsADelayedSwitch) {
    Offer({"g1", "g2"});
    auto& ad = *ShowSquare();
    ad.DelayedNext(0.5);
    ad.Hide();
    EXPECT_EQ(handlerCalls, 1);
    // Waits well past the half second. A switch that was still alive would now run on a destroyed
    // ad, which would show as another game or as a "disposed" line in the log.
    Seconds(1);
    EXPECT_THAT(shownGames, ElementsAre("g1"));
    EXPECT_EQ(CountLogged("disposed"), 0);
    EXPECT_FALSE(Find("Host").GetComponent<VideoPlayer>());
}

TEST_F(EmbeddedSquareTest, AClickIsHeldUntilItEndsAndAFailedOneLetsTheNextThrough) {
    Offer({"g1", "g2"});
    auto& ad = *ShowSquare();
    int clicks = 0;
    ad.clicked.Subscribe([&] { ++clicks; });
    ad.Click();
    // Dropped while the first click is open: neither the signal nor the click target sees it.
    ad.Click();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(GatedClickTarget::pending.size(), 1u);
    EXPECT_TRUE(ad.IsClickPending());

    // The waiting code resumes inside SetException, so the state can be checked without running a
    // frame.
    GatedClickTarget::pending[0].SetException(std::make_exception_ptr(Error("store gone")));
    EXPECT_FALSE(ad.IsClickPending());
    EXPECT_EQ(CountLogged("[CP] Waiting for click task failed: store gone."), 1);
    ad.Click();
    ASSERT_EQ(GatedClickTarget::pending.size(), 2u);
    GatedClickTarget::pending[1].SetResult(true);
    // No time passes in this test, so the delayed switch has not yet replaced the ad that was
    // clicked.
    EXPECT_TRUE(ad.DisplayedAdInfo()->AlreadyClicked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(EmbeddedSquareTest, TheConfiguredBehaviourFollowsTheSameClick) {
    Offer({"g1", "g2"});
    auto& ad = *ShowSquare();
    ad.Click();
    GatedClickTarget::pending[0].SetResult(true);
    // By default the switch waits half a second.
    Seconds(0.4);
    EXPECT_THAT(shownGames, ElementsAre("g1"));
    // 0.6 seconds in all, still less than the film's one second, so the switch can only come from
    // the click and not from the film's end.
    Seconds(0.2);
    EXPECT_THAT(shownGames, ElementsAre("g1", "g2"));
}

// Needs a fixture of its own, as the configuration is fixed in SetUp.
class HideOnClickTest : public EmbeddedSquareTest {
protected:
    HideOnClickTest() : EmbeddedSquareTest("Hide") {}
};

TEST_F(HideOnClickTest, TheClickHidesTheSquareAfterClicked) {
    Offer({"g1"});
    auto& ad = *ShowSquare();
    std::vector<std::string> order;
    ad.clicked.Subscribe([&] { order.push_back("clicked"); });
    ad.hidden.Subscribe([&] { order.push_back("hidden"); });
    ad.Click();
    // The click target has not answered yet: hiding follows the clicked signal and does not wait
    // for the result.
    EXPECT_THAT(order, ElementsAre("clicked", "hidden"));
    EXPECT_TRUE(ad.IsDestroyed());
}

TEST_F(EmbeddedSquareTest, WithAutomaticImpressionsOffOnlyImpressCounts) {
    Offer({"g1"});
    auto ad = TakeSquare();
    // Set before the show, because the show is what sends the automatic impression.
    ad->AutoExecuteImpression = false;
    ShowSquare(ad);
    EXPECT_THAT(shownGames, ElementsAre("g1"));
    ad->Impress();
    // One sent by the show would have arrived first.
    ASSERT_TRUE(RunUntil([] { return !Impressions().empty(); }, 5));
    // Leaves time for a second impression to arrive before counting.
    Frames(30);
    EXPECT_EQ(Impressions().size(), 1u);
}

TEST_F(EmbeddedSquareTest, MisuseIsReportedThroughTheExceptionPolicy) {
    Offer({"g1"});
    auto ad = TakeSquare();
    EXPECT_THROW(ad->Show(), Halvex::NotSupportedError);
    // Gives the text of an ArgumentError, or "nothing" when the call passes. Exceptions of other
    // kinds go through and fail the test.
    const auto message = [&](auto show) {
        try {
            show();
        } catch (const ArgumentError& error) {
            return std::string(error.what());
        }
        return std::string("nothing");
    };
    // All three arguments are missing here, so this also fixes that the handler is checked first.
    // The two calls below lack just the one they name.
    EXPECT_THAT(message([&] { ad->Show(nullptr, nullptr, nullptr); }), HasSubstr("'hideElementDisplayingAdHandler'"));
    EXPECT_THAT(message([&] { ad->Show(texture, nullptr, [](EmbeddedSquare&) {}); }), HasSubstr("'host'"));
    EXPECT_THAT(message([&] { ad->Show(nullptr, &Find("Host"), [](EmbeddedSquare&) {}); }),
                HasSubstr("'targetTexture'"));
    EXPECT_FALSE(Find("Host").GetComponent<VideoPlayer>());

    // Hiding destroys even a square that was not shown, and from then on its calls are refused.
    ad->Hide();
    EXPECT_THROW(ad->Show(texture, &Find("Host"), [](EmbeddedSquare&) {}), InvalidOperationError);
    EXPECT_THROW(ad->Next(), InvalidOperationError);

    // Where the policy only logs, a show fails and the rest does nothing.
    Halvex::ConfigTools::ApplyPatch(R"({"diagnostics": {"throwExceptions": false}})", false);
    int failures = 0;
    ad->showFailed.Subscribe([&] { ++failures; });
    // Five calls on the destroyed ad leave five errors in the log but raise showFailed just twice,
    // and the click does not reach its target.
    ad->Show(texture, &Find("Host"), [](EmbeddedSquare&) {});
    ad->Next();
    ad->Click();
    ad->Impress();
    ad->Hide();
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(GatedClickTarget::pending.empty());
    EXPECT_FALSE(Find("Host").GetComponent<VideoPlayer>());
    EXPECT_EQ(TakeErrors("This ad is disposed"), 5);
}

TEST_F(EmbeddedSquareTest, AShowAskedForOnAnotherThreadRunsOnTheMainLoop) {
    Offer({"g1"});
    auto ad = TakeSquare();
    // Subscribes by hand, because ShowSquare would call Show on this thread.
    ad->shown.Subscribe([&] { shownGames.push_back("g1"); });
    // Joined at once, so Show has returned before the check. What it asked for still waits for the
    // main loop, which the single frame below runs.
    std::thread([&] { ad->Show(texture, &Find("Host"), [](EmbeddedSquare&) {}); }).join();
    EXPECT_TRUE(shownGames.empty());
    Frames(1);
    EXPECT_THAT(shownGames, ElementsAre("g1"));
    EXPECT_EQ(Drawn(), "g1");
}

TEST_F(EmbeddedSquareTest, AFilmThatCannotBePlayedHidesTheSquare) {
    Offer({"g1"});
    auto ad = TakeSquare();
    // Replaces the downloaded film with nine bytes that hold no frames, after Offer has seen the
    // ad become available.
    WriteFileAtomically(ad->AssetUrl(), "FRAMESEQ\x01");
    ShowSquare(ad);
    Frames(2);
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(TakeErrors("Cannot play"), 1);
}

TEST_F(EmbeddedSquareTest, TheSampleLooksAgainWhenTheServiceGaveItNoSquare) {
    // Availability follows the offline flag, the ad itself reachability: the one may promise what the other lacks.
    Offer({"g1"}, "offline");
    // The flag alone makes the ad available, but the device is still reachable, so the player gets
    // no square at first. Changing the reachability below is what lets its next attempt succeed.
    NetworkHandler::SetOffline(true);
    LoadCanvas(R"(<Ui name="Square" size="300 300"><RawImage/>
                    <NativeAdVideoPlayer renderTextureResolution="64" displayImage="@Square"/></Ui>)");
    Frames(2);
    auto& player = Find<NativeAdVideoPlayer>("Square");
    EXPECT_FALSE(player.IsShowingAd());
    // The image gets its texture even without an ad, in the configured size of 64.
    EXPECT_EQ(Find<RawImage>("Square").texture, player.RenderTexture());
    EXPECT_EQ(player.RenderTexture()->Width(), 64);

    Device::Facts().reachability = Reachability::NotReachable;
    Frames(2);
    EXPECT_TRUE(player.IsShowingAd());
    EXPECT_EQ(player.RenderTexture()->Pixel(32, 32), gameColors.at("g1"));

    // Held here so that the square can still be asked for its state once the player that used it
    // is gone.
    const std::shared_ptr<EmbeddedSquare> ad = player.CurrentAd();
    Find("Square").Destroy();
    Frames(2);
    EXPECT_TRUE(ad->IsDestroyed());
}

/// The package of a game of the sandbox's catalogue.
std::string BundleOf(std::string game) {
    // A name in the journal may have hyphens that the bundle id lacks: "a-b" becomes
    // com.sandbox.ab.
    std::erase(game, '-');
    return "com.sandbox." + game;
}

/// Over the sandbox's server, with the packaged configuration and the demo scene.
TEST(SquareDemoTest, TheSquareMovesOnAtItsVideosEndWithANewImpressionAndATapOpensTheStore) {
    ShowInfoLines();
    // The types have to be known before the scene that uses them is loaded.
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    StartServices();
    Scenes::Load("scenes/cross_promo_demo");
    const auto squareHits = [](std::string_view kind) {
        std::vector<std::string> games;
        for (const auto& request : TheJournal().Requests(Format("/cp/track/{0}?game=", kind))) {
            // Requests with status 0 are left out, and so are those of other ad units that share
            // the tracker.
            if (request.status != 0 && request.path.contains("unit=embedded")) {
                const std::size_t start = request.path.find("game=") + 5;
                games.push_back(request.path.substr(start, request.path.find('&', start) - start));
            }
        }
        return games;
    };
    auto& player = Find<NativeAdVideoPlayer>("Square");
    ASSERT_TRUE(RunUntil([&] { return player.IsShowingAd() && Find<RawImage>("Square").IsEnabled(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return squareHits("impression").size() == 1; }, 5));
    const std::string first = squareHits("impression")[0];
    EXPECT_EQ(player.CurrentAd()->DisplayedAdInfo()->PromotedAppId(), BundleOf(first));
    EXPECT_EQ(player.RenderTexture()->Pixel(256, 500).a, 1);

    // The film runs two seconds.
    ASSERT_TRUE(RunUntil([&] { return squareHits("impression").size() == 2; }, 3));
    const std::string second = squareHits("impression")[1];
    EXPECT_NE(first, second);
    EXPECT_TRUE(player.IsShowingAd());

    // Follows the second impression closely, while that game's two-second film is still on, so the
    // click must be counted for the second game.
    Tap("Square");
    ASSERT_TRUE(RunUntil([] { return !TheJournal().Calls("webview", "OpenDeeplinkWithIntent").empty(); }, 5));
    EXPECT_THAT(squareHits("click"), ElementsAre(second));
    EXPECT_THAT(TheJournal().CallLines("webview", "OpenDeeplinkWithIntent")[0], HasSubstr(BundleOf(second)));
    // The default behaviour moves on half a second after the click.
    EXPECT_TRUE(RunUntil([&] { return squareHits("impression").size() == 3; }, 2));
}

}  // namespace
}  // namespace sw::test
