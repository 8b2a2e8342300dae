/*
 * Drives screens, lists, countdowns, progress bars, swipes and travelling list items through
 * loaded canvases, simulated taps and drags, and passing time. The screen tests count callbacks
 * against the progress of show and hide clips. The widget tests mostly read back the children,
 * text or rectangles that a widget leaves behind. Templates stay in the hierarchy as inactive
 * children, so they show up in the expected child lists.
 */
#include "engine/ui/ui_rect.h"
#include "game_framework/core/ui/base_ui_list.h"
#include "game_framework/core/ui/list_lerper.h"
#include "game_framework/core/ui/ui_base_screen.h"
#include "game_framework/core/ui/widgets.h"
#include "support/engine/ui.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;

class Screens : public GameCoreTest {
protected:
    // Pass an empty string to get a screen without an Animator. The Ok button is wired to the
    // screen's own Hide, so tapping it takes the same route as a call.
    static UIBaseScreen& LoadScreen(const std::string& animator = R"(<Animator controller="animations/screen"/>)") {
        LoadCanvas(R"(<Ui name="Screen"><UIBaseScreen panel="@Panel"/>)" + animator + R"(
            <Ui name="Panel"><CanvasGroup/><Ui name="Card" size="600 400">
              <Ui name="Ok" size="200 100"><Image/><Button onClick="@Screen.Hide"/></Ui>
            </Ui></Ui></Ui>)");
        return Find<UIBaseScreen>("Screen");
    }
    int calls = 0;
};

TEST_F(Screens, CallbacksRunOnceAtTheEndsOfTheClips) {
    UIBaseScreen& screen = LoadScreen();
    EXPECT_FALSE(screen.IsVisible());
    screen.Show([&] { ++calls; });
    Frames();
    EXPECT_EQ(calls, 0);
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(Find("Card").LocalScale(), IsAt(1, 1, 1));

    // Adds 10 if the panel is already inactive when the callback runs and 100 if not. With the 1
    // from showing, 11 proves both the order and a single run.
    screen.Hide([&] { calls += screen.panel->IsActiveSelf() ? 100 : 10; });
    // Visibility ends with the request, while the panel stays active until the clip is over.
    EXPECT_FALSE(screen.IsVisible());
    EXPECT_TRUE(screen.panel->IsActiveSelf());
    Seconds(1);
    // A repeated end-of-clip notice must not run the callback again.
    screen.OnHideAnimationFinished();
    EXPECT_EQ(calls, 11);
}

TEST_F(Screens, ShowingInMidHideLeavesItVisibleAndUsable) {
    UIBaseScreen& screen = LoadScreen();
    screen.Show();
    Seconds(1);
    Tap("Ok");
    EXPECT_FALSE(screen.IsVisible());
    // Shows again while the hide clip is still under way; its end must not switch the panel off
    // later.
    screen.Show();
    Seconds(1);
    EXPECT_TRUE(screen.IsVisible() && CanTap("Ok"));
    screen.EnableButtons(false);
    EXPECT_FALSE(CanTap("Ok"));
}

TEST_F(Screens, ACallbackMaySetTheNextOne) {
    UIBaseScreen& screen = LoadScreen();
    // The inner callback is set while the outer one is running, so clearing the stored callback
    // after the call would lose it.
    screen.Show([&] { screen.Show([&] { ++calls; }); });
    Seconds(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(Screens, WithoutAnAnimatorAllHappensAtOnce) {
    UIBaseScreen& screen = LoadScreen("");
    // Adding the condition itself counts a callback only if the screen's state had already changed
    // when it ran. No frame passes here, so both callbacks must run before Show and Hide return.
    screen.Show([&] { calls += screen.IsVisible(); });
    screen.Hide([&] { calls += !screen.panel->IsActiveSelf(); });
    EXPECT_EQ(calls, 2);
}

std::string trace;

struct NameItem : BaseUIListItem<std::string> {
    // Naming the object after its data lets ActiveChildren read the list's content from the
    // hierarchy.
    void Refresh() override { Object().name = data; }
    void OnRemoved() override { trace += data; }
};
struct NameList : BaseUIListDouble<NameItem, std::string> {};

// Lists children in order, each followed by a space, with a dash in place of an inactive one's
// name.
std::string ActiveChildren(std::string_view parent) {
    std::string names;
    for (const auto& child : Find(parent).Children()) names += child->IsActiveSelf() ? child->name + " " : "- ";
    return names;
}

using Widgets = GameCoreTest;

TEST_F(Widgets, ARebuiltListReplacesItsItemsInBothParents) {
    TypeRegistry::Global().Add<NameItem, NameList>();
    LoadScene(R"(<Object name="List"><NameList listItem="@Item" secondListParent="@Mirror"/>
                   <Object name="Item"><NameItem/></Object></Object><Object name="Mirror"/>)");
    auto& list = Find<NameList>("List");
    for (const char* name : {"a", "b", "c"}) list.AddItem(name);
    list.BuildList();
    // Items added after a build start the next list, which appears after a frame without another
    // BuildList call.
    for (const char* name : {"d", "e"}) list.AddItem(name);
    Frames();
    // Each old item is removed once for each of the two parents.
    EXPECT_EQ(trace, "abcabc");
    // The leading dash is the item template, which lives under List but not under Mirror.
    EXPECT_EQ(ActiveChildren("List"), "- d e ");
    EXPECT_EQ(ActiveChildren("Mirror"), "d e ");
}

TEST_F(Widgets, TheCountdownKeepsItsPrefixAndOutlivesItsWidget) {
    LoadCanvas(R"(<Ui name="Clock" size="200 80"><Text/><UICountdown timer="@"/></Ui>)");
    auto& countdown = Find<UICountdown>("Clock");
    countdown.ShowCountdown(5);
    // The prefix is settled by the starting count and then kept: 5 starts with ":0", giving ":05"
    // and later ":00", while 15 starts with ":" and shows ":9" after 6 seconds.
    EXPECT_EQ(countdown.timer->GetText(), ":05");
    Seconds(5.1);
    EXPECT_EQ(countdown.timer->GetText(), ":00");
    EXPECT_FALSE(countdown.isShowing || countdown.Object().IsActiveSelf());

    bool finished = false;
    countdown.ShowCountdown(15, [&] { finished = true; });
    Seconds(6);
    EXPECT_EQ(ShownText("Clock"), ":9");
    // The widget goes after 6 of the 15 seconds, yet the callback still comes when the time is up.
    countdown.Object().Destroy();
    Seconds(10);
    EXPECT_TRUE(finished);
}

TEST_F(Widgets, SegmentsAlternateAndFillFromTheStart) {
    LoadCanvas(R"(<Ui name="Bar"><Row/><UISegmentedProgress segmentNode="@o" segmentSpacer="@="/>
                    <Ui name="o" size="40"><Ui name="Completed"/></Ui><Ui name="=" size="40 8"/></Ui>)");
    auto& bar = Find<UISegmentedProgress>("Bar");
    bar.SetSegmentCount(0);
    // A count of 0 still leaves one segment. The two dashes are the segment and spacer templates.
    EXPECT_EQ(ActiveChildren("Bar"), "- - o ");
    bar.SetSegmentCount(3);
    bar.SetCompletedSegments(2);
    Frames();
    EXPECT_EQ(ActiveChildren("Bar"), "- - o = o = o ");
    // Templates take indexes 0 and 1, and spacers 3 and 5, so the segments are at 2, 4 and 6. With
    // two completed, 4 is filled and 6 is not.
    EXPECT_TRUE(bar.Object().Children()[4]->FindChild("Completed")->IsActiveSelf());
    EXPECT_FALSE(bar.Object().Children()[6]->FindChild("Completed")->IsActiveSelf());
}

TEST_F(Widgets, OnePressGivesOneSwipe) {
    LoadCanvas(R"(<Ui name="Pages"><UISwipeDetector/></Ui>)");
    Find<UISwipeDetector>("Pages").onSwipeLeft.Subscribe([] { trace += "left "; });
    Find<UISwipeDetector>("Pages").onSwipeRight.Subscribe([] { trace += "right "; });
    // The long drag to the left raises onSwipeRight once, however far it goes. The 45 pixel drag
    // is too short to count, and the 60 pixel one raises onSwipeLeft.
    for (const float pixels : {-200.0f, 45.0f, 60.0f}) Drag({270, 480}, {270 + pixels, 480});
    EXPECT_EQ(trace, "right left ");
}

TEST_F(Widgets, ListItemsTravelOneAfterAnother) {
    // The inactive row between a and b must be skipped, so that b is paired with y.
    LoadCanvas(R"(
        <Ui name="From" size="300 400" at="-300 0"><Column/>
          <Ui name="a" size="0 100"/><Ui size="0 100" active="false"/><Ui name="b" size="0 100"/></Ui>
        <Ui name="To" size="300 400" at="300 200"><Column/><Ui name="x" size="0 100"/><Ui name="y" size="0 100"/></Ui>
        <Ui name="Mover"><UIListLerper containerTemplate="@Box" startListParent="@From" finishListParent="@To"/>
          <Ui name="Box" size="10" active="false"><UILerper/><UIListLerperContainer itemParent="@"/>
            <Animator><controller><state name="Travel">
              <track target="@:UILerper" field="lerp" keys="0: 0; 0.2: 1.5"/>
            </state></controller></Animator></Ui></Ui>)");
    auto& mover = Find<UIListLerper>("Mover");
    // Comparing both corners checks size as well as position, with less than one pixel of total
    // error.
    const auto covers = [&](int index, std::string_view place) {
        const Rect item = mover.copiedItems.at(index)->Object().FindChild("Item")->GetComponent<UiRect>()->ScreenRect();
        const Rect wanted = Find<UiRect>(place).ScreenRect();
        return glm::distance(item.min, wanted.min) + glm::distance(item.max, wanted.max) < 1;
    };
    mover.TestAnimate();
    Seconds(0.3);
    // The first item has arrived while the second has not yet left its starting row.
    EXPECT_TRUE(covers(0, "x"));
    EXPECT_TRUE(covers(1, "b"));
    Seconds(0.3);
    EXPECT_TRUE(covers(1, "y"));
}

}  // namespace
}  // namespace sw::KVT
