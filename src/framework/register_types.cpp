/*
 * Registers the service types first and the core types after them, in one call.
 */
#include "framework/register_types.h"

#include "base/type_registry.h"
#include "framework/services/register_services.h"

namespace sw::Halvex {

void RegisterTypes(TypeRegistry& registry) {
    RegisterServiceTypes(registry);
    RegisterCoreTypes(registry);
}

}  // namespace sw::Halvex
