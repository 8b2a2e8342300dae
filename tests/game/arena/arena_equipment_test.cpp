/*
 * Builds a small scene from markup, clicks two equipment buttons as a player would, and compares
 * the character's model with the texts on the screen. Model values are read straight after the
 * clicks, while the stat rows are read a frame later.
 */
#include "game/arena/arena_equipment.h"

#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/characters.h"
#include "game/register_types.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/weapon.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::Game {
namespace {

// The arena's own data and templates, on a player without a body.
TEST(ArenaEquipment, ItsButtonsEquipTheArenasItemsAndItShowsTheWeaponAndStats) {
    test::StartModel();
    RegisterTypes(TypeRegistry::Global());
    test::LoadScene(R"(
        <Include file="arena/combat"/>
        <Object name="Player">
          <PlayerCharacter type="arena.player" useCharacterEquipmentModule="true"/>
          <Object template="arena/health_bar"/>
        </Object>
        <Ui template="arena/equipment_screen" character="@Player"/>)");
    test::Find("EquipmentScreen").SetActive(true);
    test::Frames();
    const auto& player = test::Find<PlayerCharacter>("Player");
    // Checked before the first click, while no weapon is equipped yet.
    EXPECT_TRUE(test::Find("EmptyHands").IsActiveSelf());

    test::Find<Button>("BlasterButton").Click();
    test::Find<Button>("RingButton").Click();
    EXPECT_EQ(player.equipment->CurrentWeapon()->type, "arena.blaster");
    // The ring was clicked last, yet the name and type shown must still be the weapon's.
    EXPECT_EQ(test::Find<Text>("ItemName").GetText(), "Blaster");
    EXPECT_EQ(test::Find<Text>("ItemType").GetText(), "Weapon");
    EXPECT_EQ(player.health->maxHealth, 120);
    test::Frames();
    std::vector<std::string> lines;
    for (const Ref<Text>& affect : Scenes::FindComponents<Text>()) {
        if (affect->Object().name == "StatName") lines.push_back(affect->GetText());
    }
    // Both the order and the number of rows count, so an extra or repeated stat fails too.
    EXPECT_THAT(lines, testing::ElementsAre("Damage", "Ice Damage", "Health Boost", "Health"));
    // The label must agree with the maximum health of 120 found in the model above.
    EXPECT_EQ(test::Find<Text>("Now").GetText(), "120");
}

}  // namespace
}  // namespace sw::Game
