#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw::KVT::ISceneObjectExtensions {

template <class T>
Ref<T> GetOrAddComponent(SceneObject& object) {
    const Ref<T> existing = object.GetComponent<T>();
    return existing ? existing : object.AddComponent<T>();
}

// These three also reach inactive objects, and destroy at the end of the frame.

/// Of the object and everything below it.
void SetChildLayer(SceneObject& object, int layer);
void DestroyAllChildren(SceneObject& object, const std::vector<Ref<SceneObject>>& exclude = {});
/// From the object and everything below it, except those of exactly the excluded classes. A rigid body takes the
/// joints of its object with it.
void StripComponents(SceneObject& object, const std::vector<const Type*>& exclude = {});

}  // namespace sw::KVT::ISceneObjectExtensions
