/*
 * Drives the tester panel's console from outside: lines go in through EngineLog, controls are
 * pressed by their path of captions, and the rows, the status line and the files are read back.
 * The tests that list rows first clear what was logged during start-up. They mostly log before
 * opening the panel, so the rows must come from messages kept while it was closed. The recording
 * tests follow the same lines into files in the persistent folder and back into the list by
 * replay. The ring buffer is tested by itself, without an engine.
 */
#include "base/files.h"
#include "base/text.h"
#include "engine/storage/folders.h"
#include "engine/storage/preferences.h"
#include "engine/ui/document/list_view.h"
#include "support/framework/services_run.h"
#include "support/tester_panel/panel_run.h"
#include "tester_panel/console/buffer.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

using namespace test;
using namespace testing;
namespace fs = std::filesystem;

const std::string files = "Console Log Files";

std::vector<std::string> RowTexts() {
    std::vector<std::string> texts;
    for (const auto& row : ConsoleRows()) texts.push_back(row->Text());
    return texts;
}

std::vector<Color> RowColors() {
    std::vector<Color> colors;
    for (const auto& row : ConsoleRows()) colors.push_back(row->ResolvedStyle().color);
    return colors;
}

Doc::ListView& List() {
    return *PanelRoot().Query<Doc::ListView>();
}

// The lines are logged while the panel is still closed, and after Clear, so that start-up messages
// don't show up among the expected rows.
void OpenWith(const std::vector<std::string>& lines) {
    TesterConsole().Clear();
    for (const std::string& line : lines) EngineLog::Info(line);
    OpenPanel();
}

// Closing destroys the shown document, so whatever a test finds afterwards was rebuilt from state
// kept elsewhere.
void Reopen() {
    Tap("CloseButton");
    OpenPanel();
}

// Returns the first match in directory order, which is unspecified, so the prefix has to fit a
// single file.
fs::path Recording(std::string_view prefix) {
    for (const auto& entry : fs::directory_iterator(Folders::Persistent())) {
        if (entry.path().filename().string().starts_with(prefix)) return entry.path();
    }
    throw Error("There is no such recording.");
}

TEST(Buffer, WrapsRoundAndEnumeratesEverySlot) {
    Buffer<int> buffer(4);
    const auto slots = [&] {
        std::vector<int> values;
        for (const int value : buffer) values.push_back(value);
        return values;
    };
    for (const int value : {1, 2, 3}) buffer.Add(value);
    // Enumeration covers the whole capacity: the fourth slot was not yet filled and yields the
    // default 0, while Count reports 3.
    EXPECT_THAT(slots(), ElementsAre(1, 2, 3, 0));
    EXPECT_EQ(buffer.Count(), 3);
    for (const int value : {4, 5, 6}) buffer.Add(value);
    // Adding 4, 5 and 6 overwrites 1 and 2, and enumeration now begins at the oldest value left.
    EXPECT_THAT(slots(), ElementsAre(3, 4, 5, 6));
    // Indices wrap in both directions over 3, 4, 5, 6: -1 is the newest, while 4 and -8 both come
    // back to slot 0, the oldest. Count stops at the capacity.
    EXPECT_THAT((std::array{buffer[-1], buffer[4], buffer[-8], buffer.Count()}), ElementsAre(6, 3, 3, 4));
    buffer.Clear();
    EXPECT_THAT(slots(), Each(0));
    // Clear resets the slots but not the memory of the last value added.
    EXPECT_EQ(buffer.LastAddedValue(), 6);
}

TEST(Console, ColoursByKindAndFiltersByText) {
    StartTesterPanel();
    TesterConsole().Clear();
    EngineLog::Info("alpha");
    EngineLog::Warning("beta");
    EngineLog::Error("gamma error");
    TakeErrors("gamma");
    OpenPanel();
    EXPECT_THAT(RowColors(), ElementsAre(Colors::white, Color{1, 1, 0, 1}, Color{1, 0.2f, 0.4f, 1}));

    Press({"Console", "Text match", "Enabled"});
    // With no preset unticked, a row passes if it contains one of the words listed in the status
    // below; here "error" picks one row out of three.
    EXPECT_THAT(RowTexts(), ElementsAre("gamma error"));
    EXPECT_EQ(*List().ResolvedStyle().borderWidth, 2);
    EXPECT_EQ(PanelStatus(), "Filtered 1 vs 3 (MovraSelector, Advertisements, CrossPromotion, [Engine], error)");
    // Inverting hides the matches instead. "an ERROR" stays at first because matching respects
    // case, and goes once case is ignored.
    Press({"Console", "Exclude (invert)"});
    EngineLog::Info("an error");
    EngineLog::Info("an ERROR");
    EXPECT_THAT(RowTexts(), ElementsAre("alpha", "beta", "an ERROR"));
    Press({"Console", "Case insensitive"});
    EXPECT_THAT(RowTexts(), ElementsAre("alpha", "beta"));
    Press({"Console", "Text match", "Enabled"});
    // With the filter off, the invert setting has no effect: the three first lines and the two
    // later ones are back.
    EXPECT_THAT(RowTexts(), SizeIs(5));
    EXPECT_EQ(*List().ResolvedStyle().borderWidth, 0);
}

TEST(Console, TypingPastAPresetKeepsIt) {
    StartTesterPanel();
    OpenWith({"one error", "zebra", "quiet"});
    Press({"Console", "Text match", "Enabled"});
    Press({"Console", "Text match", "Custom:"});
    // Typed in two parts, the custom text equals the preset "error" for a moment before it becomes
    // "errors". The preset must stay ticked through that, which the row still shown proves.
    for (const char* part : {"error", "s"}) TypeText(part);
    EXPECT_THAT(RowTexts(), ElementsAre("one error"));
    FillIn("errors", "zeb");
    Press({"Console", "Text match", "error"});
    EXPECT_THAT(RowTexts(), ElementsAre("zebra"));
    Press({"Console", "Text match", "Use Custom Filter"});
    // A filter that is enabled with nothing ticked lets no row through, rather than all of them.
    EXPECT_THAT(RowTexts(), IsEmpty());
    EXPECT_EQ(Preferences::GetString("TesterGuiPrefs_Custom Filter"), "zeb");
    EXPECT_EQ(Preferences::GetString("TesterGuiPrefs_errorPreconfigured Filters"), "False");
}

TEST(Console, TheFirstCheckedPresetColoursALine) {
    StartTesterPanel(R"({"TesterGUIConfigNode": {"console": {"colorFilters": [
        {"filterString": "Ad", "color": "#00ff00"}, {"filterString": "Advert", "color": "#0000ff"}]}}})");
    OpenWith({"Advert shown", "other"});
    const auto press = [](const char* caption) { Press({"Console", "Custom colors", caption}); };
    press("Enabled");
    // "Advert shown" contains both filter strings; "Ad" comes first in the configuration, so its
    // green wins. Lines without a match are dimmed.
    EXPECT_THAT(RowColors(), ElementsAre(Colors::green, UIStyles::dimColor));
    press("Ad");
    EXPECT_THAT(RowColors(), ElementsAre(Colors::blue, UIStyles::dimColor));
    // The steps untick the last preset, switch colouring off, try to switch it on with nothing
    // ticked, and then tick "Ad". White rows show that the attempt did not take, or the first
    // would now be green.
    for (const char* caption : {"Advert", "Enabled", "Enabled", "Ad"}) press(caption);
    EXPECT_THAT(RowColors(), Each(Colors::white)) << "It was switched on without a preset.";
}

TEST(Console, TrimsAndZoomsByCharactersAndItsControlsOutlastARebuild) {
    StartTesterPanel(R"({"TesterGUIConfigNode": {"console": {"maxMessageLen": 3}}})");
    OpenWith({"äöü", std::string(19, 'x') + "äöü"});
    // The limit of 3 counts characters, not bytes: "äöü" takes six bytes in UTF-8 and still stays
    // whole.
    EXPECT_THAT(RowTexts(), ElementsAre("äöü", "xxx (log trimmed)"));
    const auto zoom = [](const char* caption) { return ControlPath{"Console", "Substring zoom", caption}; };
    Press(zoom("Enabled"));
    Press({"Console", "Line numbers"});
    Press({"Console", "Exclude (invert)"});
    Tap("Auto Scroll");
    Slide(Reach<Doc::Slider>(zoom("       Len    〗")), 25);

    Reopen();
    // The zoom window starts after 20 characters and works on the full message, not on the trimmed
    // one. In the second line those are the 19 x and "ä", which leaves "öü"; the first line is too
    // short and shows an empty window.
    EXPECT_THAT(RowTexts(), ElementsAre(MatchesRegex("[0-9]+ 〖   〗"), EndsWith(" 〖  öü 〗")));
    EXPECT_EQ(Reach<Doc::Slider>(zoom("       Len    〗")).Value(), 30);
    EXPECT_TRUE(Reach<Doc::Toggle>(zoom("Enabled")).Value());
    EXPECT_TRUE(Reach<Doc::Toggle>({"Console", "Exclude (invert)"}).Value());
    // The button tapped above and this toggle stand for one setting.
    EXPECT_FALSE(Reach<Doc::Toggle>({"Console", "Auto scroll"}).Value());
}

TEST(Console, WhenFullItFollowsTheEndAndScrollsWithFewRows) {
    EngineLog::SetEchoInfo(false);
    StartTesterPanel();
    std::vector<std::string> lines;
    // The run of x grows from 0 to 120 characters and starts again, so that row heights can differ
    // and can't be guessed from one row.
    for (int i = 1; i <= 3101; ++i) lines.push_back(Format("line {0} {1}", i, std::string(i % 7 * 20, 'x')));
    OpenWith(lines);
    EXPECT_EQ(TesterConsole().GetList().Count(), 3001);
    EXPECT_EQ(RowTexts().back(), lines.back());

    // A row under the finger moves with it, although the rows that come into view are only then measured.
    const auto row = ConsoleRows().front();
    Vec2 finger = List().ScreenRect().Center();
    Input::QueuePress(finger);
    for (int frame = 0; frame < 20; ++frame) {
        const float before = row->ScreenRect().min.y;
        Input::QueueMove(finger -= Vec2(0, 15));
        Frames();
        // The first three frames are not checked, which gives the drag time to take hold.
        if (frame > 2) EXPECT_NEAR(row->ScreenRect().min.y, before - 15, 0.5);
    }
    Input::QueueRelease(finger);
    Seconds(3);
    // The list holds elements for the rows near the view, not for the 3001 messages.
    EXPECT_LT(List().ChildCount(), 80);

    Tap("More");
    // 3101 lines into 3001 places drop the first 100, so the oldest one left is at index 100.
    EXPECT_EQ(RowTexts().front(), lines[100]);
    EXPECT_TRUE(IsShown("Show console"));
    Press({"Console", "Clear half of messages"});
    // Half of 3001 is rounded down to 1500, and 100 + 1500 gives 1600.
    EXPECT_EQ(RowTexts().front(), lines[1600]);
    Press({"Console", "Clear"});
    EngineLog::Write({"boom", "at here", LogKind::Exception});
    TakeErrors("boom");
    Press({"Console", "Clear half of messages"});
    EXPECT_EQ(PanelStatus(), "Not enough messages");
    Press({"Console", "Copy to clipboard"});
    EXPECT_EQ(Input::ClipboardText(), "boom\nat here\n\n");
}

TEST(Recording, OutlastsThePanelAndCanBeReplayedAndFiltered) {
    StartQaPanel();
    OpenWith({"early error"});
    Press({files, "Record from now on"});
    const fs::path file = Recording("Partial 26-01-1");
    // Recording from now on leaves out the message already held, hence 0.
    EXPECT_EQ(PanelStatus(), Format("Wrote 0 messages to {0}, will carry on writing", file.filename()));
    Press({files, "Log a marker"});
    Reopen();
    EXPECT_FALSE(Reach({files, "Record from now on"}).IsEnabled());
    EngineLog::Info("late error");
    Press({files, "Stop and back to live"});
    EngineLog::Info("unrecorded");
    Reopen();

    // One matcher serves both the file and its replay. "early error" came before the recording and
    // "unrecorded" after it, so neither belongs here.
    const auto recorded = ElementsAre("Started writing log", StartsWith("[Manual log marker placed] "), "late error");
    EXPECT_THAT(Split(ReadFile(file), '\n', EmptyParts::Remove), recorded);
    Press({files, file.filename()});
    EXPECT_THAT(RowTexts(), recorded);
    Press({"Console", "Text match", "Enabled"});
    EXPECT_THAT(PanelStatus(), StartsWith("Filtered 1 vs 3 "));
    Press({files, "Switch to live console"});
    EXPECT_EQ(PanelStatus(), "Live feed started");
    // The live list went on collecting during recording and replay, and the text filter is still
    // on, which hides "unrecorded".
    EXPECT_THAT(RowTexts(), ElementsAre("early error", "late error"));

    fs::remove(file);
    // The button for the file is still there after the file is gone; pressing it must report the
    // error and leave the console live.
    Press({files, file.filename()});
    EXPECT_EQ(TakeErrors("File not found: " + file.string()), 1);
    EXPECT_TRUE(TesterConsole().IsLive());
}

TEST(Recording, EndsWithTheNextOneOrWithTheApplication) {
    Launch([] {
        StartQaPanel();
        OpenWith({"held"});
        Press({files, "Save current and record"});
        TesterConsole().StartRecordingLog(false);
        EngineLog::Info("second");
    });
    // The files are read in a second run, because the closing line is written when the first one
    // ends. Starting the next recording ends the earlier file without such a line.
    StartEngine();
    EXPECT_EQ(ReadFile(Recording("Log ")), "held\nStarted writing log\n");
    EXPECT_EQ(ReadFile(Recording("Partial ")), "second\nLog closed normally\n");
}

TEST(Recording, ThatCannotStartSaysSo) {
    StartQaPanel();
    OpenPanel();
    fs::remove_all(Folders::Persistent());
    // A plain file now takes the folder's place, so no recording can be created inside it.
    WriteFileAtomically(Folders::Persistent(), "in the way");
    Press({files, "Record from now on"});
    EXPECT_EQ(TakeErrors(Folders::Persistent().string()), 1);
    EXPECT_EQ(CountLogged("Started writing log"), 0);
    EXPECT_FALSE(Reach({files, "Stop and back to live"}).IsEnabled());
}

}  // namespace

}  // namespace sw::Halvex::TesterGUI
