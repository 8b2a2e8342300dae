/*
 * Sends taps, drags and queued touches at canvases and checks which buttons heard a click. The
 * fixture appends the name of each clicked button to one string, so the order and number of clicks
 * can be compared in a single step. Buttons are subscribed after loading, and TakeClicks empties
 * the record so that the next check starts afresh.
 */
#include <gmock/gmock.h>

#include "engine/input/ui_router.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"
#include "support/engine/ui.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using test::Find;

class CanvasPointer : public testing::Test {
protected:
    void Watch() {
        // Inactive buttons are included because some tests switch objects on later. Buttons
        // created after this call are not heard.
        for (const Ref<Button>& button : Scenes::FindComponents<Button>(Inactive::Include)) {
            // The name is copied into the handler, so it no longer depends on the object when the
            // click arrives.
            button->onClick.Subscribe([this, name = button->Object().name] { clicks += name; });
        }
    }
    void Load(std::string_view objects) {
        test::LoadCanvas(objects);
        Watch();
    }
    std::string TakeClicks() { return std::exchange(clicks, {}); }

    std::string clicks;
};

TEST_F(CanvasPointer, TapsLandOnTheSameEdgesAtEverySizeAndDensity) {
    Load(R"(<Ui name="A" anchor="bottom-right" at="-80 100" size="200 100"><Button/></Ui>)");
    struct Case {
        Size2 screen;
        Rect button;
    };
    // The canvas is 1080 units wide, so the right edge lies at 1080 - 80 = 1000, or 500 at half
    // scale. In the window 1540 wide, the canvas of 540 pixels is centred and everything moves
    // right by 500.
    for (const auto& [screen, button] :
         {Case{{540, 960}, {{400, 50}, {500, 100}}}, Case{{1080, 1920}, {{800, 100}, {1000, 200}}},
          Case{{1080, 2520}, {{800, 100}, {1000, 200}}}, Case{{1540, 960}, {{900, 50}, {1000, 100}}}}) {
        Screen::Set(screen);
        // Two corners are tapped one pixel inside and one pixel outside; exactly the two inner
        // taps must click, hence "AA".
        for (Vec2 inside : {button.min + 1.0f, button.max - 1.0f}) test::TapAt(inside);
        for (Vec2 outside : {button.min - 1.0f, button.max + 1.0f}) test::TapAt(outside);
        EXPECT_EQ(TakeClicks(), "AA") << screen.x << "x" << screen.y;
    }
}

TEST_F(CanvasPointer, APressShowsAtOnceAndClicksOnlyIfItEndsWell) {
    Load(R"(<Ui template="ui/button" name="A"/>)");
    const Vec2 centre = Screen::Size() / 2.0f;
    // Each of these interrupts a press that has already begun: released elsewhere, cancelled, or
    // the button, its canvas or the event system switched off.
    const std::function<void()> spoilers[] = {
        [] { Input::QueueMove({1, 1}), Input::QueueRelease({1, 1}); },
        [] { Input::QueueCancel(); },
        [] { Find<Button>("A").interactable = false; },
        [] { Find("A").SetActive(false); },
        [] { Find<Canvas>("Canvas").SetEnabled(false); },
        [] { EventSystem::Current()->SetEnabled(false); },
    };
    for (const auto& spoil : spoilers) {
        Input::QueuePress(centre);
        // The frame has to run before the spoiler, so that the press has really reached the
        // button; its full depth shows at once.
        test::Frames();
        EXPECT_EQ(Find<Button>("A").PressDepth(), 1);
        spoil();
        Input::QueueRelease(centre);
        test::Frames(2);
        EXPECT_FALSE(Find<Button>("A").IsPressed());
        EXPECT_EQ(TakeClicks(), "");

        // Undoes the spoilers that switch something off, so that the next one starts from a
        // working button.
        Find<Button>("A").interactable = true;
        Find("A").SetActive(true);
        Find<Canvas>("Canvas").SetEnabled(true);
        EventSystem::Current()->SetEnabled(true);
    }

    // Two fingers press and release the button together, and the first click destroys the canvas.
    // The second release then finds no button and must neither click nor fail.
    for (int finger : {0, 1}) Input::QueuePress(centre, finger);
    for (int finger : {0, 1}) Input::QueueRelease(centre, finger);
    Find<Button>("A").onClick.Subscribe([] { Find("Canvas").DestroyImmediate(); });
    test::Frames(3);
    EXPECT_EQ(TakeClicks(), "A");
}

// Switches its own object off in the middle of the press that hit it.
class HideOnPress final : public Component, public PointerHandler {
    void OnPointerDown(const Touch&) override { Object().SetActive(false); }
};

TEST_F(CanvasPointer, APressIsOverUiEvenIfItRemovesWhatItHit) {
    Screen::Set({2000, 960});
    Load(R"(<Ui name="Backdrop" anchor="top-stretch" size="0 200"><Image/></Ui>
            <Ui name="Label"><Text text="Lets taps through"/></Ui>)");
    Find("Backdrop").AddComponent<HideOnPress>();
    const Vec2 besideTheCanvas(10, 950);
    // The order matters. The first press passes through the label, the second hits the backdrop,
    // which hides itself but must still count as hit, and the third finds nothing at the same
    // place.
    for (const auto& [position, isOver] :
         {std::pair{Screen::Size() / 2.0f, false}, {besideTheCanvas, true}, {besideTheCanvas, false}}) {
        Input::QueuePress(position, 3);
        Input::QueueRelease(position, 3);
        test::Frames();
        EXPECT_EQ(EventSystem::Current()->IsPointerOverUi(), isOver);
        EXPECT_EQ(EventSystem::Current()->IsFingerOverUi(3), isOver);
        // Lets the finished touch pass before the next one starts with the same finger.
        test::Frames();
    }
}

TEST_F(CanvasPointer, SortingGroupsAndOverlaysDecideWhoGetsATap) {
    // Everything the test needs later is loaded at once, partly inactive. N comes before A and
    // Window in the tree, so only its own sorting order can place it on top.
    test::LoadScene(R"(
        <Ui name="Overlay" active="false">
          <Canvas sortingOrder="900" modal="true" needsEventSystem="false"/>
          <Ui name="O" anchor="top" size="100"><Button/></Ui>
        </Ui>
        <Ui name="Game">
          <Canvas/>
          <Ui name="N" size="100" active="false"><Canvas sortingOrder="1"/><Button/></Ui>
          <Ui template="ui/button" name="A" label="Below"/>
          <Ui name="Window"><CanvasGroup/><Ui template="ui/button" name="B" label="&lt;b>Above&lt;/b>"/></Ui>
        </Ui>)");
    Watch();
    const auto tapCentre = [this] {
        test::TapAt(Screen::Size() / 2.0f);
        return TakeClicks();
    };
    // The scene has no event system yet, so Game does not react. Overlay is declared not to need
    // one and works without it.
    EXPECT_EQ(tapCentre(), "");
    Find("Overlay").SetActive(true);
    test::Tap("O");
    EXPECT_EQ(TakeClicks(), "O");
    test::AddEventSystem();
    // With the event system present, the modal overlay still keeps taps from Game, even beside its
    // own button, and hides Game from the screen text.
    EXPECT_EQ(tapCentre(), "");
    EXPECT_EQ(test::ScreenText(), "O [tap]\n");

    Find("Overlay").SetActive(false);
    // B lies exactly over A, so only B is listed, with its markup removed.
    EXPECT_EQ(test::ScreenText(), "B \"Above\" [tap]\n");
    EXPECT_EQ(tapCentre(), "B");
    // A group that is not interactable still catches the tap, so it does not fall through to A.
    // Only clearing blocksInput, below, lets it pass.
    Find<CanvasGroup>("Window").interactable = false;
    EXPECT_FALSE(test::CanTap("Above"));
    EXPECT_EQ(tapCentre(), "");
    Find<CanvasGroup>("Window").blocksInput = false;
    Find<CanvasGroup>("Window").alpha = 0;
    EXPECT_FALSE(test::IsShown("Above"));
    EXPECT_EQ(tapCentre(), "A");
    Find("N").SetActive(true);
    EXPECT_EQ(tapCentre(), "N");
}

TEST_F(CanvasPointer, ADragScrollsTheViewOfItsDirectionInsteadOfClicking) {
    Load(R"(
        <Ui template="ui/scroll_view" name="List" size="1000 600" padding="0" spacing="0">
          <Ui template="ui/scroll_strip" name="Strip" size="0 200">
            <Repeat count="9"><Ui template="ui/button" name="S${i}"/></Repeat>
          </Ui>
          <Repeat count="30"><Ui template="ui/flat_button" name="R${i}"/></Repeat>
        </Ui>)");
    auto& list = Find<ScrollView>("List");
    auto& strip = Find<ScrollView>("Strip");
    EXPECT_FALSE(test::IsShown("R5"));
    // Taps the place where the clipped row would be; the empty record further down shows that it
    // did not react.
    test::TapAt(Find<UiRect>("R5").ScreenRect().Center());

    // Mostly sideways, so the strip inside takes the drag and the list around it stays at 1, its
    // top.
    test::Drag("S1", {-100, 10});
    EXPECT_GT(strip.NormalizedPosition(), 0);
    EXPECT_EQ(list.NormalizedPosition(), 1);

    // The same strip dragged upwards moves the list instead, which glides on after the release.
    test::Drag("Strip", {0, 150});
    const float released = list.NormalizedPosition();
    test::Frames(5);
    EXPECT_LT(list.NormalizedPosition(), released);
    // A tap on the gliding list only stops it; the button under the finger must not click.
    test::Tap("List");
    const float stopped = list.NormalizedPosition();
    test::Frames(5);
    EXPECT_EQ(list.NormalizedPosition(), stopped);
    EXPECT_EQ(TakeClicks(), "");

    // A wheel turn this large reaches the end, which brings the last of the thirty rows into view.
    test::TurnWheel("List", -100);
    test::Tap("R29");
    EXPECT_EQ(TakeClicks(), "R29");
    list.SetNormalizedPosition(1);
    EXPECT_TRUE(test::IsShown("R0"));
}

TEST_F(CanvasPointer, AWorldCanvasIsSeenAndTappedThroughTheMainCamera) {
    test::LoadScene(R"(
        <Object position="0 0 -10"><Camera main="true" fieldOfView="90"/></Object>
        <Ui position="0 5 0" scale="0.01" size="400 200">
          <Canvas space="World"/>
          <Ui template="ui/button" name="W" label="Sign"/>
        </Ui>)");
    test::AddEventSystem();
    Watch();
    // With a field of view of 90 degrees the camera sees 10 units up and down at distance 10. The
    // sign at height 5 is thus halfway between the centre and the top: 480 + 480 / 2 = 720.
    EXPECT_LT(glm::distance(test::ItemOnScreen("W").rect.Center(), Vec2(270, 720)), 0.1f);
    test::Tap("Sign");
    // One world unit covers 48 pixels here, so 40 pixels above the centre is about 83 canvas
    // units: still on the canvas, but past the button, and only the first tap counts.
    test::TapAt({270, 760});
    EXPECT_EQ(TakeClicks(), "W");
}

}  // namespace
}  // namespace sw
