#include "game_framework/model/register_types.h"

#include "base/type_registry.h"
#include "game_framework/model/economy/currency_display.h"
#include "game_framework/model/economy/transfer_animation.h"
#include "game_framework/model/economy/ui_currency_display.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/entities/character_activities.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_hold_objects.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/world/fx_manager.h"
#include "game_framework/model/world/icon_renderer.h"
#include "game_framework/model/world/pool_manager.h"

namespace sw::KVT {

void RegisterModelTypes(TypeRegistry& registry) {
    registry.Add<Entity, EntityModule, BaseHealthEntity, Damageable, BaseCharacter, BasePlayerCharacter>();
    registry.Add<CharacterAnimation, CharacterActivity, CharacterActivities, CharacterHoldObjects>();
    registry.Add<Currency, CurrencyDatabase, EntityCurrencyInventory, CurrencyDisplay, UICurrencyDisplay,
                 TransferAnimation>();
    registry.Add<Resource, ResourceDatabase, EntityResourceInventory>();
    registry.Add<Stat, StatDatabase>();
    registry.Add<BaseFXManager, PoolManager, ParticlePoolRelease, VisualiserTest, IconRenderer>();
}

}  // namespace sw::KVT
