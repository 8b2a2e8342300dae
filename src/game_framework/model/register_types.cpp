#include "game_framework/model/register_types.h"

#include "base/type_registry.h"
#include "game_framework/model/economy/transfer_animation.h"
#include "game_framework/model/economy/ui_currency_display.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/world/fx_manager.h"
#include "game_framework/model/world/pool_manager.h"

namespace sw::KVT {

void RegisterModelTypes(TypeRegistry& registry) {
    registry.Add<Entity, EntityModule, BaseHealthEntity, Damageable, BaseCharacter, BasePlayerCharacter>();
    registry.Add<Currency, CurrencyDatabase, EntityCurrencyInventory, UICurrencyDisplay, TransferAnimation>();
    registry.Add<Resource, ResourceDatabase, EntityResourceInventory>();
    registry.Add<Stat, StatDatabase>();
    registry.Add<BaseFXManager, PoolManager, ParticlePoolRelease, VisualiserTest>();
}

}  // namespace sw::KVT
