/*
 * Checks input without a window: queued presses, moves and releases are turned into states frame
 * by frame, a text field is edited by keys, and a scroller is flung. `Input` keeps its queue and
 * touches between calls, so each input test ends with all fingers lifted. The text and scroller
 * tests work on objects of their own.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "engine/input/scroller.h"
#include "engine/input/text_edit.h"

namespace sw {
namespace {

/// One letter a frame: down, held, up or nothing.
std::string ButtonStates(int frames) {
    std::string states;
    for (int i = 0; i < frames; ++i) {
        // Takes from the queue what belongs to one frame; the questions after it are about that
        // frame.
        Input::BeginFrame();
        states += Input::MouseDown() ? 'D' : Input::MouseHeld() ? 'H' : Input::MouseUp() ? 'U' : '-';
    }
    return states;
}

TEST(Input, PressesWithinOneFrameAreEachOneTap) {
    // All six events are queued before the first frame, yet each gets a frame of its own. Merged
    // into one, a quick tap would go unseen.
    for (int finger : {0, 0, 7}) {
        Input::QueuePress({10, 20}, finger);
        Input::QueueRelease({10, 20}, finger);
    }
    EXPECT_EQ(ButtonStates(7), "DUDUDU-");
}

TEST(Input, APressKeepsItsPositionAndTheFirstFingerIsTheMouse) {
    Input::QueuePress({1, 1}, 4);
    Input::QueuePress({50, 50}, 5);
    Input::QueueMove({2, 3}, 4);
    Input::QueueMove({4, 6}, 4);
    Input::QueueRelease({60, 60}, 5);
    EXPECT_EQ(ButtonStates(1), "D");
    // The moves already queued wait for the next frame, so a press is seen where it happened.
    EXPECT_EQ(Input::MousePosition(), Vec2(1, 1));

    EXPECT_EQ(ButtonStates(1), "H");
    EXPECT_EQ(Input::MousePosition(), Vec2(4, 6));
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    // Both moves fall into one frame and add up: (4, 6) - (1, 1).
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(3, 5));
    EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Ended);

    Input::QueueCancel();
    // A cancelled touch looks like a release to the mouse.
    EXPECT_EQ(ButtonStates(2), "U-");
}

TEST(TextEdit, EditsWholeCharacters) {
    TextEdit edit;
    edit.characterLimit = 4;
    // The line break is dropped, and the limit counts characters, not bytes, so four remain and
    // "yz" is cut off.
    Input::SetClipboardText("é\n€😀xyz");
    edit.Apply({Key::Paste, {}});
    EXPECT_EQ(edit.Text(), "é€😀x");
    // From the end, Left steps over x and Backspace removes the emoji; Home and Delete remove the
    // é, and the last Backspace, at the start, does nothing. That leaves "€x".
    for (Key key : {Key::Left, Key::Backspace, Key::Home, Key::Delete, Key::Backspace}) edit.Apply({key, {}});
    edit.Apply({Key::None, "ü"});
    EXPECT_EQ(edit.Text(), "ü€x");
    EXPECT_EQ(edit.Caret(), 1);
    edit.SetCaret(2);
    edit.Apply({Key::Backspace, {}});
    EXPECT_EQ(edit.Text(), "üx");
}

TEST(TextEdit, FiltersWhatIsTyped) {
    for (const auto& [filter, expected] : {std::pair{TextFilter::Integer, "-1234"},
                                           {TextFilter::Decimal, "-12.34"},
                                           {TextFilter::Alphanumeric, "1a234"}}) {
        TextEdit edit;
        edit.filter = filter;
        // A minus counts only at the front and a point only once; the alphanumeric filter drops é
        // as well.
        edit.Apply({Key::None, "-1a-2.3 .é4"});
        EXPECT_EQ(edit.Text(), expected);
    }
}

// Drags for ten frames, may hold still so that the speed dies away, then lets go and waits five
// seconds.
float Fling(Scroller& scroller, float perFrame, int framesHeldStill) {
    constexpr float frame = 1.0f / 60;
    scroller.BeginDrag();
    for (int i = 0; i < 10 + framesHeldStill; ++i) {
        if (i < 10) scroller.DragBy(perFrame);
        scroller.Step(frame);
    }
    scroller.EndDrag();
    for (int i = 0; i < 300; ++i) scroller.Step(frame);
    EXPECT_TRUE(scroller.IsAtRest());
    return scroller.Offset();
}

TEST(Scroller, CoastsAfterAFlingAndComesToRestWithinItsRange) {
    Scroller scroller;
    scroller.SetExtents(500, 2500);
    // Held still before the release, it stays where it was dragged: 10 * 10 = 100.
    EXPECT_NEAR(Fling(scroller, 10, 30), 100, 0.1);
    EXPECT_GT(Fling(scroller, 10, 0), 350);
    // The range ends at 2500 - 500 = 2000, and the scroller must rest exactly there however hard
    // it is flung.
    EXPECT_EQ(Fling(scroller, 100, 0), 2000);
    scroller.SetExtents(500, 800);
    // Shrinking the content pulls the offset in at once, to 800 - 500 = 300.
    EXPECT_EQ(scroller.Offset(), 300);
    EXPECT_EQ(Fling(scroller, -100, 0), 0);
}

}  // namespace
}  // namespace sw
