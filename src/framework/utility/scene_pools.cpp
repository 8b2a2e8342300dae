/*
 * Checks the original that a pool copies and makes the copies. Both constructors report a missing
 * original as they run, and Copy then relies on `original` being set.
 */
#include "framework/utility/scene_pools.h"

#include "base/format.h"
#include "engine/assets/resources.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex {

PoolTemplate::PoolTemplate(Ref<SceneObject> object) : original(object) {
    if (!original) Exceptions::Throw(ArgumentError("The pool needs a template that is not absent."));
}

PoolTemplate::PoolTemplate(const std::string& resourcePath) : original(Resources::FindTemplate(resourcePath)) {
    if (original) return;
    Exceptions::Throw(
        ArgumentError(Format("Resource Load Exception. The resource under {0} can't be found!", resourcePath)));
}

Ref<SceneObject> PoolTemplate::Copy(Ref<SceneObject> parent, bool applyScale) const {
    const Ref<SceneObject> copy = original->Copy({}, [](SceneObject& object) {
        object.SetLocalPosition({});
        object.SetLocalEuler({});
    });
    if (parent) copy->SetParent(parent, Keep::World);
    // Comes after the parenting, since Keep::World may rewrite the local scale to hold the world
    // one. With a template scale of 2 under a parent scaled by 3, the copy ends at 2 locally and 6
    // in the world.
    if (applyScale) copy->SetLocalScale(original->LocalScale());
    return copy;
}

void PoolTemplate::ReportMissingComponent(const Type& type) const {
    Exceptions::Throw(ArgumentError(
        Format("The template '{0}' must carry a component of type {1}.", original->name, type.FullName())));
}

}  // namespace sw::Halvex
