#include "app/wiring.h"

#include "base/type_registry.h"
#include "game_framework/core/register_types.h"
#include "rewards/core/register_types.h"

namespace sw {

void RegisterAllTypes(TypeRegistry& registry) {
    KVT::RegisterCoreTypes(registry);
    TindraWeb3SDK::RegisterCoreTypes(registry);
}

void ConnectModules() {
    // The modules' start hooks.
}

}  // namespace sw
