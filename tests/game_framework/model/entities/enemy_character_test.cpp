#include "engine/navigation/navigation_agent.h"
#include "game_framework/model/entities/base_enemy_character.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_job_manager.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

class TestEnemy : public BaseEnemyCharacter {};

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
    LoadModelScene(
        std::string(R"(<Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="20 1 20"/></Object>)")
            .append(objects));
}

TEST(EnemyCharacter, TheNearestIsFoundAmongTheEnabledAndLiving) {
    LoadEnemies(Enemy("East", "2 0 0") + Enemy("West", "-2 0 0") + Enemy("Far", "0 0 8"));
    EXPECT_EQ(BaseEnemyCharacter::objects.size(), 3);
    EXPECT_EQ(BaseEnemyCharacter::FindNearest({0, 0, 0}, true)->Object().name, "East");
    Find<TestEnemy>("East").health->TakeDamage(1000);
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
    const Ref<NavigationAgent> agent = grunt.agent;
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    grunt.health->TakeDamage(1000);
    EXPECT_FALSE(grunt.jobManager->CurrentJob());
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_TRUE(grunt.IsPlayingAnimation("Death"));
    Seconds(0.9);
    EXPECT_TRUE(agent);
    Seconds(0.3);
    EXPECT_FALSE(agent);
    EXPECT_TRUE(BaseEnemyCharacter::objects.empty());
}

}  // namespace
}  // namespace sw::KVT
