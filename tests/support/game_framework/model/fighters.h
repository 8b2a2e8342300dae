#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_framework/model/entities/character_cosmetics.h"
#include "game_framework/model/entities/level_xp.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/item_inventory.h"
#include "game_framework/model/stats/skill_collection.h"
#include "support/game_framework/model/model_scene.h"

// Characters with bodies that can fight, and the items they fight with.
namespace sw::test {

/// A player with equipment, an item inventory, skills, a level and cosmetics switched on.
class ArmedPlayer : public KVT::BasePlayerCharacter {
public:
    ArmedPlayer();
};

/// Writes the assets "test/items#Sword" and so on, and gives the registry "Items" of them: the sword "sword" ("damage"
/// 10, with a model in the right hand), the axe "axe" ("damage" 4, instant, with a melee effect), the gun "gun" (two
/// muzzles, a tracer), the shield "shield" (equipable, "health" 5) and the plain item "coin" of value 10.
std::string ItemRegistry();
/// The registry "Skills" of "rage" (5 s, a cooldown of 10 s, "damage" 10 while active), "dash" (instant, 4 s) and
/// "surge", whose state is the level of a purchasable item.
std::string SkillRegistry();

/// A body of primitives with the bones, an animator with "Movement", "Punch" (a hit at 0.1 s, the end at 0.3 s) and
/// "Fall", and a `CharacterAnimation` that plays "Punch" and "Death". `character` is the character's element.
std::string Fighter(std::string_view name, std::string_view position, std::string_view character,
                    std::string_view children = {});

/// An effects manager whose floating texts, tracers and hits are objects named "Text", "Tracer" and "Spark", and the
/// texts floated so far, in order, as "text@x,y,z".
std::string EffectsManager();
std::vector<std::string> FloatedTexts();
int CountEffects(std::string_view name);

/// `LoadModelScene` with these and the item registry, after adding `ArmedPlayer`.
KVT::BasePlayerCharacter& LoadArena(std::string_view objects);

}  // namespace sw::test
