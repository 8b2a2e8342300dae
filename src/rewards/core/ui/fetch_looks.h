#pragma once

#include "engine/scene/scene_object.h"

namespace sw::TindraWeb3SDK {

enum class FetchState { Loading, Ready, Empty, Failed };

/// The objects that stand for a window's data in each state. Any may be absent, and one may serve several states.
struct FetchLooks {
    static void Describe(TypeBuilder<FetchLooks>& type);

    /// Hides the others.
    void Show(FetchState state) const;

    Ref<SceneObject> loading;
    Ref<SceneObject> ready;
    Ref<SceneObject> empty;
    Ref<SceneObject> failed;
};

}  // namespace sw::TindraWeb3SDK
