/*
 * Plays out a fight between an enemy with a sword and a player in a small arena. At 3 units the
 * enemy takes no notice; once the player stands at 2.9 it closes in and strikes until the player
 * is dead. The listener on the player's health is attached before time runs, so it records every
 * hit.
 */
#include "engine/navigation/navigation_agent.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;

class SwordEnemy : public BaseEnemyCharacter {};

TEST(ArmedEnemy, ChasesAPlayerInReachAndHitsUntilItDies) {
    StartModel();
    TypeRegistry::Global().Add<SwordEnemy>();
    LoadArena(R"(<Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="20 1 20"/></Object>)" +
              Fighter("Enemy", "0 0 0", R"(<SwordEnemy type="enemy" useCharacterAnimation="true"
                  useCharacterEquipmentModule="true"/><NavigationAgent/>
                  <CharacterEquipment><defaultEquipment><item slot="weapon" item="test/items#Sword"/></defaultEquipment>
                  </CharacterEquipment>)") +
              Fighter("Hero", "0 0 -3", R"(<ArmedPlayer type="hero" useCharacterAnimation="true"/>)"));
    const Ref<ArmedPlayer> hero = &Find<ArmedPlayer>("Hero");
    std::vector<double> healths;
    hero->health->onTakeDamage.Subscribe([&](double, Ref<Component>) { healths.push_back(hero->health->health); });

    Seconds(2);
    EXPECT_TRUE(healths.empty());
    EXPECT_FALSE(Find<SwordEnemy>("Enemy").target);

    hero->Teleport({0, 0, -2.9f});
    ASSERT_TRUE(RunUntil([&] { return healths.size() == 10; }, 20));
    // Ten hits of 10 each bring 100 down to exactly 0.
    EXPECT_EQ(healths, (std::vector<double>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
    EXPECT_TRUE(hero->IsPlayingAnimation("Death"));
    // After its death the player returns within two seconds, with full health and at its starting
    // place, not where it fell.
    ASSERT_TRUE(RunUntil([&] { return hero->health->health == 100; }, 2));
    EXPECT_THAT(hero->Object().Position(), IsAt(0, 0, -3));
}

}  // namespace
}  // namespace sw::KVT
