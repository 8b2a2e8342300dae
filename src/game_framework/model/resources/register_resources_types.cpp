/*
 * Adds the resource classes to the type registry in groups: data, spawners, displays, and the
 * points where resources are collected, deposited or converted. Template bases are added as
 * concrete instantiations beside the classes built on them.
 */
#include "base/type_registry.h"
#include "game_framework/model/combat/pickup.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/register_types.h"
#include "game_framework/model/resources/enemy_spawner.h"
#include "game_framework/model/resources/resource_display.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/resources/resource_points.h"
#include "game_framework/model/resources/resource_spawner.h"
#include "game_framework/model/resources/resource_spawner_interaction.h"

namespace sw::KVT {

void RegisterResourceTypes(TypeRegistry& registry) {
    registry.Add<Resource, ResourceDatabase, EntityResourceInventory>();
    // The base is the one that EnemySpawner names in its Describe, and it is listed ahead of it.
    registry.Add<BaseSpawnController<BaseEnemyCharacter>, EnemySpawner>();
    registry
        .Add<ResourceSpawnInfo, ResourceSpawnInfoPoint, ResourceSpawnInfoRaycastCircle, ResourceSpawnInfoRaycastSphere,
             ResourceSpawnInfoSpots, ResourceSpawnInfoReference, ResourceSpawnerMetaData>();
    // Instantiated for Pickup, the spawn controller is a type of its own, unrelated to the one for
    // enemies above, so it needs its own entry.
    registry.Add<BaseSpawnController<Pickup>, BaseResourceSpawner, ResourceSpawner, ResourceSpawnerParenter,
                 ResourceSpawnerDeparentStacker, Components::ResourceSpawnerInteraction>();
    registry.Add<ResourceDisplay, ResourceInventoryDisplay, UIResourceInventoryDisplayItem,
                 UIResourceInventoryDisplayCountdownItem, UIResourceInventoryDisplay>();
    // Another argument list would name a different class, so all five arguments count here and in
    // the two groups below.
    registry.Add<
        BaseCollectionPoint<Resource, ResourceReference, ResourceQuantity, EntityResourceInventory, ResourceDisplay>,
        ResourceCollectionPoint>();
    registry
        .Add<BaseDepositPoint<Resource, ResourceReference, ResourceQuantity, EntityResourceInventory, ResourceDisplay>,
             ResourceDepositPoint>();
    registry.Add<
        BaseConversionPoint<Resource, ResourceReference, ResourceQuantity, EntityResourceInventory, ResourceDisplay>,
        ResourceSalePointRewardCurrency>();
}

}  // namespace sw::KVT
