/*
 * Suspends for game time, then rechecks the object before destroying it.
 */
#include "engine/scene/timed_destroy.h"

namespace sw {

Task<> DestroyAfter(Ref<SceneObject> object, double seconds) {
    co_await GameDelay(seconds);
    if (object) object->Destroy();
}

}  // namespace sw
