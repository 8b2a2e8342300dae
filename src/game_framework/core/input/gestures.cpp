#include "game_framework/core/input/gestures.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "game_framework/core/util/game_util.h"

namespace sw::KVT {
namespace {

constexpr float maxDragDistance = 100;

bool PressBeganOutsideUi() {
    return Input::MouseDown() && !GameUtil::IsPointerOverUIElement();
}

}  // namespace

void SwipeGesture::Describe(TypeBuilder<SwipeGesture>& type) {
    type.Base<Component>();
    type.Field("swipeType", &SwipeGesture::swipeType);
    type.Field("swipeThreshhold", &SwipeGesture::swipeThreshhold);
}

void SwipeGesture::OnFrame() {
    if (PressBeganOutsideUi()) {
        mouseDown = true;
        mouseDownPos = Input::MousePosition();
    }
    if (Input::MouseUp()) mouseDown = false;
    if (!mouseDown) return;

    const Vec2 crossed = (Input::MousePosition() - mouseDownPos) / Screen::Size();
    const float delta = swipeType == Swipe::HORIZONTAL ? crossed.x : crossed.y;
    const bool passedThreshold = std::abs(delta) > swipeThreshhold;
    OnSwipeFrame(delta, passedThreshold);
    if (passedThreshold) mouseDown = false;
}

void DeltaSwipeManager::OnSwipeFrame(float delta, bool) {
    if (onSwipe) onSwipe(delta == 0 ? 0 : std::clamp(delta / swipeThreshhold, -1.0f, 1.0f));
}

void SimpleSwipeManager::OnSwipeFrame(float delta, bool passedThreshold) {
    if (passedThreshold && onSwipe) onSwipe(delta);
}

void SimpleRaycastDragger::Describe(TypeBuilder<SimpleRaycastDragger>& type) {
    type.Base<Component>();
    type.Field("raycastMask", &SimpleRaycastDragger::raycastMask);
    type.Field("moveThisTransform", &SimpleRaycastDragger::moveThisTransform);
    type.Field("positionOffset", &SimpleRaycastDragger::positionOffset);
}

void SimpleRaycastDragger::OnFrame() {
    if (!mouseDown && PressBeganOutsideUi()) {
        mouseDown = true;
        if (onDragBegin) onDragBegin();
    }
    if (!mouseDown) return;
    if (Input::MouseUp()) {
        mouseDown = false;
        if (onDragFinish) onDragFinish();
        return;
    }

    const Ray ray = CameraUtility::MainCamera()->ScreenPointToRay(Input::MousePosition());
    if (const auto hit = Physics::Raycast(ray, maxDragDistance, raycastMask)) {
        if (onDrag) onDrag(hit->point);
        if (moveThisTransform) Object().SetPosition(hit->point + positionOffset);
    }
}

}  // namespace sw::KVT
