#include "framework/register_types.h"

#include "base/type_registry.h"

namespace sw::Halvex {

void RegisterTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
}

}  // namespace sw::Halvex
