#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/input/input.h"

namespace sw {

class Painter;

/// One thing on screen, as scripted play and tests see it.
struct ScreenItem {
    std::string name;
    /// Without markup; empty for what shows no text.
    std::string text;
    /// The visible part, in screen pixels.
    Rect rect;
    /// A tap on the centre of `rect` operates it, or the control that it is part of.
    bool tappable = false;
    /// Something else takes the pointer at its centre, such as the backdrop of a window above it.
    bool covered = false;
};

/// A layer of UI over the scene: a canvas or a document. An implementer also derives from `Tracked`, and takes part
/// once it is added to `UiRouter`. Positions are screen pixels with the origin at the bottom left.
class UiSurface {
public:
    virtual ~UiSurface() = default;

    /// Higher is painted later and asked first. Among equals, the surface added last is on top.
    virtual int SortingOrder() const = 0;

    /// Whether the surface takes a pointer there, which hides it from the surfaces below.
    virtual bool HitTest(Vec2 position) = 0;
    /// The surface that takes a press gets that finger's moves and its release, wherever they happen.
    virtual void OnPointerDown(const Touch& touch) = 0;
    virtual void OnPointerMove(const Touch& touch) = 0;
    /// With the phase `Cancelled` it must not count as a click.
    virtual void OnPointerUp(const Touch& touch) = 0;
    virtual void OnWheel(Vec2 /*position*/, Vec2 /*notches*/) {}

    /// Only while the surface has the keyboard.
    virtual void OnKeystroke(const Keystroke&) {}
    virtual void OnKeyboardLost() {}

    /// Called in every frame, with or without a window, so it must cost next to nothing when nothing changed.
    virtual void Layout() = 0;
    virtual void Paint(Painter& painter) = 0;
    /// Appends what is visible, in painting order. The router accounts for the surfaces above.
    virtual void ListItems(std::vector<ScreenItem>& items) = 0;
};

}  // namespace sw
