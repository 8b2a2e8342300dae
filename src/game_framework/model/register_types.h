#pragma once

#include "base/type.h"

namespace sw::KVT {

void RegisterModelTypes(TypeRegistry& registry);

// Each folder registers its own classes, so that no file includes every header of the model.
void RegisterEntityTypes(TypeRegistry& registry);
void RegisterCombatTypes(TypeRegistry& registry);
void RegisterEconomyTypes(TypeRegistry& registry);
void RegisterResourceTypes(TypeRegistry& registry);
void RegisterStatTypes(TypeRegistry& registry);
void RegisterWorldTypes(TypeRegistry& registry);
void RegisterGatewayTypes(TypeRegistry& registry);
void RegisterPurchasableTypes(TypeRegistry& registry);
void RegisterMissionTypes(TypeRegistry& registry);

}  // namespace sw::KVT
