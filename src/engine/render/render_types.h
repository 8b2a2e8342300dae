#pragma once

namespace sw {

class TypeRegistry;

/// Also teaches `Resources` to load sprites, textures and the meshes that are named after a shape.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace sw
