#pragma once

// The one place that knows every module.
namespace sw {

class TypeRegistry;

/// In a fixed order, which is also the order in which services and sections are discovered.
void RegisterAllTypes(TypeRegistry& registry);
/// Hooks the modules into the engine's start, before the first scene loads.
void ConnectModules();

}  // namespace sw
