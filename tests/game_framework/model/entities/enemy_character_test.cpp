/*
 * Exercises enemies from finding the nearest one to noticing, chasing and striking a player, and
 * their removal after death. Unarmed enemies from LoadEnemies cover the lookup, waiting and dying,
 * while EnemyFightTest sets one armed enemy against a player. The name of the job manager's
 * current job shows what an enemy is doing: it waits, moves to its target, and strikes on arrival.
 * BaseEnemyCharacter::objects is shared by the enemies, and a dead one stays in it until its death
 * has played.
 */
#include "engine/navigation/navigation_agent.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_job_manager.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;

// Adds nothing to the base, so the behaviour seen is the base's own. Scene text creates it by
// name, which is why its type is registered before a scene is loaded.
class TestEnemy : public BaseEnemyCharacter {};

// Builds an enemy without equipment, whose Death clip lasts 1 second. The body's name carries the
// enemy's name, so several can stand in one scene.
std::string Enemy(std::string_view name, std::string_view position) {
    return Format(R"(
    <Object name="{0}" position="{1}">
        <TestEnemy type="enemy" useCharacterAnimation="true"/><NavigationAgent/>
        <Object name="{0}Body">
            <Animator><controller><float name="Speed"/><state name="Movement"/><state name="Fall"/></controller></Animator>
            <CharacterAnimation><preset><AnimationPreset><animations>
                <item type="Death" sequenceName="Fall" clipLength="1"/>
            </animations></AnimationPreset></preset></CharacterAnimation>
        </Object>
    </Object>)",
                  name, position);
}

void LoadEnemies(std::string_view objects) {
    StartModel();
    TypeRegistry::Global().Add<TestEnemy>();
    // The floor box is 1 high and centred at -0.5, which puts its top at height 0. It reaches 10
    // to each side, enough for an enemy at z 8.
    LoadModelScene(
        std::string(R"(<Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="20 1 20"/></Object>)")
            .append(objects));
}

TEST(EnemyCharacter, TheNearestIsFoundAmongTheEnabledAndLiving) {
    LoadEnemies(Enemy("East", "2 0 0") + Enemy("West", "-2 0 0") + Enemy("Far", "0 0 8"));
    EXPECT_EQ(BaseEnemyCharacter::objects.size(), 3);
    // East and West are both 2 away, and the tie goes to East, which comes first in the scene
    // text.
    EXPECT_EQ(BaseEnemyCharacter::FindNearest({0, 0, 0}, true)->Object().name, "East");
    Find<TestEnemy>("East").health->TakeDamage(1000);
    // No time has passed since East died, so it is still listed and is found when the dead are
    // allowed.
    EXPECT_EQ(BaseEnemyCharacter::FindNearest({0, 0, 0}, false)->Object().name, "East");
    EXPECT_EQ(BaseEnemyCharacter::FindNearest({0, 0, 0}, true)->Object().name, "West");
    Find("West").SetActive(false);
    EXPECT_EQ(BaseEnemyCharacter::FindNearest({0, 0, 0}, true)->Object().name, "Far");
    Find<TestEnemy>("Far").health->TakeDamage(1000);
    EXPECT_FALSE(BaseEnemyCharacter::FindNearest({0, 0, 0}, true));
}

TEST(EnemyCharacter, WithoutAWeaponItKeepsWaitingEvenForANearPlayer) {
    LoadEnemies(Enemy("Grunt", "0 0 1"));
    Seconds(1);
    const TestEnemy& grunt = Find<TestEnemy>("Grunt");
    EXPECT_EQ(grunt.jobManager->CurrentJob()->GetName(), "Wait Job");
    EXPECT_FALSE(grunt.target);
}

TEST(EnemyCharacter, ItsDeathStopsItAndRemovesItOnceDeathHasPlayed) {
    LoadEnemies(Enemy("Grunt", "0 0 5"));
    TestEnemy& grunt = Find<TestEnemy>("Grunt");
    // The Ref turns false once its component is destroyed, so it can be asked after the removal.
    // The plain reference to the grunt must not be used by then.
    const Ref<NavigationAgent> agent = grunt.agent;
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    grunt.health->TakeDamage(1000);
    EXPECT_FALSE(grunt.jobManager->CurrentJob());
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_TRUE(grunt.IsPlayingAnimation("Death"));
    // At 0.9 seconds the 1 second clip is still playing and the enemy exists; at 1.2 it has been
    // removed, from the list as well.
    Seconds(0.9);
    EXPECT_TRUE(agent);
    Seconds(0.3);
    EXPECT_FALSE(agent);
    EXPECT_TRUE(BaseEnemyCharacter::objects.empty());
}

class EnemyFightTest : public testing::Test {
protected:
    // The default sword sets this grunt apart from the enemies of LoadEnemies, which have no
    // weapon and so never leave waiting.
    static TestEnemy& Load() {
        StartModel();
        TypeRegistry::Global().Add<TestEnemy>();
        LoadArena(EffectsManager() +
                  R"(<Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="20 1 20"/></Object>)" +
                  Fighter("Hero", "0 0 -3", R"(<TestPlayer type="hero" useCharacterAnimation="true"/>)") +
                  Fighter("Grunt", "0 0 0", R"(
                      <TestEnemy type="grunt" useCharacterAnimation="true" useCharacterEquipmentModule="true"/>
                      <NavigationAgent radius="0.4"/>
                      <CharacterEquipment><defaultEquipment><item slot="weapon" item="test/items#Sword"/></defaultEquipment>
                      </CharacterEquipment>)"));
        return Find<TestEnemy>("Grunt");
    }

    double Health() const { return hero.health->health; }

    // Members are initialised in the order they are declared, so Load has built the scene by the
    // time the hero is looked up in it. Swapping the two would search before there is a scene.
    TestEnemy& grunt = Load();
    TestPlayer& hero = Find<TestPlayer>("Hero");
};

TEST_F(EnemyFightTest, AnEnemyChasesAPlayerWithinItsRadiusAndHitsUntilThePlayerDies) {
    Seconds(1);
    // At a distance of 3 the player goes unnoticed, while at 2.9 below the chase begins, so the
    // edge of the radius lies between them.
    EXPECT_EQ(grunt.jobManager->CurrentJob()->GetName(), "Wait Job");
    EXPECT_EQ(Health(), 100);

    hero.Teleport({0, 0, -2.9f});
    Frames(2);
    EXPECT_EQ(grunt.target, &hero);
    EXPECT_EQ(grunt.jobManager->CurrentJob()->GetName(), "Move To Object");
    std::vector<double> seen{Health()};
    bool died = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A value is recorded only when it differs from the last one, so the list shows the
            // size of every hit: ten strikes of 10 take 100 down to 0.
            if (seen.back() != Health()) seen.push_back(Health());
            died = died || hero.IsPlayingAnimation("Death");
            return died;
        },
        20));
    EXPECT_THAT(seen, testing::ElementsAre(100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0));
    EXPECT_LT(glm::distance(grunt.Object().Position(), Vec3(0, 0, -2.9f)), 1.5f);

    ASSERT_TRUE(RunUntil([&] { return Health() == 100; }, 3));
    // The respawn puts the player back at its starting place, 3 from where the enemy began.
    EXPECT_EQ(hero.Object().Position(), Vec3(0, 0, -3));
}

TEST_F(EnemyFightTest, AFrozenPlayerIsIgnoredAndAKilledChaserNeverStrikes) {
    hero.SetFrozen(true);
    // At a distance of 1 the player would be well within the radius, so being frozen is what keeps
    // the enemy waiting.
    hero.Teleport({0, 0, -1});
    Seconds(1);
    EXPECT_EQ(grunt.jobManager->CurrentJob()->GetName(), "Wait Job");
    hero.SetFrozen(false);
    hero.Teleport({0, 0, -2.9f});
    Frames(2);
    ASSERT_EQ(grunt.jobManager->CurrentJob()->GetName(), "Move To Object");
    grunt.health->TakeDamage(1000);
    EXPECT_FALSE(grunt.jobManager->CurrentJob());
    // This leaves the chase time to have arrived and struck, had the death not ended its job.
    Seconds(1.5);
    EXPECT_EQ(Health(), 100);
}

TEST_F(EnemyFightTest, APlayerFrozenDuringTheChaseSendsTheEnemyBackToWaitingAtItsArrival) {
    int hits = 0;
    hero.health->onTakeDamage.Subscribe([&](double, Ref<Component>) { ++hits; });
    hero.Teleport({0, 0, -2.9f});
    Frames(2);
    ASSERT_EQ(grunt.jobManager->CurrentJob()->GetName(), "Move To Object");
    hero.SetFrozen(true);
    // The chase still ends at the player, and there the enemy strikes nothing and waits again.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto& job = grunt.jobManager->CurrentJob();
            // Between two jobs there may be no current one, so the pointer is tested before its
            // name is read.
            return job && job->GetName() == "Wait Job";
        },
        1));
    EXPECT_FALSE(grunt.target);
    EXPECT_LT(glm::distance(grunt.Object().Position(), Vec3(0, 0, -2.9f)), 1.5f);
    // The enemy now stands within reach of the player for 2 seconds, and a frozen player must
    // still take no hit.
    Seconds(2);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(grunt.jobManager->CurrentJob()->GetName(), "Wait Job");

    // Thawed, the player is noticed again from where the enemy stopped.
    hero.SetFrozen(false);
    EXPECT_TRUE(RunUntil([&] { return hits == 1; }, 2));
}

}  // namespace
}  // namespace sw::KVT
