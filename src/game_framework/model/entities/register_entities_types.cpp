/*
 * Enters the entity, character, cosmetics and job manager types into the type registry with a
 * single call. Base types are listed beside the types that build on them, so a new type of this
 * group needs its own entry here to be registered along with them.
 */
#include "base/type_registry.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/entities/base_joystick_controlled_player_character.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/entities/character_activities.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_cosmetics.h"
#include "game_framework/model/entities/character_hold_objects.h"
#include "game_framework/model/entities/character_job_manager.h"
#include "game_framework/model/entities/character_ragdoll.h"
#include "game_framework/model/entities/level_xp.h"
#include "game_framework/model/register_types.h"

namespace sw::KVT {

void RegisterEntityTypes(TypeRegistry& registry) {
    // `CharacterEntityModule`, from which `CharacterRagdoll` derives, is not in these lists; the
    // description of `CharacterRagdoll` names `EntityModule` as its base instead.
    registry.Add<Entity, EntityModule, BaseCharacter, BasePlayerCharacter>();
    registry.Add<CharacterAnimation, CharacterActivity, CharacterActivities, CharacterHoldObjects>();
    registry.Add<EntityLevelXP, CosmeticItem, CosmeticItemDatabase, CharacterCosmetics>();
    registry.Add<BaseAICharacter, BaseEnemyCharacter, CharacterJobManager, CharacterRagdoll>();
    registry.Add<BaseJoystickControlledPlayerCharacter>();
}

}  // namespace sw::KVT
