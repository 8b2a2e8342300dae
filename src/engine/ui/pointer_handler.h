#pragma once

#include "engine/input/input.h"

namespace sw {

/// For components on a canvas that react to the pointer. A press goes to the handlers of the nearest object that has
/// any, from the one under the pointer upwards, and stays with them until it ends. The object's rectangle takes the
/// pointer even without a graphic.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const Touch&) {}
    /// While pressed, wherever the pointer is.
    virtual void OnPointerMove(const Touch&) {}
    /// Follows every `OnPointerDown`, even if the object is no longer active. The phase is `Cancelled` when the press
    /// was taken away.
    virtual void OnPointerUp(const Touch&) {}
    /// After `OnPointerUp`, when the press ended over the same object and was no drag.
    virtual void OnPointerClick(const Touch&) {}

    /// Asked once, from the pressed object upwards, when the pointer has left the place of its press. The first that
    /// agrees takes the press over: it gets `OnDrag` until `OnDragEnd`, and the handlers below it are cancelled.
    virtual bool BeginDrag(const Touch&) { return false; }
    virtual void OnDrag(const Touch&) {}
    virtual void OnDragEnd(const Touch&) {}

    /// Whether it takes a press away from the objects inside it.
    virtual bool InterceptsPress() const { return false; }
    /// Returns whether it used the wheel; otherwise the objects above are asked.
    virtual bool OnWheel(Vec2 /*notches*/) { return false; }
};

}  // namespace sw
