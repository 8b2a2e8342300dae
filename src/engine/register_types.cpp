#include "engine/register_types.h"

#include "base/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/render_types.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace sw {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<SceneObject, Component>();
    RegisterCanvasTypes(registry);
    RegisterRenderTypes(registry);
    registry.Add<Animator, AnimatorController, AnimationClip>();
}

}  // namespace sw
