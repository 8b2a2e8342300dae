/*
 * Turns queued raw events into the touches, mouse, wheel and keystrokes of one frame. The `Queue`
 * methods only append; `BeginFrame` ages the touches of the last frame, then applies events until
 * one has to wait. The other queries read the resulting `InputState`, which stays the same until
 * the next `BeginFrame`. The mouse has no button state of its own: it is read from the primary
 * finger's touch.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

namespace sw {
namespace {

// `value` is a position for a press, move or release, and notches for the wheel. The other kinds
// leave it at zero.
struct RawEvent {
    enum class Kind { Press, Move, Release, Cancel, Wheel, Keystroke };

    Kind kind;
    Vec2 value{};
    int fingerId = 0;
    Keystroke keystroke{};
};

class LocalClipboard final : public ClipboardBackend {
public:
    std::string Text() const override { return content; }
    void SetText(const std::string& text) override { content = text; }

private:
    std::string content;
};

struct InputState {
    void StartFrame() {
        // This must precede the erasing, which makes `Primary` return null. `primaryFinger` would
        // then keep the id of a finger that is gone, and no other finger could take over the
        // mouse.
        if (const Touch* primary = Primary(); primary && primary->IsLifted()) primaryFinger.reset();
        std::erase_if(touches, [](const Touch& touch) { return touch.IsLifted(); });
        // `Began` and `Moved` last one frame. Leaving `Began` also lets the moves and the release
        // that waited behind the press go through.
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {};
            touch.pathLength = 0;
        }
        keystrokes.clear();
        wheel = {};
    }

    /// False when the event must wait for the next frame.
    bool Apply(RawEvent& event) {
        using enum RawEvent::Kind;
        switch (event.kind) {
            case Press: return ApplyPress(event);
            case Move: return ApplyMotion(event, TouchPhase::Moved);
            case Release: return ApplyMotion(event, TouchPhase::Ended);
            case Cancel: return ApplyCancel();
            case Wheel: wheel += event.value; break;
            // The text can be moved out because the event is accepted, and so leaves the queue
            // right after.
            case Keystroke: keystrokes.push_back(std::move(event.keystroke)); break;
        }
        return true;
    }

    bool ApplyPress(const RawEvent& event) {
        // A second press of a held finger is dropped, as true means that the event is used up. If
        // the finger was lifted in this frame, the press waits until `StartFrame` has removed the
        // old touch.
        if (const Touch* touch = Find(event.fingerId)) return !touch->IsLifted();
        // Another finger waits for the lifted one to go, or the mouse button would miss its press.
        if (const Touch* primary = Primary(); primary && primary->IsLifted()) return false;
        touches.push_back({event.fingerId, TouchPhase::Began, event.value, {}, event.value});
        // The first finger drives the mouse until it lifts. Those that land meanwhile are touches
        // only.
        if (!primaryFinger) primaryFinger = event.fingerId;
        if (primaryFinger == event.fingerId) mousePosition = event.value;
        return true;
    }

    bool ApplyMotion(const RawEvent& event, TouchPhase phase) {
        Touch* touch = Find(event.fingerId);
        if (!touch) {
            // A finger that is not down moves the mouse only while no other finger holds it.
            if (!primaryFinger) mousePosition = event.value;
            return true;
        }
        // A new press has to be seen for a whole frame, so even a move waits. So does anything for
        // a finger that is already lifted.
        if (touch->phase == TouchPhase::Began || touch->IsLifted()) return false;
        // A move to the same place leaves the touch `Stationary`, but a release there must still
        // end it.
        if (phase == TouchPhase::Moved && event.value == touch->position) return true;
        // Several moves can fall into one frame, followed by the release, so their distances add
        // up.
        touch->delta += event.value - touch->position;
        touch->position = event.value;
        const int last = static_cast<int>(touch->path.size()) - 1;
        // Once the path is full, the last slot is overwritten. Of ten positions, the first seven
        // stay in slots 0 to 6, and slot 7 ends with the tenth.
        touch->path[std::min(touch->pathLength, last)] = event.value;
        touch->pathLength = std::min(touch->pathLength + 1, last + 1);
        touch->phase = phase;
        if (primaryFinger == event.fingerId) mousePosition = event.value;
        return true;
    }

    bool ApplyCancel() {
        // One touch that has just begun holds back the whole cancel, so that its press is seen
        // before it is lifted.
        if (std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0) return false;
        for (Touch& touch : touches) {
            if (!touch.IsLifted()) touch.phase = TouchPhase::Cancelled;
        }
        return true;
    }

    // The pointer is good only until `touches` gains or loses an element.
    Touch* Find(int fingerId) {
        const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
        return found == touches.end() ? nullptr : &*found;
    }

    Touch* Primary() { return primaryFinger ? Find(*primaryFinger) : nullptr; }

    std::deque<RawEvent> queue;
    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;
    std::optional<int> primaryFinger;
    Vec2 mousePosition;
    Vec2 wheel;
    std::unique_ptr<ClipboardBackend> clipboard = std::make_unique<LocalClipboard>();
};

// Built on first use, so it does not depend on the order in which other files' statics are
// initialised.
InputState& State() {
    static InputState state;
    return state;
}

}  // namespace

bool Input::MouseDown() {
    const Touch* touch = State().Primary();
    return touch && touch->phase == TouchPhase::Began;
}

bool Input::MouseHeld() {
    const Touch* touch = State().Primary();
    return touch && !touch->IsLifted();
}

bool Input::MouseUp() {
    const Touch* touch = State().Primary();
    // Also true for a cancelled touch, since `IsLifted` covers both ways to end.
    return touch && touch->IsLifted();
}

Vec2 Input::MousePosition() {
    return State().mousePosition;
}

Vec2 Input::Wheel() {
    return State().wheel;
}

std::span<const Touch> Input::Touches() {
    // The span looks into the live list, so it must not be kept past the next `BeginFrame`.
    return State().touches;
}

bool Input::KeyDown(Key key) {
    return std::ranges::count(State().keystrokes, key, &Keystroke::key) > 0;
}

std::span<const Keystroke> Input::Keystrokes() {
    return State().keystrokes;
}

std::string Input::ClipboardText() {
    return State().clipboard->Text();
}

void Input::SetClipboardText(const std::string& text) {
    State().clipboard->SetText(text);
}

void Input::SetClipboardBackend(std::unique_ptr<ClipboardBackend> backend) {
    // Null brings back a private clipboard, which starts empty.
    if (!backend) backend = std::make_unique<LocalClipboard>();
    State().clipboard = std::move(backend);
}

void Input::QueuePress(Vec2 position, int fingerId) {
    State().queue.push_back({RawEvent::Kind::Press, position, fingerId});
}

void Input::QueueMove(Vec2 position, int fingerId) {
    State().queue.push_back({RawEvent::Kind::Move, position, fingerId});
}

void Input::QueueRelease(Vec2 position, int fingerId) {
    State().queue.push_back({RawEvent::Kind::Release, position, fingerId});
}

void Input::QueueCancel() {
    State().queue.push_back({RawEvent::Kind::Cancel});
}

void Input::QueueWheel(Vec2 notches) {
    State().queue.push_back({RawEvent::Kind::Wheel, notches});
}

void Input::QueueKey(Key key) {
    State().queue.push_back({.kind = RawEvent::Kind::Keystroke, .keystroke = {key, {}}});
}

void Input::QueueText(std::string text) {
    State().queue.push_back({.kind = RawEvent::Kind::Keystroke, .keystroke = {Key::None, std::move(text)}});
}

bool Input::HasQueuedEvents() {
    return !State().queue.empty();
}

// The loop stops at the first refused event, and all those behind it wait too, which keeps their
// order. A press, release and press of one finger queued together show as `Began`, `Ended` and
// `Began` in three successive frames.
void Input::BeginFrame() {
    InputState& state = State();
    state.StartFrame();
    while (!state.queue.empty() && state.Apply(state.queue.front())) state.queue.pop_front();
}

}  // namespace sw
