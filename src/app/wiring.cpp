#include "app/wiring.h"

#include "base/type_registry.h"
#include "rewards/core/register_types.h"

namespace sw {

void RegisterAllTypes(TypeRegistry& registry) {
    TindraWeb3SDK::RegisterCoreTypes(registry);
}

void ConnectModules() {
    // The modules' start hooks.
}

}  // namespace sw
