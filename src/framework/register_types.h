#pragma once

namespace sw {
class TypeRegistry;
}

namespace sw::Halvex {

/// Services that nothing else orders start in the order of registration, so register the modules above this one first.
void RegisterTypes(TypeRegistry& registry);

/// The part that any start needs: the facade's interfaces, their five services and the default remote handler.
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace sw::Halvex
