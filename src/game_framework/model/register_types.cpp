/*
 * Registers the model's types by running one registration function per area, in a fixed order,
 * against the same registry.
 */
#include "game_framework/model/register_types.h"

namespace sw::KVT {

void RegisterModelTypes(TypeRegistry& registry) {
    RegisterEntityTypes(registry);
    RegisterCombatTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterResourceTypes(registry);
    RegisterStatTypes(registry);
    RegisterWorldTypes(registry);
    RegisterGatewayTypes(registry);
    RegisterPurchasableTypes(registry);
    RegisterMissionTypes(registry);
}

}  // namespace sw::KVT
