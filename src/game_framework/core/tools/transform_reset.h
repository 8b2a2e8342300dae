#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace sw::KVT {

/// An object's parent and local pose at some moment.
struct SavedTransform {
    void Restore() const;
    /// Along an eased arc.
    void AnimatedRestore(std::function<void()> callback, float time = 1, float height = 12) const;

    Ref<SceneObject> transform;
    Ref<SceneObject> parent;
    Vec3 position;
    Quat rotation;
};

/// Puts its object back where it was at the start. Before then, it already is there.
class SimpleTransformReset : public Component {
public:
    static void Describe(TypeBuilder<SimpleTransformReset>& type);

    static void ResetAllTransforms();

    void SaveTransform();
    void ResetTransform();
    void ResetTransformAnimated(std::function<void()> callback = {});

    static inline std::vector<Ref<SimpleTransformReset>> objects;

    SavedTransform save;

protected:
    void OnCreated() override { objects.push_back(this); }
    void OnStarted() override { SaveTransform(); }
    void OnDestroyed() override { std::erase(objects, this); }
};

}  // namespace sw::KVT
