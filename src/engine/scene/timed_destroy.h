#pragma once

#include "base/task.h"
#include "engine/scene/scene_object.h"

namespace sw {

/// Destroys the object after `seconds` of game time, unless it is gone by then. The task may be dropped.
Task<> DestroyAfter(Ref<SceneObject> object, double seconds);

}  // namespace sw
