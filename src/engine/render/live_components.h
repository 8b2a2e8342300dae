#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace sw {

/// The enabled components of active objects that are a `T`, in document order. The list is made again only after the
/// hierarchy has changed, and is good until then.
template <class T>
const std::vector<Ref<T>>& LiveComponents() {
    static std::vector<Ref<T>> live;
    static std::optional<std::uint64_t> version;
    if (std::exchange(version, SceneObject::HierarchyVersion()) != SceneObject::HierarchyVersion()) {
        live = Scenes::FindComponents<T>();
        std::erase_if(live, [](const Ref<T>& each) { return !each.template As<Component>()->IsActiveAndEnabled(); });
    }
    return live;
}

}  // namespace sw
