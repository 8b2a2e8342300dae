/*
 * Exercises the panel's sections through their own controls and compares the result with the
 * game's side: ads, frame rate, files, preferences, scene objects and the clock. A control is
 * named by its path of captions, and pressing a foldout's own caption opens or closes it, so the
 * order of presses matters. Several tests take a reading before the panel opens or closes, because
 * what they check is that the section leaves nothing behind. The frame rate graph is also tested
 * alone, from samples written by hand.
 */
#include "base/files.h"
#include "engine/engine.h"
#include "engine/storage/folders.h"
#include "engine/storage/preferences.h"
#include "engine/ui/event_system.h"
#include "framework/core/core.h"
#include "support/ads/ads_run.h"
#include "support/framework/services_run.h"
#include "support/tester_panel/panel_run.h"
#include "tester_panel/sections/demo_wheel.h"
#include "tester_panel/sections/fps_counter_service.h"
#include "tester_panel/sections/tool_foldouts.h"
#include "tester_panel/shell/document_handler.h"
#include "tester_panel/shell/element_factory.h"

namespace sw::Halvex::TesterGUI {
namespace {

using namespace test;
using namespace testing;
namespace fs = std::filesystem;

const std::string ads = "Advertisements Tester";
const std::string fps = "FPS Counter";

FpsGraphDisplayer& Graph() {
    return Core::GetService<FpsCounterService>()->Displayer();
}

/// How many of a column's pixels have the colour, whatever their opacity.
int PixelsOf(const Texture& texture, int x, Color color) {
    // Comparing as Color32 drops differences too small to matter once the colour is stored in a
    // texture, and each match adds 1.
    int count = 0;
    for (int y = 0; y < texture.Height(); ++y)
        count += Color32::From(texture.Pixel(x, y).WithAlpha(1)) == Color32::From(color);
    return count;
}

TEST(AdTester, LogsARewardedShowAndLetsGoOfTheControllerOnHiding) {
    StartTesterPanel();
    WaitForAds();
    // Counted before the panel opens: the same number after closing shows that the section has
    // removed its own listeners.
    const std::size_t listeners = RewardedAds().willShow.Count();
    OpenPanel();
    EXPECT_THAT(TextsIn(Reach({ads})), IsSupersetOf({"Interstitial", "Rewarded", "Banner"}));
    Press({ads, "Rewarded", "Show()"});
    WatchAd();
    Frames(5);
    // The log may hold further lines such as times, so the expected ones are looked for in no
    // fixed order. "→" marks calls made by the panel, "←" what came back.
    EXPECT_THAT(TextsIn(Reach({ads, "Rewarded"})),
                IsSupersetOf(std::vector<Matcher<std::string>>{
                    "→ Called: Show(OnShowResult,\"default\");", "← WillShow event", "← Showing event",
                    "← Finished Success:True Rewarded:True Clicked:False \nAlMaxRewardedProvider",
                    StartsWith("← ShowResult Callback: Rewarded WasRewarded:True Result: Result: WasSuccess: True")}));
    Tap("CloseButton");
    EXPECT_EQ(RewardedAds().willShow.Count(), listeners);
}

TEST(AdTester, DrivesProvidersAndTheBannerAndRestsWhileClosed) {
    StartTesterPanel();
    WaitForAds();
    OpenPanel();
    Press({ads, "Banner", "Show()"});
    // Hiding a banner that isn't up would prove nothing, so the test stops here if it doesn't
    // appear.
    ASSERT_TRUE(RunUntil([] { return Mediation().IsBannerUp(); }));
    Press({ads, "Banner", "Hide()"});
    Frames(2);
    EXPECT_FALSE(Mediation().IsBannerUp());
    EXPECT_THAT(TextsIn(Reach({ads, "Banner"})), Not(Contains(StartsWith("Controller Status"))));

    Press({ads, "Interstitial", "Prepare()"});
    Press({ads, "Interstitial", "Controller Status Interstitial"});
    Seconds(0.2);
    const Doc::Element& unit = Reach({ads, "Interstitial"});
    EXPECT_THAT(TextsIn(unit), IsSupersetOf(std::vector<Matcher<std::string>>{
                                   "AlMax", "   Status: [Ready]\n   [Ready:True]",
                                   "Active provider: [AlMax]\n[Ready:True] [State:Ready]",
                                   StartsWith("← PrepareResult Callback for Interstitial Ready : True (t=")}));

    // This closes the interstitial unit. The ad shown next comes from the game and not from the
    // panel, and the closed unit must not log its events.
    Press({ads, "Interstitial"});
    InterstitialAds().Show();
    SkipAd();
    WaitForAds();
    EXPECT_THAT(TextsIn(unit), Not(Contains("← WillShow event")));
    Press({ads, "Interstitial", "Show"});
    SkipAd();
}

TEST(FpsGraph, DrawsBarsMarkersAndStatistics) {
    StartEngine();
    const FPSCounterSettings settings;
    FrameTimeBuffer samples(settings.sampleCount);
    FpsGraphDisplayer graph(settings, samples);
    Time().Advance(1);
    graph.RedrawTexture();
    // Before the first sample there is nothing to divide by, and the statistics say NaN instead of
    // failing.
    EXPECT_THAT(graph.Stats(), ElementsAre("Low: NaN/NaN High: NaN/NaN", "Current average  NaN last time NaN "));

    // Pairs of frame time in seconds and bar height in pixels. A frame of 1 ms is too short to
    // draw, 0.1 s gives 39, and 0.2 s is cut off at 40. The sample -1 is no frame but a marker.
    const std::pair<float, int> bars[] = {{0.001f, 0}, {1.0f / 90, 3}, {1.0f / 60, 6}, {0.1f, 39},
                                          {0.2f, 40},  {-1, 0},        {0.02f, 7}};
    for (const auto& [sample, height] : bars) samples.Add(sample);
    Time().Advance(1);
    graph.RedrawTexture();
    for (int x = 0; const auto& [sample, height] : bars)
        EXPECT_EQ(PixelsOf(graph.GetTexture(), x++, Colors::green), height) << sample;
    // The marker fills its own column, the sixth, where no green was found above.
    EXPECT_EQ(PixelsOf(graph.GetTexture(), 5, settings.markerColor), 39);
    // Low is the longest frame, 0.2 s or 5 FPS, and High the shortest, 1 ms. The marker's -1
    // counts for neither. The 50 FPS match the last sample, 1 / 0.02.
    EXPECT_THAT(graph.Stats(),
                ElementsAre("Low: 200ms/5 FPS High: 1ms/1000 FPS", "Current average  50 FPS last time 20ms "));
    // Here the marker takes a place but adds no time: (0 + 0.02) / 2 gives 0.01.
    EXPECT_FLOAT_EQ(samples.GetAverageFrameTime(2), 0.01f);
}

TEST(FpsGraph, SurvivesTinySizesAndCanWaitForThePanel) {
    StartTesterPanel(R"({"TesterGUIConfigNode": {"fpsCounterSettings":
        {"sampleCount": 3, "textureHeight": -1, "captureInTheBackground": false}}})");
    const Ref counter = Core::GetService<FpsCounterService>();
    // Sizes too small to draw are raised: 3 samples become 16 columns, and a height of -1 becomes
    // 3 pixels.
    EXPECT_EQ(counter->GetTexture().Content().size, Size2(16, 3));
    // With background capture off, nothing is sampled until the panel opens, so the average is
    // still 0.
    EXPECT_EQ(counter->GetAverageOfLastFrameTimes(1), 0);
    OpenPanel();
    EXPECT_NEAR(counter->GetAverageOfLastFrameTimes(1), frameSeconds, 1e-5);
    TesterPanel().ShowFPSCounter();
    Seconds(0.5);
    EXPECT_EQ(PixelsOf(counter->GetTexture(), 15, Colors::green), 3);
}

TEST(FpsSection, MovesTheGraphWhichRunsOnWhileTimeIsFrozen) {
    StartQaPanel();
    OpenPanel();
    // Edges are given as fractions of the screen's height, counted from the top.
    const auto expectRows = [](float top, float bottom) {
        EXPECT_NEAR(Graph().CurrentRect().min.y, top * Screen::Size().y, 0.01);
        EXPECT_NEAR(Graph().CurrentRect().max.y, bottom * Screen::Size().y, 0.01);
    };
    Press({fps, "Show Fps Counter"});
    expectRows(0.86f, 0.95f);
    Press({fps, "Positioning", "Position on top"});
    expectRows(0.01f, 0.12f);

    Slide(Reach<Doc::Slider>({fps, "Target Frame Rate"}), 30.7f);
    // The slider's 30.7 is cut to a whole number, not rounded to 31.
    EXPECT_EQ(PanelStatus(), "Set target frame rate = 30 ");
    // The window would pace the frames.
    beforeFrame.Subscribe([] { Time().Advance(1.0 / Engine::targetFrameRate - frameSeconds); });
    Press({"Time", "Freeze time"});
    // One frame passes after the freeze, so that the angle is read once the wheel has come to
    // rest.
    Frames();
    const Vec3 angle = Find("Wheel").LocalEuler();
    // Emptying the samples makes column 0 the first frame recorded from here on.
    Core::GetService<FpsCounterService>()->Reset();
    Press({fps, "Place marker"});
    Frames(10);
    // The wheel must have turned before the freeze, or the unchanged angle below would prove
    // nothing.
    EXPECT_NE(angle, Vec3());
    EXPECT_EQ(Find("Wheel").LocalEuler(), angle);
    // Frames of 1/30 s still draw bars of 12 pixels, so the graph measures real frame time and not
    // the frozen game time.
    EXPECT_EQ(PixelsOf(Graph().GetTexture(), 0, Colors::green), 12);
    int marked = 0;
    for (int x = 0; x < 20; ++x) marked += PixelsOf(Graph().GetTexture(), x, FPSCounterSettings().markerColor);
    // One full marker column has 39 pixels, so exactly one marker was placed.
    EXPECT_EQ(marked, 39);

    Tap("CloseButton");
    OpenPanel();
    Press({fps, "Hide Fps Counter"});
    // The graph stayed up while the panel was closed; it takes its own button to hide it.
    EXPECT_FALSE(Core::GetService<FpsCounterService>()->IsVisible());
}

TEST(Cleanup, ARestartOfTheCoreReopensThePanelWithoutTheGraphOrTheRecording) {
    StartQaPanel();
    OpenPanel();
    Press({fps, "Show Fps Counter"});
    Press({"Console Log Files", "Record from now on"});
    // The reference turns false once the console is destroyed, which tells a new console from an
    // old one that was kept.
    const Ref oldConsole = &TesterConsole();
    EXPECT_EQ(TesterGUIDocumentHandler::Instance().drawing.Count(), 1u);
    Press({"Cleanup", "Core Reinit"});
    SettleServices();

    EXPECT_FALSE(oldConsole);
    EXPECT_EQ(TesterGUIDocumentHandler::Instance().drawing.Count(), 0u);
    EXPECT_TRUE(TesterPanel().IsVisible() && !EventSystem::IsDelivering());
    EXPECT_EQ(Preferences::GetInt("TesterGUIVisibilityKey"), 1);
    EngineLog::Info("once");
    // A listener left over from before the restart could enter the line a second time.
    EXPECT_EQ(std::ranges::count(TesterConsole().GetList().list, "once", &ConsoleMessage::message), 1);
    Tap("CloseButton");
    // One close must be enough to give input back to the game, even though the panel was opened
    // both before and after the restart.
    EXPECT_TRUE(EventSystem::IsDelivering());
    OpenPanel();
    EXPECT_TRUE(TesterPanel().IsVisible());
}

TEST(Cleanup, EmptiesItsOwnFolderOnlyWhenConfirmed) {
    StartQaPanel();
    const fs::path outside = DataFolder() / "outside/kept.txt";
    const fs::path inside = Folders::Persistent() / "deep/file.txt";
    for (const fs::path& file : {outside, inside}) WriteFileAtomically(file, "x");
    // The link leads out of the folder to be cleared. Clearing has to remove the link itself and
    // not follow it to the kept file.
    fs::create_directory_symlink(outside.parent_path(), Folders::Persistent() / "link");
    Preferences::SetInt("coins", 5);
    OpenPanel();

    Press({"Cleanup", "Clear Persistent Data Path", "Cancel"});
    EXPECT_TRUE(fs::exists(inside));
    EXPECT_FALSE(IsShown("Confirm"));
    Press({"Cleanup", "Clear Persistent Data Path", "Confirm"});
    // The folder stays and is merely emptied, and preferences are a separate matter with their own
    // button.
    EXPECT_TRUE(fs::is_empty(Folders::Persistent()) && fs::exists(outside) && Preferences::HasKey("coins"));
    EXPECT_EQ(CountLogged("[Cleanup] Cleared the persistent data folder"), 1);
    Press({"Console Log Files", "Record from now on"});
    EXPECT_FALSE(fs::is_empty(Folders::Persistent()));

    // Without the folder, clearing has to log that it failed.
    fs::remove_all(Folders::Persistent());
    Press({"Cleanup", "Clear Persistent Data Path", "Confirm"});
    EXPECT_EQ(CountLogged("[Cleanup] Could not clear"), 1);
    Press({"Cleanup", "Clear Preferences", "Confirm"});
    EXPECT_FALSE(Preferences::HasKey("coins"));
    // This comes last because it asks the engine to quit.
    Press({"Cleanup", "CrashTest", "Confirm"});
    EXPECT_THAT(TheJournal().CallLines(), Contains("crashes.crash This is a test crash, ignore."));
    EXPECT_TRUE(Engine::IsQuitRequested());
}

TEST(Inspector, EditsFieldsAndCallsActionsUntilTheObjectIsGone) {
    StartQaPanel();
    DemoWheel& wheel = Find<DemoWheel>("Wheel");
    wheel.gear = 9;
    OpenPanel();
    const auto control = [](const char* caption) {
        return ControlPath{"Basic Inspector",           Scenes::Active().Name(),   "Demo (3)", "- Wheel (3)",
                           "[Components on Wheel (3)]", "[DemoWheel] (Component)", caption};
    };
    EXPECT_EQ(Reach<Doc::Slider>(control("speed")).Value(), 90);
    EXPECT_EQ(Reach<Doc::Slider>(control("gear")).Value(), 5);
    // The slider ends at 5 and shows that for 9, but building it must not write the clamped value
    // back to the object.
    EXPECT_EQ(wheel.gear, 9);
    Slide(Reach<Doc::Slider>(control("gear")), 2.7f);
    Press(control("clockwise"));
    Press(control("Stop"));
    // The gear is a whole number, so 2.7 becomes 2. Stop is a method of the component, called
    // through its button.
    EXPECT_THAT(std::tuple(wheel.gear, wheel.clockwise, wheel.speed), FieldsAre(2, false, 0));
    EXPECT_TRUE(IsShown("axis: 0 0 1"));

    Press({"Basic Inspector"});
    Press({"Custom Params"});
    // Another section edits the same field of the wheel, without going through the inspector.
    Slide(*Reach({"Custom Params"}).Query<Doc::Slider>(), 180);
    EXPECT_NEAR(wheel.speed, 180, 0.1);

    const ControlPath entry{"Basic Inspector", "- Wheel (3)"};
    for (int tap = 0; tap < 2; ++tap) Press(entry);
    // Closing and opening the entry again must not add its contents a second time.
    EXPECT_THAT(TextsIn(Reach(entry)), Contains("Children:").Times(1));
    Find("Wheel").DestroyImmediate();
    // The controls are still on screen although their object is gone, so pressing them has to do
    // without it.
    for (const char* caption : {"Stop", "clockwise"}) Press(control(caption));
    Tap("CloseButton");
    OpenPanel();
    EXPECT_FALSE(Reach({"Custom Params"}).IsDisplayed());
}

TEST(TimeSection, ItsButtonsGoBeyondTheSliderAndItsNoiseEndsWithAMove) {
    StartTesterPanel();
    OpenPanel();
    Press({"Time", "Time Scale=4"});
    auto& scale = Reach<Doc::Slider>({"Time", "Time Scale:"});
    EXPECT_EQ(Clock::TimeScale(), 4);
    // The button sets 4 while the slider ends at 2. The slider shows its limit and must not pull
    // the clock back to it.
    EXPECT_THAT(TextsIn(scale), Contains("2"));
    scale.SetValue(0.5f);
    EXPECT_EQ(Clock::TimeScale(), 0.5f);
    EXPECT_THAT(TextsIn(Reach({"Time"})), Contains("Time scale: 0.5"));

    // A section and a factory made by hand, apart from the open panel, give the test direct access
    // to the running task and its slider.
    TimeFoldout section;
    ElementFactory factory;
    section.FillContent(factory);
    const auto rate = factory.Content()->QueryAll<Doc::Slider>().back();
    const Task<> noise = section.FrameRateNoise(rate);
    Seconds(2.1);
    EXPECT_THAT(Engine::targetFrameRate, AllOf(Ge(45), Le(59)));
    rate->SetValue(29.8f);
    // The task ends because the slider was moved; without that the wait would not return. The
    // value 29.8 is cut to 29.
    Await(noise);
    EXPECT_THAT(TextsIn(*factory.Content()), IsSupersetOf({"Target Frame Rate =29", "29"}));
    EXPECT_EQ(Engine::targetFrameRate, 29);
}

TEST(InfoSections, CopyVersionsWithTheirStreams) {
    WriteAsset("Core/CoreModuleVersions.json", R"([{"id": "c", "version": "junk", "displayName": "C"},
        {"id": "a", "version": "1.4.2/beta", "displayName": "A"}, {"id": "b", "version": "2.0/alpha", "displayName": "B"}])");
    WriteAsset("Core/ApplovinMaxAdapterVersionInfo.json", R"([{"name": "Net", "version": "1.2"}])");
    StartTesterPanel();
    OpenPanel();
    Press({"Core Module Versions", "Copy versions to clipboard"});
    // The file lists c, a, b, but the copy is sorted by name. An unreadable version becomes 0.0.0
    // with an empty stream, and "beta" is left out after 1.4.2 while "alpha" is kept.
    EXPECT_EQ(Input::ClipboardText(), "Core Module Versions:\nA : 1.4.2\nB : 2.0 / alpha\nC : 0.0.0 / \n");
    EXPECT_THAT(TextsIn(Reach({"Core Module Versions"})), IsSupersetOf({"a 1.4.2", "b 2.0 / alpha", "c 0.0.0 / "}));
    Press({"Applovin MAX", "Copy adapter versions:"});
    EXPECT_EQ(Input::ClipboardText(), "Android adapters:\nNet: 1.2\n");
    Press({"Applovin MAX", "MAX Debugger"});
    Frames(2);
    EXPECT_FALSE(CanTap("MAX Debugger"));
}

}  // namespace

}  // namespace sw::Halvex::TesterGUI
