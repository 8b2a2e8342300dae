/*
 * Makes the stat, item, equipment, inventory, skill and skill display types known to the type
 * registry in one call. Each database is added together with the type it holds, and `Item` and
 * `Skill` stand ahead of the kinds derived from them.
 */
#include "base/type_registry.h"
#include "game_framework/model/register_types.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/item_inventory.h"
#include "game_framework/model/stats/skill_collection.h"
#include "game_framework/model/stats/skill_displays.h"
#include "game_framework/model/stats/ui_item_display.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::KVT {

void RegisterStatTypes(TypeRegistry& registry) {
    registry.Add<Stat, StatDatabase>();
    registry.Add<Item, EquipableItem, ItemDatabase, Weapon, WeaponModel, WeaponAttackFX, WeaponAttackFXMelee,
                 WeaponAttackFXTracer, FXEvent>();
    // The two entity modules come with the display for items.
    registry.Add<CharacterEquipment, EntityItemInventory, UIItemDisplay>();
    registry.Add<Skill, BaseUpgradableSkill, SkillDatabase, SkillExecutable, EntitySkillCollection>();
    registry.Add<UISkillDisplay, UISkillIcon, UISkillList, UIStatAffectList, UIStatAffectListItem>();
}

}  // namespace sw::KVT
