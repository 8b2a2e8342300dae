/*
 * Applies a layer, or a removal of children or components, across an object's hierarchy. Removals
 * go through the deferred `GameUtil::SafeDestroy`, so the hierarchy stays whole while it is
 * walked.
 */
#include "game_framework/core/util/scene_object_extensions.h"

#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/core/util/game_util.h"

namespace sw::KVT {

void ISceneObjectExtensions::SetChildLayer(SceneObject& object, int layer) {
    object.layer = layer;
    for (const auto& child : object.Children()) SetChildLayer(*child, layer);
}

void ISceneObjectExtensions::DestroyAllChildren(SceneObject& object, const std::vector<Ref<SceneObject>>& exclude) {
    // Only direct children are compared with `exclude`; an excluded object further down does not
    // save the child above it.
    for (const auto& child : object.Children()) {
        if (std::ranges::find(exclude, child) == exclude.end()) GameUtil::SafeDestroy(child);
    }
}

void ISceneObjectExtensions::StripComponents(SceneObject& object, const std::vector<const Type*>& exclude) {
    for (const auto& component : object.GetComponentsInChildren<Component>(Inactive::Include)) {
        // A rectangle is part of its object's pose.
        if (component.As<UiRect>() || std::ranges::find(exclude, &component->GetType()) != exclude.end()) continue;
        // The joints are handed over before their body, and without asking `exclude`.
        if (component.As<RigidBody>()) {
            for (const auto& joint : component->Object().GetComponents<FixedJoint>()) GameUtil::SafeDestroy(joint);
        }
        GameUtil::SafeDestroy(component);
    }
}

}  // namespace sw::KVT
