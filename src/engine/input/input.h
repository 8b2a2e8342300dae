#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "base/enum.h"
#include "base/geometry.h"

namespace sw {

/// `Copy` and `Paste` stand for the platform's shortcuts.
enum class Key { None, Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, Copy, Paste };
SW_DESCRIBE_ENUM(Key, None, Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, Copy, Paste)

/// A key, or typed text with `Key::None`.
struct Keystroke {
    Key key = Key::None;
    std::string text;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    /// Since the previous frame.
    Vec2 delta;
    Vec2 pressPosition;
    /// The positions that the moves of this frame went through, in order, ending at `position`. Of a long way, the
    /// first ones and the last.
    std::array<Vec2, 8> path{};
    int pathLength = 0;

    std::span<const Vec2> Path() const { return {path.data(), static_cast<std::size_t>(pathLength)}; }

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

/// What the player does in this frame. Positions are screen pixels with the origin at the bottom left.
///
/// The mouse and the fingers are one thing: a held mouse button is a touch, and the first finger down moves the mouse
/// and holds its button. A touch changes phase at most once a frame and later events wait in the queue, so every press
/// is seen as down in one frame and as up in a later one, however short it was.
class Input {
public:
    static bool MouseDown();
    static bool MouseHeld();
    static bool MouseUp();
    static Vec2 MousePosition();
    /// In notches; y is positive away from the user.
    static Vec2 Wheel();

    /// Oldest first. A lifted touch is listed for one more frame.
    static std::span<const Touch> Touches();

    static bool KeyDown(Key key);
    /// Keys and typed text, in the order they came.
    static std::span<const Keystroke> Keystrokes();

    static std::string ClipboardText();
    static void SetClipboardText(const std::string& text);
    /// Without a backend the clipboard is private to the process.
    static void SetClipboardBackend(std::unique_ptr<ClipboardBackend> backend);

    // The feeding side, for the window, tests and scripted play. The mouse is finger 0.
    static void QueuePress(Vec2 position, int fingerId = 0);
    /// Of a finger that is not down, this is the hovering mouse.
    static void QueueMove(Vec2 position, int fingerId = 0);
    static void QueueRelease(Vec2 position, int fingerId = 0);
    /// Lifts every finger without a click, as when the window loses focus.
    static void QueueCancel();
    static void QueueWheel(Vec2 notches);
    static void QueueKey(Key key);
    static void QueueText(std::string text);
    static bool HasQueuedEvents();

    /// Takes this frame's events from the queue. The frame loop calls it first, then `UiRouter::RouteInput`.
    static void BeginFrame();
};

}  // namespace sw
