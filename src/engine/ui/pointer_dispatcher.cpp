#include "engine/ui/pointer_dispatcher.h"

#include "engine/input/ui_router.h"
#include "engine/scene/component.h"

namespace sw {
namespace {

// Takes its own copy, because a handler may end the gesture that holds the list.
void Send(std::vector<Ref<PointerHandler>> handlers, void (PointerHandler::*method)(const Touch&), const Touch& touch) {
    for (const Ref<PointerHandler>& handler : handlers) {
        if (handler) Guarded([&] { std::invoke(method, *handler, touch); }, "A pointer handler");
    }
}

}  // namespace

PointerDispatcher::Handlers PointerDispatcher::HandlersOf(const SceneObject& object) {
    Handlers handlers;
    for (const Ref<Component>& component : object.Components()) {
        if (const auto handler = component.As<PointerHandler>(); handler && component->IsActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

PointerDispatcher::Gesture* PointerDispatcher::Find(int fingerId) {
    const auto found = std::ranges::find(gestures, fingerId, &Gesture::fingerId);
    return found == gestures.end() ? nullptr : &*found;
}

void PointerDispatcher::Press(const Touch& touch, Ref<SceneObject> hit) {
    Gesture gesture{touch.fingerId};
    for (Ref<SceneObject> object = hit; object; object = object->Parent()) {
        Handlers handlers = HandlersOf(*object);
        const bool intercepts = std::ranges::any_of(handlers, [](const auto& each) { return each->InterceptsPress(); });
        if (handlers.empty() || (gesture.target && !intercepts)) continue;
        gesture.target = object;
        gesture.handlers = std::move(handlers);
    }
    // A second finger on the same control would make one press two clicks.
    if (!gesture.target || std::ranges::count(gestures, gesture.target, &Gesture::target) > 0) return;
    gestures.push_back(gesture);
    Send(gesture.handlers, &PointerHandler::OnPointerDown, touch);
}

void PointerDispatcher::Move(const Touch& touch, float pixelsPerUnit) {
    Gesture* gesture = Find(touch.fingerId);
    if (gesture && !gesture->hasLeftItsPlace && UiRouter::IsDrag(touch, pixelsPerUnit)) {
        gesture->hasLeftItsPlace = true;
        OfferDrag(touch, gesture->target);
        gesture = Find(touch.fingerId);
    }
    if (!gesture) return;
    const Ref<PointerHandler> dragger = gesture->dragger;
    Send(gesture->handlers, &PointerHandler::OnPointerMove, touch);
    if (dragger) dragger->OnDrag(touch);
}

void PointerDispatcher::OfferDrag(const Touch& touch, Ref<SceneObject> target) {
    for (Ref<SceneObject> object = target; object; object = object->Parent()) {
        for (const Ref<PointerHandler>& handler : HandlersOf(*object)) {
            if (!handler || !handler->BeginDrag(touch)) continue;
            Gesture* gesture = Find(touch.fingerId);
            if (!gesture) return;
            gesture->dragger = handler;
            if (object == target) return;
            Touch cancelled = touch;
            cancelled.phase = TouchPhase::Cancelled;
            return Send(std::exchange(gesture->handlers, {}), &PointerHandler::OnPointerUp, cancelled);
        }
    }
}

void PointerDispatcher::Release(const Touch& touch, Ref<SceneObject> hit) {
    Gesture* found = Find(touch.fingerId);
    if (!found) return;
    const Gesture gesture = std::move(*found);
    gestures.erase(gestures.begin() + (found - gestures.data()));

    const bool isClick =
        touch.phase == TouchPhase::Ended && !gesture.dragger && hit && gesture.target && hit->IsInside(*gesture.target);
    Send(gesture.handlers, &PointerHandler::OnPointerUp, touch);
    if (gesture.dragger) gesture.dragger->OnDragEnd(touch);
    if (isClick) Send(gesture.handlers, &PointerHandler::OnPointerClick, touch);
}

void PointerDispatcher::Wheel(Vec2 notches, Ref<SceneObject> hit) {
    for (Ref<SceneObject> object = hit; object; object = object->Parent()) {
        for (const Ref<PointerHandler>& handler : HandlersOf(*object)) {
            if (handler && handler->OnWheel(notches)) return;
        }
    }
}

}  // namespace sw
