/*
 * Saves an object's parent and local pose, and later puts them back, at once or along an animated
 * arc. The components keep themselves in a shared list, through which one call resets them all.
 */
#include "game_framework/core/tools/transform_reset.h"

#include "game_framework/core/timing/simple_animation.h"

namespace sw::KVT {

void SavedTransform::Restore() const {
    // The parent goes first, because the saved position and rotation are local to it.
    transform->SetParent(parent);
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
}

void SavedTransform::AnimatedRestore(std::function<void()> callback, float time, float height) const {
    transform->SetParent(parent);
    SimpleAnimation::AnimateLocalPositionRotationHeightCurve(time, transform, position, rotation, height,
                                                             std::move(callback), TimeStep::SMOOTH);
}

void SimpleTransformReset::Describe(TypeBuilder<SimpleTransformReset>& type) {
    type.Base<Component>();
    type.Action("SaveTransform", &SimpleTransformReset::SaveTransform);
    type.Action("ResetTransform", &SimpleTransformReset::ResetTransform);
    type.Action("ResetTransformAnimated", +[](SimpleTransformReset& self) { self.ResetTransformAnimated(); });
}

void SimpleTransformReset::ResetAllTransforms() {
    // Loops over a copy, so a change to the shared list during a reset cannot invalidate the
    // iteration.
    for (const auto& each : std::vector(objects)) {
        if (each) each->ResetTransform();
    }
}

void SimpleTransformReset::SaveTransform() {
    save = {&Object(), Object().Parent(), Object().LocalPosition(), Object().LocalRotation()};
}

void SimpleTransformReset::ResetTransform() {
    if (save.transform) save.Restore();
}

void SimpleTransformReset::ResetTransformAnimated(std::function<void()> callback) {
    // With nothing saved yet, the present place becomes the target, so the callback is still
    // passed on.
    if (!save.transform) SaveTransform();
    save.AnimatedRestore(std::move(callback));
}

}  // namespace sw::KVT
