#pragma once

#include <vector>

#include "engine/animation/animator.h"

namespace sw::KVT {

/// Lets a clip's events switch or destroy an object.
class AnimCallbacks : public Component {
public:
    static void Describe(TypeBuilder<AnimCallbacks>& type);

    void EnableObject() { referenceObject->SetActive(true); }
    void DisableObject() { referenceObject->SetActive(false); }
    void DestroyObject() { referenceObject->Destroy(); }

    /// Unless set, its own.
    Ref<SceneObject> referenceObject;
    /// The one on its own object.
    Ref<Animator> animator;

protected:
    void OnCreated() override;
};

/// Shows one of its items, chosen anew each time it is enabled.
class ActivateRandomItem : public Component {
public:
    static void Describe(TypeBuilder<ActivateRandomItem>& type);

    std::vector<Ref<SceneObject>> items;

protected:
    void OnEnabled() override;
};

}  // namespace sw::KVT
