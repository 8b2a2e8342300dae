/*
 * Drives document widgets the way a user would, with taps, drags, wheel turns and typing, and then
 * compares their values, scroll offsets and visible text. The recurring question is which widget
 * receives an input when several lie on top of or inside each other. The list tests share a
 * fixture whose row source reads a counter in the fixture, so a test changes the list's contents
 * by assigning to that counter.
 */
#include "engine/ui/document/widgets.h"

#include <gmock/gmock.h>

#include "engine/input/ui_router.h"
#include "engine/ui/document/list_view.h"
#include "support/engine/document.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw::Doc {
namespace {

TEST(DocumentWidgets, ATapReachesOnlyTheInnermostEnabledControl) {
    const auto root =
        test::ShowDocument(R"(<Foldout text="Outer"><Toggle text="Option"/><Foldout text="Inner"/></Foldout>)").Root();
    const auto outer = root->Query<Foldout>();
    int changes = 0;
    int clears = 0;
    outer->changed.Subscribe([&] { ++changes; });
    const auto clear = outer->Header().AddNew<Button>("Clear", [&] { ++clears; });
    // The outer foldout starts closed, so its content is hidden until the first tap below opens
    // it.
    EXPECT_FALSE(test::IsShown("Option"));

    // The order matters: Outer has to open before Option and Inner can be reached. The three later
    // taps land inside Outer or on its header, and must not toggle it as well.
    for (const char* target : {"Outer", "Option", "Inner", "Clear"}) test::Tap(target);
    EXPECT_TRUE(outer->Query<Toggle>({}, "toggle")->Value());
    EXPECT_TRUE(outer->Query<Foldout>()->Value());
    EXPECT_EQ(clears, 1);

    // A drag that starts on the button must not count as a click, so clears is still 1 further
    // down.
    test::Drag("Clear", {0, -300});
    clear->SetEnabled(false);
    outer->Content().SetEnabled(false);
    // A disabled control lets nothing through to the foldout around it either: changes stays at 1
    // even though Clear sits in the header that toggles Outer.
    for (const char* target : {"Clear", "Inner"}) {
        EXPECT_FALSE(test::CanTap(target));
        test::Tap(target);
    }
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(outer->Query<Foldout>()->Value());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(UiRouter::SurfaceAt({270, 100}), nullptr);
}

TEST(DocumentWidgets, ASliderTakesSidewaysDragsEvenWhileItRescalesItsPanel) {
    Document& document = test::ShowDocument(R"(
        <ScrollView height="200"><Slider name="dpi" value="160" range="60 300"/><Element height="900"/></ScrollView>)");
    const auto slider = document.Root()->Query<Slider>();
    const auto view = document.Root()->Query<ScrollView>();
    EXPECT_EQ(slider->Value(), 160);
    // A tap in the middle jumps to the middle of the range: (60 + 300) / 2 = 180.
    test::Tap("dpi");
    EXPECT_NEAR(slider->Value(), 180, 0.1f);

    // Measured before the handler is attached, because every change of the value then rescales the
    // panel and with it the track. The drag covers a quarter of the track as it was at the start,
    // and 180 + 240 / 4 gives 240.
    const Rect track = slider->Query({}, "slider-track")->ScreenRect();
    slider->changed.Subscribe([&] { document.GetPanelSettings()->referenceDpi = slider->Value(); });
    test::Drag(track.Center(), track.Center() + Vec2(track.Size().x / 4, 0));
    EXPECT_NEAR(slider->Value(), 240, 0.1f);
    EXPECT_EQ(view->Offset().y, 0);

    // This drag is mostly vertical, so it belongs to the scroll view although it begins on the
    // slider, whose value must not change.
    test::Drag("dpi", {3, 60});
    EXPECT_NEAR(slider->Value(), 240, 0.1f);
    EXPECT_GT(view->Offset().y, 30);
}

TEST(DocumentWidgets, ATextFieldEditsWhileItHasTheKeyboard) {
    const auto field =
        test::ShowDocument(R"(<TextField name="field" text="Filter" value="old"/>)").Root()->Query<TextField>();
    std::string heard;
    field->changed.Subscribe([&](const Change<std::string>& change) { heard = change.value; });
    // The angle brackets must be kept as typed and not be taken for markup. The accented letter
    // takes more than one byte in UTF-8, so Left has to step over a whole character for x to land
    // before it.
    test::FillIn("field", "<b>é");
    test::PressKey(Key::Left);
    test::TypeText("x");
    EXPECT_EQ(heard, "<b>xé");
    EXPECT_EQ(test::ShownText("field"), "<b>xé");

    // Enter ends editing, so what is typed afterwards must not reach the field.
    test::PressKey(Key::Enter);
    test::TypeText("ignored");
    EXPECT_EQ(field->Value(), "<b>xé");

    // Tapping the caption gives the field the keyboard too. Removing the field must hand the
    // keyboard back, or input would stay directed at an element that is no longer shown.
    test::Tap("Filter");
    EXPECT_TRUE(UiRouter::WantsKeyboard());
    field->RemoveFromParent();
    EXPECT_FALSE(UiRouter::WantsKeyboard());
}

TEST(DocumentWidgets, ADropdownsMenuCoversThePanelUntilItCloses) {
    const auto root = test::ShowDocument(R"(
        <Button text="Other"/><Element flexGrow="1"/>
        <Element overflow="Hidden"><DropdownField name="fruit" choices="Apple, Pear, Plum"/></Element>)")
                          .Root();
    const auto field = root->Query<DropdownField>();
    // The field sits in an element that hides its overflow, yet the menu's entries can be tapped,
    // so the menu must not be clipped by it.
    test::Tap("fruit");
    EXPECT_FALSE(test::CanTap("Other"));
    test::Tap("Plum");
    EXPECT_EQ(test::ShownText("fruit"), "Plum");

    // A tap beside the menu only closes it and leaves the earlier choice in place.
    test::Tap("fruit");
    test::Tap("Other");
    EXPECT_FALSE(test::IsShown("Pear"));
    EXPECT_EQ(field->Value(), "Plum");

    // The menu lies outside the field's own box, so it has to go away together with the field and
    // stop covering the panel.
    test::Tap("fruit");
    field->RemoveFromParent();
    EXPECT_TRUE(test::CanTap("Other"));
}

TEST(DocumentWidgets, AScrollViewScrollsInsteadOfClicking) {
    const auto view = test::ShowDocument(R"(
        <ScrollView name="view" height="200"><Repeat count="40"><Button name="b${i}"/></Repeat></ScrollView>)")
                          .Root()
                          ->Query<ScrollView>();
    // Any click fails the test, since the only touch here is a drag that starts on a button.
    for (const auto& button : view->Children()) button->clicked.Subscribe([] { ADD_FAILURE(); });
    test::Drag("b5", {0, 90});
    // The offset at release is compared with that three seconds later, to see that the content
    // glides on after the finger has left.
    const float released = view->Offset().y;
    test::Seconds(3);
    EXPECT_GT(view->Offset().y, released);
    EXPECT_FALSE(test::IsShown("b0"));

    test::TurnWheel("view", 100);
    EXPECT_TRUE(test::CanTap("b0"));
    // The new label comes after forty buttons, far below the view, and must be scrolled to
    // although it was only just added.
    view->ScrollTo(*view->AddNew<Label>("new"));
    EXPECT_TRUE(test::IsShown("new"));
}

class DocumentList : public testing::Test {
protected:
    // The member initializers below run before this body, so the list, the count and the bind
    // counter are ready when the callbacks capture them.
    DocumentList() {
        list->SetSource({.count = [this] { return count; },
                         .makeItem = [] { return std::make_shared<Label>(); },
                         .bindItem =
                             [this](Element& row, int index) {
                                 EXPECT_LT(index, count);
                                 ++binds;
                                 // The semicolon ends the number, so that "row 1;" is not found
                                 // within "row 10;". The line breaks give rows different heights:
                                 // row 4 gets none, row 7 gets three.
                                 const std::string name = "row " + std::to_string(index) + ";";
                                 dynamic_cast<Label&>(row).SetText(name + std::string(index % 4, '\n'));
                             }});
        test::Frames();
    }

    // Walks down the visible rows, with y growing upwards: each must begin where the one above
    // ended, and the last must end at the view's lower edge. A gap, an overlap or a missing row
    // breaks the chain. Items without text are passed over.
    void ExpectViewFilled() const {
        const Rect view = list->ScreenRect();
        float y = view.max.y;
        for (const ScreenItem& item : UiRouter::ListItems()) {
            if (item.text.empty()) continue;
            EXPECT_NEAR(item.rect.max.y, y, 0.1f) << item.text;
            y = item.rect.min.y;
        }
        EXPECT_NEAR(y, view.min.y, 0.1f);
    }

    std::shared_ptr<ListView> list =
        test::ShowDocument(R"(<ListView name="list" flexGrow="1"/>)").Root()->Query<ListView>();
    int count = 3000;
    int binds = 0;
};

TEST_F(DocumentList, BindsOnlyWhatIsInViewAndFollowsItsSource) {
    ExpectViewFilled();
    EXPECT_LT(binds, 30);

    // The list is not told about the extra row; scrolling to -1, the last item, must ask the
    // source again and find row 3000.
    ++count;
    list->ScrollToItem(-1);
    EXPECT_NEAR(test::ItemOnScreen("row 3000;").rect.min.y, 0, 0.1f);
    ExpectViewFilled();
    // Jumping across thousands of rows must not pile up elements, so rows have to be reused or
    // removed.
    EXPECT_LT(list->ChildCount(), 60);

    // The view now stands beyond the new end and has to move back to the last remaining row.
    count = 1500;
    list->RefreshItems();
    EXPECT_TRUE(test::IsShown("row 1499;"));
    ExpectViewFilled();

    list->ScrollToItem(0);
    EXPECT_TRUE(test::IsShown("row 0;"));
    ExpectViewFilled();
    count = 0;
    EXPECT_FALSE(test::IsShown("row"));
}

TEST_F(DocumentList, ScrollsBackOverUnmeasuredRowsWithoutAJump) {
    list->ScrollToItem(2000);
    test::Frames();
    // Cleared after the jump has settled, so that only rows bound by the wheel turns are counted.
    binds = 0;
    const float before = test::ItemOnScreen("row 1990;").rect.max.y;
    for (int notch = 1; notch <= 4; ++notch) {
        test::TurnWheel("list", 1);
        // Rows above the target have never been laid out, so their heights are unknown until they
        // appear. Correcting them must not shift what is already visible: each notch moves row
        // 1990 by exactly 72 pixels, 288 after four.
        EXPECT_NEAR(test::ItemOnScreen("row 1990;").rect.max.y, before - notch * 72.0f, 0.1f);
        ExpectViewFilled();
    }
    EXPECT_LT(binds, 10);
}

TEST_F(DocumentList, ItsThumbCrossesTheWholeList) {
    // The drag spans 550 pixels along the right side. An offset beyond 30,000 shows that the
    // movement is scaled to the length of the list.
    test::Drag({536, 950}, {536, 400});
    ExpectViewFilled();
    EXPECT_GT(list->Offset().y, 30'000);
}

}  // namespace
}  // namespace sw::Doc
