/*
 * Runs weapons in a small arena, from the damage they compute to the hit, the effects and the
 * callback that ends an attack. The hero equips a weapon through its equipment and attacks a dummy
 * standing 1.5 units ahead, then the tests advance time and read the dummy's health. Extra stats
 * reach the weapon through the hero's combined stats, which the fixture links to a collection of
 * its own.
 */
#include "game_framework/model/stats/weapon.h"

#include "engine/render/line_renderer.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;

class WeaponTest : public testing::Test {
protected:
    WeaponTest() {
        LoadArena(EffectsManager() +
                  Fighter("Hero", "0 0 0", R"(<ArmedPlayer type="hero" useCharacterAnimation="true"/>)") +
                  Fighter("Dummy", "0 0 1.5", R"(<TestCharacter type="dummy" useCharacterAnimation="true"/>)"));
        hero = &Find<ArmedPlayer>("Hero");
        dummy = &Find<BaseCharacter>("Dummy");
        gear = hero->equipment;
        // Changes of the equipment's stats are passed on through extra, so whoever listens to
        // extra hears of them too.
        gear->stats.onCollectionChanged.Subscribe([this] { extra.RaiseCollectionChanged(); });
        hero->combinedStats.Combine(extra);
    }

    // Equips by id into the weapon slot and returns shared ownership, so a test can go on using
    // the weapon after the slot changes or the hero is gone.
    std::shared_ptr<Weapon> Wield(std::string_view id) {
        gear->EquipItem("weapon", id);
        return gear->CurrentWeapon();
    }

    Ref<ArmedPlayer> hero;
    Ref<BaseCharacter> dummy;
    Ref<CharacterEquipment> gear;
    StatCollection extra;
};

TEST_F(WeaponTest, TheHoldersStatsAddIceFireAndExplosionsToTheHit) {
    const auto sword = Wield("sword");
    struct Case {
        std::vector<std::pair<std::string, double>> stats;
        double ice, fire, aoe;
    };
    // The sword's base damage is 10. Fire 50 gives 10 * 1.5 = 15 per second, and an explosion
    // deals the base 10, or 15 with a 50 percent bonus. The last row shows that the bonus creates
    // no explosion by itself.
    const Case cases[] = {
        {{{"ice.damage", 20}}, 20, 0, 0},      {{{"fire.damage", 50}}, 0, 15, 0},
        {{{"explosive.damage", 1}}, 0, 0, 10}, {{{"explosive.damage", 1}, {"damage.explosive", 50}}, 0, 0, 15},
        {{{"damage.explosive", 50}}, 0, 0, 0},
    };
    for (const Case& test : cases) {
        // Without this the rows would pile up, and the fire row would still carry the ice of the
        // first.
        extra.Clear(false);
        for (const auto& [id, value] : test.stats) extra.AddStat(id, value);
        const Damage hit = sword->GetDamage();
        EXPECT_EQ(hit.baseDamage, 10);
        EXPECT_EQ(hit.iceSlowPercent, test.ice);
        EXPECT_EQ(hit.iceTime, test.ice > 0 ? 3 : 0);
        EXPECT_EQ(hit.fireDPS, test.fire);
        EXPECT_EQ(hit.fireTime, test.fire > 0 ? 2 : 0);
        EXPECT_EQ(hit.aoeDamage, test.aoe);
        EXPECT_EQ(hit.aoeRadius, test.aoe > 0 ? 1.5f : 0);
    }
}

TEST_F(WeaponTest, AnAttackHitsAtTheAnimationsHitAndGivesControlBackAfterItsPause) {
    const auto sword = Wield("sword");
    sword->delayAfterAttackFinished = 0.5f;
    int returned = 0;
    sword->ExecuteAttack(dummy, [&] { ++returned; });
    EXPECT_THAT(hero->Object().Forward(), IsAt(0, 0, 1));
    // The clock is cut around two moments. The hit falls between 0.05 and 0.15 seconds, and the
    // callback between 0.45 and 0.95, because the half second of delay comes on top of the attack.
    Seconds(0.05);
    EXPECT_EQ(dummy->health->health, 100);
    Seconds(0.1);
    EXPECT_EQ(dummy->health->health, 90);
    Seconds(0.3);
    EXPECT_EQ(returned, 0);
    Seconds(0.5);
    EXPECT_EQ(returned, 1);
}

TEST_F(WeaponTest, ACheckedAttackOutOfReachHitsNothingButStillShowsAndReturns) {
    const auto axe = Wield("axe");
    int returned = 0;
    // The last argument asks for the reach check. The dummy at 1.5 units is too far for the axe as
    // configured, so no damage is done, but the callback must still run or the attacker would wait
    // forever.
    axe->ExecuteAttack(dummy, [&] { ++returned; }, true);
    Frames();
    EXPECT_EQ(dummy->health->health, 100);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(CountEffects("Spark"), 0);
    axe->attackDistance = 2;
    // With a reach of 2 the same attack lands within the call, before a frame passes, and takes 4
    // health. An empty callback is accepted.
    axe->ExecuteAttack(dummy, {}, true);
    EXPECT_EQ(dummy->health->health, 96);
    EXPECT_EQ(CountEffects("Spark"), 1);
}

TEST_F(WeaponTest, EachModelShootsALevelTracerAndBloodiesTheTarget) {
    const auto gun = Wield("gun");
    Wield("axe");
    // Equips the existing gun object again rather than its id. The two models found afterwards
    // show that the axe's did not stay behind.
    gear->EquipItem("weapon", gun);
    EXPECT_EQ(Scenes::FindComponents<WeaponModel>().size(), 2);
    // Raising the dummy by 3 makes the level check meaningful, since a tracer aimed straight at it
    // would slope.
    dummy->Teleport({0, 3, 4});
    gun->ExecuteAttack(dummy, {});
    const auto tracers = Scenes::FindComponents<LineRenderer>();
    ASSERT_EQ(tracers.size(), 2);
    for (const Ref<LineRenderer>& tracer : tracers) {
        EXPECT_EQ(tracer->points.front().y, tracer->points.back().y);
        EXPECT_EQ(tracer->OwnMaterial().color, Colors::red);
    }
    EXPECT_EQ(CountEffects("Spark"), 2);
    // A shot without a target still draws one tracer per model, 2 + 2 = 4, but leaves no further
    // sparks.
    gun->ExecuteAttack({}, {});
    EXPECT_EQ(Scenes::FindComponents<LineRenderer>().size(), 4);
    EXPECT_EQ(CountEffects("Spark"), 2);
}

TEST_F(WeaponTest, AHitWithoutItsHolderIsDropped) {
    const auto sword = Wield("sword");
    int returned = 0;
    sword->ExecuteAttack(dummy, [&] { ++returned; });
    // Destroyed after the attack began and before its hit is due. Both the damage and the callback
    // are dropped, while the sword lives on through the test's own pointer.
    hero->Object().Destroy();
    Seconds(1);
    EXPECT_EQ(dummy->health->health, 100);
    EXPECT_EQ(returned, 0);
    // A weapon without an owner refuses to attack at all, in contrast to the silent drop above.
    sword->owner = nullptr;
    EXPECT_THROW(sword->ExecuteAttack(dummy, {}), InvalidOperationError);
}

}  // namespace
}  // namespace sw::KVT
