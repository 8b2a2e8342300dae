/*
 * Drives toggles, sliders, text fields and dropdowns by simulated taps, drags and keys, and checks
 * which events they raise and in what order. Each test loads a canvas, subscribes through Record,
 * which adds a line of label and value to the shared events list, and compares that list after the
 * input.
 */
#include <gmock/gmock.h>

#include "engine/input/ui_router.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::Find;
using testing::ElementsAre;

class Controls : public testing::Test {
protected:
    template <class Value>
    void Record(Event<Value>& event, std::string label) {
        event.Subscribe([this, label](Value value) { events.push_back(fmt::format("{} {}", label, value)); });
    }
    // Empties the list as it returns it, so each check covers just the events since the one
    // before.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

TEST_F(Controls, TogglesOfAGroupExcludeEachOtherAlsoWhenCopied) {
    test::LoadCanvas(R"(
        <Ui name="Options">
          <Column/><ToggleGroup/>
          <Ui template="ui/checkbox" name="A"><Toggle group="@Options" isOn="true"/></Ui>
        </Ui>)");
    const Ref<Toggle> copy = CopyObjectOf(Ref(&Find<Toggle>("A")), &Find("Options"));
    copy->Object().name = "B";
    // The copy starts out on, like its original. It is switched off before anything is recorded,
    // so that only A is on when the taps begin.
    copy->SetIsOn(false);
    Record(Find<Toggle>("A").onValueChanged, "A");
    Record(copy->onValueChanged, "B");

    // The first tap turns A off before B on. The second changes nothing, because a tap cannot turn
    // off the active toggle of a group.
    test::Tap("B");
    test::Tap("B");
    EXPECT_THAT(TakeEvents(), ElementsAre("A false", "B true"));
    EXPECT_TRUE(copy->whenOn->IsActiveSelf());
    EXPECT_FALSE(Find<Toggle>("A").whenOn->IsActiveSelf());

    // Outside the group B stays on when A is tapped, and can now be tapped off itself.
    copy->SetGroup(nullptr);
    test::Tap("A");
    test::Tap("B");
    EXPECT_THAT(TakeEvents(), ElementsAre("A true", "B false"));
}

TEST_F(Controls, ASliderFollowsThePointerAndABarOnlyItsValue) {
    test::LoadCanvas(R"(
        <Ui template="ui/slider" value="5"><Slider maxValue="10" wholeNumbers="true"/></Ui>
        <Ui template="ui/progress_bar" at="0 300" size="414 40"/>)");
    Record(Find<Slider>("Slider").onValueChanged, "to");
    test::Drag("Handle", {400, 200}, 4);
    EXPECT_THAT(TakeEvents(), ElementsAre("to 7", "to 9", "to 10"));

    auto& bar = Find<Slider>("Progress");
    // The value is held between 0 and 1: 7 fills all 400 units, a value that is not a number fills
    // none, and 0.25 fills 0.25 * 400 = 100. The tap before each measurement must not move the
    // bar.
    for (const auto& [value, width] : {std::pair{7.0f, 400.0f}, {std::nanf(""), 0}, {0.25f, 100}}) {
        bar.SetValue(value);
        test::Tap("Progress");
        EXPECT_NEAR(bar.fill->Size().x, width, 0.01);
    }
}

TEST_F(Controls, ATextFieldReportsItsEditsInOrder) {
    test::LoadCanvas(R"(
        <Ui template="ui/text_input" placeholder="Your name"><TextInput characterLimit="6"/></Ui>
        <Ui template="ui/button" at="0 300"/>)");
    auto& input = Find<TextInput>("Input");
    Record(input.onSelect, "select");
    Record(input.onValueChanged, "change");
    Record(input.onSubmit, "submit");
    Record(input.onEndEdit, "end");
    Find<Button>("Button").onClick.Subscribe([this] { events.push_back("click"); });

    // Typed before the field has the focus, so it must go nowhere.
    test::TypeText("lost");
    test::Tap("Your name");
    // Seven characters against a limit of six: the exclamation mark is dropped. The limit counts
    // characters, not bytes, since "ë" takes two in UTF-8. The tag is shown as typed and not
    // treated as markup.
    test::TypeText("<b>Zoë!");
    test::PressKey(Key::Enter);
    EXPECT_THAT(TakeEvents(), ElementsAre("select ", "change <b>Zoë", "submit <b>Zoë", "end <b>Zoë"));
    EXPECT_EQ(test::ShownText("Input"), "<b>Zoë");

    input.SetTextWithoutNotify("bc");
    // A tap at the left edge puts the caret before "bc", so the typed letter gives "abc".
    test::TapAt(test::ItemOnScreen("Value").rect.min + 1.0f);
    test::TypeText("a");
    test::Tap("OK");
    EXPECT_THAT(TakeEvents(), ElementsAre("select bc", "change abc", "end abc", "click"));

    test::FillIn("Input", "x");
    // Deactivating a field in use must end the edit and give the keyboard back.
    input.Object().SetActive(false);
    EXPECT_EQ(TakeEvents().back(), "end x");
    EXPECT_FALSE(UiRouter::WantsKeyboard());
}

TEST_F(Controls, ADropdownOpensAboveItsNeighboursAndOutsideItsMask) {
    test::LoadCanvas(R"(
        <Ui size="800 120"><Mask/><Ui template="ui/dropdown"><Dropdown options="One, Two, Three"/></Ui></Ui>
        <Ui template="ui/button" at="0 -400" size="1000 600"/>)");
    auto& dropdown = Find<Dropdown>("Dropdown");
    Record(dropdown.onValueChanged, "chose");
    Find<Button>("Button").onClick.Subscribe([this] { events.push_back("click"); });

    test::Tap("One");
    test::Tap("Three");
    EXPECT_EQ(test::ShownText("Dropdown"), "Three");
    test::Tap("Dropdown");
    EXPECT_TRUE(test::CanTap("Two"));
    // A tap beside the open list only closes it. The button underneath must not get it, so no
    // "click" is recorded; "chose 2" is the index of Three, counted from 0.
    test::TapAt(test::ItemOnScreen("Button").rect.min + 5.0f);
    EXPECT_FALSE(test::IsShown("Two"));
    EXPECT_THAT(TakeEvents(), ElementsAre("chose 2"));
}

}  // namespace
}  // namespace sw
