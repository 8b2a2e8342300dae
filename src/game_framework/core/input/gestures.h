#pragma once

#include <functional>

#include "base/enum.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"

namespace sw::KVT {

// A press that begins over the UI starts none of these gestures.

enum class Swipe { VERTICAL = 0, HORIZONTAL = 1 };
SW_DESCRIBE_ENUM(Swipe, VERTICAL, HORIZONTAL)

/// What the two swipe components share. A swipe ends when the finger lifts or passes the threshold.
class SwipeGesture : public Component {
public:
    static void Describe(TypeBuilder<SwipeGesture>& type);

    bool IsSwiping() const { return mouseDown; }

    /// Positive is to the right, or up.
    std::function<void(float)> onSwipe;
    Swipe swipeType = Swipe::HORIZONTAL;
    /// A share of the screen's width or height.
    float swipeThreshhold = 0.05f;

protected:
    /// Called in every frame of a swipe, with the share of the screen that the finger has crossed.
    virtual void OnSwipeFrame(float delta, bool passedThreshold) = 0;

private:
    void OnFrame() override;

    bool mouseDown = false;
    Vec2 mouseDownPos;
};

/// Reports in every frame how much of the threshold the finger has covered, from -1 to 1.
class DeltaSwipeManager : public SwipeGesture {
protected:
    void OnSwipeFrame(float delta, bool passedThreshold) override;
};

/// Reports the share of the screen crossed, once, when it passes the threshold.
class SimpleSwipeManager : public SwipeGesture {
protected:
    void OnSwipeFrame(float delta, bool passedThreshold) override;
};

/// Drags along whatever surface the main camera sees under the finger.
class SimpleRaycastDragger : public Component {
public:
    static void Describe(TypeBuilder<SimpleRaycastDragger>& type);

    bool IsDragging() const { return mouseDown; }

    std::function<void()> onDragBegin;
    /// Not called in a frame in which there is no surface under the finger.
    std::function<void(Vec3 point)> onDrag;
    std::function<void()> onDragFinish;
    LayerMask raycastMask;
    bool moveThisTransform = false;
    Vec3 positionOffset;

private:
    void OnFrame() override;

    bool mouseDown = false;
};

}  // namespace sw::KVT
