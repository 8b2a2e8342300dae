#pragma once

namespace sw {

class TypeRegistry;

/// The engine's components, assets and resource loaders. `Engine::Start` calls it.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace sw
