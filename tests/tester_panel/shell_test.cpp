/*
 * Tests the panel as a whole: the corner drag that opens it, what opening changes in the game,
 * what is remembered between runs, and how sections are created and filled. Opening stops the
 * game's event delivery, hides the developer console and stores a visibility flag; closing has to
 * put the first two back and reset the flag. Configuration, assets and extra section types have to
 * be in place when the panel service starts, so tests set them up first. Launch blocks stand for
 * separate runs that share stored preferences.
 */
#include "base/type_registry.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "engine/system/developer_console.h"
#include "engine/ui/button.h"
#include "engine/ui/document/document.h"
#include "engine/ui/event_system.h"
#include "framework/core/core.h"
#include "framework/tester/element_factory_extensions.h"
#include "support/allocations.h"
#include "support/framework/services_run.h"
#include "support/tester_panel/panel_run.h"
#include "tester_panel/sections/fps_counter_service.h"
#include "tester_panel/shell/document_handler.h"
#include "tester_panel/shell/launcher_service.h"

namespace sw::Halvex::TesterGUI {
namespace {

using namespace test;
using namespace testing;

// Stores 1 while the panel is open and 0 after it was closed; the key doesn't exist until the
// panel has been shown once.
constexpr std::string_view openKey = "TesterGUIVisibilityKey";

std::vector<std::string> SectionTitles() {
    std::vector<std::string> titles;
    // The cast to a reference throws if something other than a foldout sits among the sections,
    // which fails the test.
    for (const auto& entry : PanelRoot().Query("ToolbarPanel")->Children())
        titles.push_back(dynamic_cast<Doc::Foldout&>(*entry).Text());
    return titles;
}

// In percent of the screen's width, the unit that the layout split uses.
float WidthOf(std::string_view name) {
    return PanelRoot().Query(name)->ScreenRect().Size().x / Screen::Size().x * 100;
}

TEST(Panel, TheCornerDragOpensItOverADeafGameAndEscapeClosesIt) {
    StartTesterPanel();
    LoadCanvas(R"(<Ui template="ui/button" name="Play"/>)");
    int clicks = 0;
    Find<Button>("Play").onClick.Subscribe([&] { ++clicks; });
    // Switched on beforehand, so that hiding it on opening and bringing it back on closing can
    // both be seen.
    DeveloperConsole::isVisible = true;

    OpenPanel();
    EXPECT_NEAR(WidthOf("ToolbarPanel"), 34, 0.1);
    EXPECT_NEAR(WidthOf("OutputPanel"), 66, 0.1);
    EXPECT_THAT(SectionTitles(),
                ElementsAre("Advertisements Tester", "Application Metadata", "Applovin MAX", "Basic App Info",
                            StartsWith("Business"), "Cleanup", "Console", "Facebook", "FirebaseCrashlytics",
                            "FirebaseRemoteConfig", "FirebaseSDK", "FPS Counter", "Game Services",
                            "Core Module Versions", "Time", "User Journey"));
    EXPECT_EQ(ShownText("TesterGUI started"), "TesterGUI started with 16 foldouts.");
    EXPECT_EQ(Preferences::GetInt(openKey), 1);
    EXPECT_FALSE(DeveloperConsole::isVisible || EventSystem::IsDelivering());
    // The tap reaches the place of the game's button, but no click may arrive while the panel is
    // open.
    Tap("Play");
    EXPECT_EQ(clicks, 0);

    const Ref root = &PanelRoot();
    PressKey(Key::Escape);
    // The reference to the root turns false: closing destroys the document instead of hiding it.
    EXPECT_FALSE(TesterPanel().IsVisible() || root);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt(openKey, -1), 0);
    EXPECT_TRUE(DeveloperConsole::isVisible);
    Tap("Play");
    EXPECT_EQ(clicks, 1);
}

// The first run ends with the panel open, so the second shows it without a drag. The second closes
// it, so the third starts with it closed.
TEST(Panel, ComesBackAsItWasLeft) {
    Launch([] {
        StartTesterPanel();
        OpenPanel();
        PanelRoot().Query<Doc::Slider>("ConsolePosSlider")->SetValue(50);
        EXPECT_EQ(PanelStatus(), "Layout split 50");
        Slide(*PanelRoot().Query<Doc::Slider>("ScreenScaleSlider"), 200);
        EXPECT_THAT(PanelStatus(), StartsWith("Setting dpi: "));
        Press({"Time"});
    });
    Launch([] {
        StartTesterPanel();
        EXPECT_EQ(Preferences::GetString("TesterGuiPrefs_TESTERGUI_LAYOUT"), "50");
        EXPECT_NEAR(WidthOf("ToolbarPanel"), 50, 0.1);
        EXPECT_NEAR(TesterGUIDocumentHandler::Instance().GetDoc()->GetPanelSettings()->referenceDpi, 200, 0.01);
        EXPECT_TRUE(Reach<Doc::Foldout>({"Time"}).Value());
        EXPECT_FALSE(Reach<Doc::Foldout>({"Console"}).Value());
        Tap("CloseButton");
    });
    Launch([] {
        StartTesterPanel();
        EXPECT_FALSE(TesterPanel().IsVisible());
    });
}

TEST(Launcher, WantsOneUnbrokenDragInOrderAndFollowsTheWindow) {
    StartTesterPanel();
    constexpr Vec2 topLeft{0.1f, 0.9f}, topRight{0.9f, 0.9f}, bottomRight{0.9f, 0.1f}, bottomLeft{0.1f, 0.1f};
    // The wanted order is top left, top right, bottom right, bottom left, top left. These two
    // drags cover it together, but letting go in between starts it over.
    DragThrough({topLeft, topRight, bottomRight});
    DragThrough({bottomRight, bottomLeft, topLeft});
    // A wrong corner in the middle breaks the sequence, even though the drag ends where it should.
    DragThrough({topLeft, topRight, bottomLeft, bottomRight, bottomLeft, topLeft});
    // The last point is near the top edge but not in the corner, so the sequence stays one step
    // short.
    DragThrough({topLeft, topRight, bottomRight, bottomLeft, {0.3f, 0.9f}});
    EXPECT_FALSE(TesterPanel().IsVisible());

    Screen::Set({270, 480});
    Frames(2);
    // Corners are now taken from the new window size. A start in another corner and a detour
    // through the middle do no harm, as the full order follows within the same drag.
    DragThrough({bottomLeft, topLeft, {0.5f, 0.5f}, topRight, bottomRight, bottomLeft, topLeft});
    EXPECT_TRUE(TesterPanel().IsVisible());
    for (const bool isOpen : {false, true}) {
        Core::GetService<TesterGUILauncherService>()->ToggleTesterGUI();
        EXPECT_EQ(TesterPanel().IsVisible(), isOpen);
    }
}

TEST(Launcher, CatchesAFastDragThatPassesACornerBetweenFrames) {
    StartTesterPanel();
    const auto at = [](float x, float y) { return Vec2(x, y) * Screen::Size(); };
    Input::QueuePress(at(0.05f, 0.95f));
    // The press gets a frame of its own, so the drag has begun in the first corner before the fast
    // moves arrive.
    Frames();
    // Two corners go by in each frame, and the last one comes with the release.
    Input::QueueMove(at(0.95f, 0.95f));
    // The frame ends halfway down the side, not in a corner. Reading the pointer once per frame
    // would miss the top right corner.
    Input::QueueMove(at(0.95f, 0.5f));
    Frames();
    Input::QueueMove(at(0.95f, 0.05f));
    Input::QueueMove(at(0.05f, 0.05f));
    Frames();
    Input::QueueMove(at(0.05f, 0.95f));
    Input::QueueRelease(at(0.05f, 0.95f));
    Frames(2);
    EXPECT_TRUE(TesterPanel().IsVisible());
}

TEST(Panel, LeavesTheGraphAndTheBannersPlaceFree) {
    StartTesterPanel();
    OpenPanel();
    const auto graph = Core::GetService<FpsCounterService>();
    const float height = Screen::Size().y;
    // The banner's 50 dp, at the screen's density of 240.
    EXPECT_GE(PanelRoot().Query("statusBar")->ScreenRect().min.y, 75 - 0.5f);
    for (const float top : {0.01f, 0.86f}) {
        // Shown first: with nothing stored, showing it puts it at the bottom.
        graph->Show();
        graph->Displayer().SetRect({{0.02f, top}, {0.98f, top + 0.1f}}, true);
        Frames(2);
        // The graph's rectangle counts from the top, and the panel's from the bottom.
        const Rect& area = graph->Displayer().CurrentRect();
        // An element must lie wholly above the graph or wholly below it. Subtracting from the
        // height turns the graph's edges into the panel's direction.
        for (const char* name : {"CloseButton", "statusBar"}) {
            const Rect shown = PanelRoot().Query(name)->ScreenRect();
            EXPECT_TRUE(shown.min.y >= height - area.min.y - 0.5f || shown.max.y <= height - area.max.y + 0.5f)
                << name << " at " << top;
        }
        graph->Hide();
    }
    // A graph over nearly the whole screen is drawn over the panel, which keeps its place.
    graph->Show();
    graph->Displayer().SetRect({{0.02f, 0}, {0.98f, 0.95f}}, true);
    Frames(2);
    const Rect close = PanelRoot().Query("CloseButton")->ScreenRect();
    const Rect lastRow = PanelRoot().Query("statusBar")->ScreenRect();
    EXPECT_LE(close.max.y, height + 0.5f);
    EXPECT_GE(lastRow.min.y, 75 - 0.5f);
    // Making room for so large a graph would squeeze the panel to nothing; more than half the
    // screen between its top and bottom rows shows that it gave way to none of it.
    EXPECT_GT(close.min.y - lastRow.max.y, height / 2);
}

TEST(Launcher, IgnoresASequenceThatIsTooShort) {
    // The refusal is an info line written as the launcher starts, so info lines are enabled before
    // that.
    ShowInfoLines();
    StartTesterPanel(R"({"TesterGUIConfigNode": {"launcherConfiguration": {"sequence": ["TopLeft", "TopRight"]}}})");
    OpenPanel();
    EXPECT_FALSE(TesterPanel().IsVisible());
    EXPECT_EQ(CountLogged("[TesterGUILauncherService] Not starting, sequence too short"), 1);
}

TEST(Panel, WhenDisabledOnlyTheButtonOpensIt) {
    StartTesterPanel(
        R"({"TesterGUIConfigNode": {"generalConfiguration": {"disableTesterGUI": true, "showOnStartup": true}}})");
    // The scene brings the button that is tapped below.
    Scenes::Load("scenes/tester_demo");
    // The drag has no effect, and showOnStartup gives way to disableTesterGUI as well.
    OpenPanel();
    EngineLog::Info("unheard");
    EXPECT_FALSE(TesterPanel().IsVisible());
    // The disabled panel does not collect log lines either.
    EXPECT_EQ(TesterConsole().GetList().Count(), 0);
    Tap("Open Tester GUI");
    EXPECT_TRUE(TesterPanel().IsVisible());
}

// Each case pairs a faulty layout with the error expected from it.
class FailedShow : public TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(FailedShow, LeavesTheGameAsItWas) {
    const auto [layout, error] = GetParam();
    WriteAsset("TesterGUI_Layout.xml", layout);
    StartTesterPanel();
    DeveloperConsole::isVisible = true;
    OpenPanel();
    // Neither the panel nor a half-built document may remain, and the game keeps its input and
    // developer console.
    EXPECT_FALSE(TesterPanel().IsVisible() || TesterGUIDocumentHandler::IsVisible() || IsShown("background"));
    EXPECT_TRUE(EventSystem::IsDelivering() && DeveloperConsole::isVisible);
    // Had the flag been stored, the next run would try to open the panel by itself.
    EXPECT_FALSE(Preferences::HasKey(openKey));
    EXPECT_EQ(TakeErrors(error), 1);
    EXPECT_EQ(TakeErrors("[TesterGUI] Could not show UI Document."), 1);
    TakeErrors("TesterGUI_Layout");
}

// The first layout loads, but lacks the elements that the panel looks for, so showing it fails
// halfway. The second holds an unknown element and fails on loading.
INSTANTIATE_TEST_SUITE_P(Panel, FailedShow,
                         Values(std::pair(R"(<Document><Element name="background" flexGrow="1"/></Document>)",
                                          "[TesterGUI] Exception"),
                                std::pair("<Document><Nonsense/></Document>", "Failed to load UXML Layout.")));

// Global because the sections that write to it are created through the type registry, where the
// test can't hand them anything.
std::vector<std::string> calls;

// Leaves a trace of its life cycle. Describe names the section interface as its base, by which the
// panel can find the type, and the inner factory's signal tells when the content is torn down.
class ProbeSection : public ITesterGUIFoldout, public IStartOnTesterGUIServiceInitialize {
public:
    static void Describe(TypeBuilder<ProbeSection>& type) { type.Base<ITesterGUIFoldout>(); }
    std::string Name() const override { return "Probe"; }
    void OnInitialize() override { calls.push_back("start"); }
    void OnDeinitialize() override { calls.push_back("stop"); }
    void FillContent(IElementFactory& factory) override {
        calls.push_back("fill");
        AddSubFactory(factory, "Inner").Destroyed().Subscribe([] { calls.push_back("destroyed"); });
    }
};

// Shares the name "Probe" and the recorded calls, so if it were kept despite its failed start, a
// second title and extra entries would give it away.
class UnbornSection : public ProbeSection {
    void OnInitialize() override { throw Error("no start"); }
};

// Fails after its first label, so the panel has to remove a foldout that is already partly filled.
class UnfilledSection : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<UnfilledSection>& type) { type.Base<ITesterGUIFoldout>(); }
    std::string Name() const override { return "Unfilled"; }
    void FillContent(IElementFactory& factory) override {
        AddLabel(factory, "half");
        throw Error("no content");
    }
};

TEST(Panel, CreatesSectionsOnceFillsThemAtEachShowAndLeavesFaultyOnesOut) {
    TypeRegistry::Global().Add<ProbeSection, UnbornSection, UnfilledSection>();
    // The configuration names TimeFoldout twice with opposite values; the first entry decides, as
    // the missing "Time" shows below.
    ShowInfoLines();
    StartTesterPanel(R"({"TesterGUIConfigNode": {"enabledStatusConfiguration": {"foldoutStatus": [
        {"foldoutName": "TimeFoldout", "enabled": false}, {"foldoutName": "TimeFoldout", "enabled": true},
        {"foldoutName": "ConsoleLogReplayFoldout", "enabled": true}]}}})");
    // Starting the service creates no section yet; that waits for the first opening.
    EXPECT_THAT(calls, IsEmpty());
    for (int show = 0; show < 2; ++show) {
        OpenPanel();
        EXPECT_THAT(SectionTitles(), AllOf(Contains("Probe").Times(1), Contains("Console Log Files"),
                                           Not(Contains(AnyOf("Unfilled", "Time")))));
        Tap("CloseButton");
    }
    Core::Deinitialize();
    // One start and one stop enclose two rounds of filling and tearing down, one for each time the
    // panel was shown.
    EXPECT_THAT(calls, ElementsAre("start", "fill", "destroyed", "fill", "destroyed", "stop"));
    EXPECT_EQ(CountLogged("not displaying 3 foldouts (BasicInspectorFoldout,  CustomParameters,  TimeFoldout) as"), 1);
    EXPECT_EQ(TakeErrors("UnbornSection: no start."), 1);
    // A failed start is reported once, as sections are created once, but failed filling is
    // reported at both openings.
    EXPECT_EQ(TakeErrors("UnfilledSection: no content"), 2);
}

TEST(Panel, CostsAnIdleFrameNoAllocationWhileClosed) {
    StartTesterPanel();
    OpenPanel();
    // Opens a part that keeps updating while visible, so that work left running after closing
    // would have something to allocate.
    Press({"Advertisements Tester", "Rewarded", "Controller Status Rewarded"});
    Tap("CloseButton");
    // Gives the closing itself time to finish, so that the count covers idle frames alone.
    Seconds(2);
    EXPECT_EQ(CountAllocations([] { Frames(30); }), 0);
}

}  // namespace

}  // namespace sw::Halvex::TesterGUI
