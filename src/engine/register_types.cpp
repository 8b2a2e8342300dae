#include "engine/register_types.h"

#include "base/type_registry.h"
#include "engine/render/render_types.h"
#include "engine/scene/component.h"

namespace sw {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<SceneObject, Component>();
    RegisterRenderTypes(registry);
}

}  // namespace sw
