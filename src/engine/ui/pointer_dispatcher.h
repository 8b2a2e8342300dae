#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/ui/pointer_handler.h"

namespace sw {

class SceneObject;

/// Turns one canvas's presses into calls of `PointerHandler`s. `hit` is the object under the pointer, if any.
class PointerDispatcher {
public:
    void Press(const Touch& touch, Ref<SceneObject> hit);
    void Move(const Touch& touch, float pixelsPerUnit);
    void Release(const Touch& touch, Ref<SceneObject> hit);
    static void Wheel(Vec2 notches, Ref<SceneObject> hit);

private:
    using Handlers = std::vector<Ref<PointerHandler>>;

    struct Gesture {
        int fingerId = 0;
        Ref<SceneObject> target;
        Handlers handlers;
        Ref<PointerHandler> dragger;
        bool hasLeftItsPlace = false;
    };

    static Handlers HandlersOf(const SceneObject& object);
    Gesture* Find(int fingerId);
    void OfferDrag(const Touch& touch, Ref<SceneObject> target);

    std::vector<Gesture> gestures;
};

}  // namespace sw
