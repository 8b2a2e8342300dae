/*
 * Checks the stored parameters and the building blocks that panel sections are made of, on a bare
 * document and without the panel service. Tests add elements through a factory, act on them and
 * read back their texts, frames or styles. Stored controls share state through Preferences: two
 * objects with the same key see one value. Where a test taps or measures, it runs a frame first so
 * that the layout exists.
 */
#include "engine/storage/preferences.h"
#include "support/engine/document.h"
#include "support/tester_panel/panel_run.h"
#include "tester_panel/shell/element_factory.h"
#include "tester_panel/shell/prefs_param.h"
#include "tester_panel/shell/status_elements.h"

namespace sw::Halvex::TesterGUI {
namespace {

using namespace test;
using namespace testing;

// The foldout starts open because an element's branch counts as open only if its ancestors are;
// the branch test relies on that.
class Elements : public Test {
protected:
    ElementFactory factory{ShowDocument().Root()->AddNew<Doc::Foldout>("Section", true), nullptr};
};

TEST(PrefsParam, StoresOnlyChangesAndSurvivesBadText) {
    StartEngine();
    Preferences::SetString("TesterGuiPrefs_zoom", "abc");
    FloatParam zoom("zoom", 160);
    EXPECT_EQ(TakeErrors("stored value for key TesterGuiPrefs_zoom=abc"), 1);
    int changes = 0;
    zoom.onChanged.Subscribe([&] { ++changes; });
    for (const float value : {160.0f, 0.5f, 0.5f}) zoom.SetValue(value);
    // Setting 160 raises no event, which shows that the unreadable "abc" fell back to the default.
    // Then 0.5 counts once, and its repetition is ignored.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Preferences::GetString("TesterGuiPrefs_zoom"), "0.5");

    Preferences::SetString("TesterGuiPrefs_Sound", "true");
    PrefsToggle toggle("Sound", false);
    // Lower-case "true" must be understood when read: otherwise the negation would store "True"
    // here. Writing uses the capitalised form.
    toggle.SetValue(!toggle.Value());
    EXPECT_EQ(Preferences::GetString("TesterGuiPrefs_Sound"), "False");

    PrefsParamPrefs<float> talkative("size", 1);
    PrefsParamPrefs<float>("size").SetValue(2);
    // The value was written through another object with the same key, so it is read from the store
    // and not from a copy taken earlier.
    EXPECT_EQ(talkative.Value(), 2);
    EXPECT_EQ(CountLogged("Writing PrefsParam_size = 2") + CountLogged("returning Value 2"), 2);
}

TEST_F(Elements, StoredControlsStartWhereTheLastOneWasLeft) {
    std::vector<float> heard;
    const auto slider = factory.GetSlider("Gain", "gain", 0.3f, [&](float value) { heard.push_back(value); });
    EXPECT_THAT(TextsIn(*slider), ElementsAre("Gain", "0.3"));
    slider->SetValue(0.8f);
    EXPECT_THAT(heard, ElementsAre(0.8f));
    EXPECT_THAT(TextsIn(*slider), ElementsAre("Gain", "0.8"));
    // A second control with the same key starts from the stored 0.8; the default of 0.3 counts
    // only while nothing is stored.
    EXPECT_EQ(factory.GetSlider("Gain", "gain", 0.3f, {})->Value(), 0.8f);

    factory.GetToggle("Mute", "mute", {}, true)->SetValue(false);
    EXPECT_FALSE(factory.GetToggle("Mute", "mute", {}, true)->Value());
}

TEST_F(Elements, ABranchIsOpenOnlyIfAllOfItIs) {
    IElementFactory& inner = AddSubFactory(factory, "Inner");
    inner.SetIsExpanded(true);
    EXPECT_TRUE(inner.IsBranchExpanded());
    // The new row is not expanded itself, so its branch is closed although the one above it is
    // open.
    EXPECT_FALSE(AddRow(inner).IsBranchExpanded());
    factory.SetIsExpanded(false);
    // Closing the outer foldout leaves the inner one's own state alone and changes only the answer
    // for the branch.
    EXPECT_TRUE(inner.IsExpanded());
    EXPECT_FALSE(inner.IsBranchExpanded());
}

TEST_F(Elements, OnOffRowsAndValuesAnswerTaps) {
    int offs = 0;
    // The caption holds braces and the handler for "On" is empty: the first must survive
    // formatting, and the second must not stop the row from switching.
    factory.AddOnOffToggle("Cheats {x}", false, {}, [&] { ++offs; });
    const auto missing = AddValueLabel(factory, "Token", std::nullopt, true);
    AddCopiableValue(factory, "Id", "<b>42");
    Frames();
    Tap("On");
    EXPECT_TRUE(IsShown("Cheats {x} : True"));
    Tap("Off");
    EXPECT_TRUE(IsShown("Cheats {x} : False"));
    EXPECT_EQ(offs, 1);
    Tap("Copy");
    EXPECT_EQ(Input::ClipboardText(), "<b>42");
    EXPECT_THAT(TextsIn(*missing), ElementsAre("Token", "no value"));
}

TEST_F(Elements, AProgressBarClampsRoundsToEvenAndFillsTheRestFromTheRight) {
    const auto bar = AddProgressBar(factory, "Load");
    // Values above 1 are clamped, and halves go to the even neighbour: 12.5 becomes 12 and 37.5
    // becomes 38. The last value, 0.25, stays set for the measurements below.
    for (const auto& [value, percent] : {std::pair(1.7f, 100), {0.125f, 12}, {0.375f, 38}, {0.25f, 25}}) {
        bar->SetNormalizedValue(value);
        EXPECT_EQ(bar->Percent(), percent);
    }
    bar->SetRightToLeft(true);
    Frames();
    const Doc::Element& track = *bar->GetVisualElement()->Children().back();
    const Rect fill = track.Children().front()->Frame();
    // From right to left the fill covers what is still missing: at 25 percent that is 0.75 of the
    // track, ending one pixel before its right edge.
    EXPECT_NEAR(fill.Size().x / track.Frame().Size().x, 0.75, 0.02);
    EXPECT_NEAR(fill.max.x, track.Frame().Size().x - 1, 0.01);
}

TEST_F(Elements, ALogKeepsItsNewestLinesAndFlashesOnlyWhenOpen) {
    const auto log = AddLogFoldout(factory, "Calls {0}");
    auto& root = dynamic_cast<Doc::Foldout&>(*log->GetVisualElement());
    log->SetCapacity(2);
    log->Log("a");
    EXPECT_EQ(*root.InlineStyle().opacity, 0.7f);
    root.SetValue(true);
    log->LogSent("b");
    log->SetLogTimes(false);
    log->LogIncoming("c");
    EXPECT_EQ(root.Text(), "Calls {0} (3)");
    // With room for two lines, "a" has given way to the notice, while the title still counts
    // three. The time belongs to "b"; "c" came after times were switched off.
    EXPECT_THAT(TextsIn(root), ElementsAre("<color=#888888>1 lines removed</color>", "0.02s", "→ b", "← c"));
    EXPECT_EQ(*root.InlineStyle().opacity, 1);
    Seconds(0.6);
    EXPECT_NEAR(root.InlineStyle().opacity, 0.7, 0.02);

    log->SetCapacity(-1);
    log->Log("d");
    // A negative capacity keeps nothing, not even the line just added, so the notice counts 4.
    EXPECT_THAT(TextsIn(root), ElementsAre(HasSubstr("4 lines removed")));
    Tap("Clear");
    EXPECT_EQ(root.Text(), "Calls {0} (0)");
    EXPECT_EQ(root.ChildCount(), 0);
}

}  // namespace

}  // namespace sw::Halvex::TesterGUI
