/*
 * Deals damage from a hero to a dummy and checks the health lost, the affects left behind and the
 * texts floated. Stats go into a collection that the hero already combines, so a test adds them
 * after the fixture is built and then deals a Damage. DealDamage also writes into the Damage it is
 * given, so several tests read that instance back afterwards. Direct hits are checked without
 * running a frame, while fire and ice need simulated seconds to run out.
 */
#include "base/random.h"
#include "support/game_framework/model/fighters.h"

namespace sw::KVT {
namespace {

using namespace test;
using enum DamageableAffects::Type;

// Both fighters stand in the hitbox layer with two colliders each, a body and a head.
class DealDamageTest : public testing::Test {
protected:
    DealDamageTest() {
        constexpr std::string_view hitboxes = R"(
            <Object name="Box" layer="24"><SphereCollider radius="0.4"/>
              <Object name="Top" position="0 1 0"><SphereCollider radius="0.3"/></Object></Object>)";
        LoadArena(EffectsManager() + Fighter("Hero", "0 0 0", "<TestCharacter type=\"hero\"/>", hitboxes) +
                  Fighter("Dummy", "1 0 0", "<TestCharacter type=\"dummy\"/>", hitboxes));
        hero = &Find<BaseCharacter>("Hero");
        dummy = &Find<BaseCharacter>("Dummy");
        // Each change of the stats sets the health again.
        hero->combinedStats.Combine(stats);
        hero->health->SetMaxHealth(1000);
        dummy->health->SetMaxHealth(1000);
    }

    Damage::Result Deal(Damage& damage, Vec3 at = {1, 0, 0}) {
        return Damage::DealDamage(hero, damage, at, dummy->health);
    }
    // Counts down from the 1000 set in the constructor, so it means nothing for a character whose
    // maximum a test has changed, like the dummy with 10 in the last test.
    double Lost(const BaseCharacter& character) const { return 1000 - character.health->health; }

    Ref<BaseCharacter> hero;
    Ref<BaseCharacter> dummy;
    StatCollection stats;
};

TEST_F(DealDamageTest, CriticalAndDoubleDamageMultiplyAndSayItAboveTheNumber) {
    stats.AddStat("critical.chance", 100);
    stats.AddStat("critical.damage", 50);
    stats.AddStat("double.damage.chance", 100);
    Damage hit(2);
    const Damage::Result result = Deal(hit);
    EXPECT_TRUE(result.isCritical);
    // Doubling turns 2 into 4 and the critical factor comes to 15 here, which makes 60.
    EXPECT_EQ(Lost(*dummy), 60);
    // The critical text takes the place half a unit above the number and moves the double one up
    // to a full unit.
    EXPECT_THAT(FloatedTexts(), testing::UnorderedElementsAre("CRITICAL HIT@1,2.5,0", "DOUBLE DPS@1,3,0", "60@1,2,0"));

    Damage plain(2);
    plain.allowCritical = false;
    plain.showNumbers = false;
    EXPECT_FALSE(Deal(plain).isCritical);
    // The double chance still applies without a critical: 60 + 2 * 2 = 64.
    EXPECT_EQ(Lost(*dummy), 64);
    EXPECT_EQ(FloatedTexts().size(), 3);
}

TEST_F(DealDamageTest, DoubleDamageAloneSaysItHalfAUnitAboveTheNumber) {
    stats.AddStat("double.damage.chance", 100);
    Damage hit(3);
    EXPECT_FALSE(Deal(hit).isCritical);
    EXPECT_EQ(Lost(*dummy), 6);
    EXPECT_THAT(FloatedTexts(), testing::UnorderedElementsAre("DOUBLE DPS@1,2.5,0", "6@1,2,0"));
}

// A chance of 0 must fail even on a roll of 0, which one seed in about 16 million gives first.
TEST_F(DealDamageTest, NoCriticalChanceIsNeverCritical) {
    std::uint64_t seed = 0;
    while (RandomGenerator(seed).Range(0.f, 100.f) != 0) ++seed;
    // The zero is the first draw after seeding, so nothing may draw from Random between here and
    // the deal.
    Random::Seed(seed);
    stats.AddStat("critical.chance", 0);
    Damage hit(5);
    EXPECT_FALSE(Deal(hit).isCritical);
    EXPECT_EQ(Lost(*dummy), 5);
}

TEST_F(DealDamageTest, TheDealersStatsStealStunAndWeaken) {
    stats.AddStat("life.steal", 50);
    stats.AddStat("stun.chance", 100);
    stats.AddStat("weaken", 30);
    // Adding the stats has reset the health, so the maximum must be set again before the first
    // loss.
    hero->health->SetMaxHealth(1000);
    hero->health->TakeDamage(100);
    Damage hit(40);
    Deal(hit);
    // Half of the 40 dealt comes back to the hero: 100 - 20 = 80.
    EXPECT_EQ(Lost(*hero), 80);
    EXPECT_TRUE(dummy->health->affects.HasAffect(STUNNED, "weapon"));
    EXPECT_EQ(dummy->health->affects.GetHighestAffectValue(WEAKENED), 30);

    // The weakened one hits softer, whether or not it has a target.
    Damage back(100);
    Damage::DealDamage(dummy, back, {}, hero->health);
    // Weakened by 30 percent, 100 becomes 70, on top of the 80 already lost.
    EXPECT_EQ(Lost(*hero), 150);
    Damage blind(100);
    Damage::DealDamage(dummy, blind, {});
    // There is no target to read a loss from, but the reduced value is left in the Damage itself.
    EXPECT_EQ(blind.baseDamage, 70);
}

TEST_F(DealDamageTest, FireBurnsWithoutDirectDamageAndAnInvincibleTargetStillShowsTheNumber) {
    Damage fire;
    fire.fireDPS = 10;
    fire.fireTime = 2;
    Deal(fire);
    EXPECT_TRUE(FloatedTexts().empty());
    EXPECT_TRUE(dummy->health->affects.HasAffect(ON_FIRE));
    Seconds(2.1);
    EXPECT_EQ(Lost(*dummy), 20);
    EXPECT_FALSE(dummy->health->affects.HasAffect(ON_FIRE));

    Damage ice;
    ice.iceSlowPercent = 40;
    ice.iceTime = 1;
    ice.dotSource = "frost";
    Deal(ice);
    EXPECT_TRUE(dummy->health->affects.HasAffect(ICED, "frost"));
    EXPECT_EQ(dummy->health->affects.GetHighestAffectValue(ICED), 40);
    ice.dirty = false;
    ice.iceChance = 0;
    // Outlasts the one second of the first ice, so an ICED affect found below could only come from
    // the second deal.
    Seconds(1.1);
    Deal(ice);
    EXPECT_FALSE(dummy->health->affects.HasAffect(ICED));
    EXPECT_EQ(Lost(*dummy), 20);

    dummy->health->isInvincible = true;
    Damage hit(7);
    EXPECT_TRUE(Deal(hit).killed.empty());
    EXPECT_EQ(Lost(*dummy), 20);
    // Exactly one text, so the 20 lost to burning floated no numbers either.
    EXPECT_THAT(FloatedTexts(), testing::ElementsAre("7@1,2,0"));
}

TEST_F(DealDamageTest, AnAreaHitsEachOtherDamageableOnceAndNeverTheDealer) {
    Damage blast(5);
    blast.aoeRadius = 3;
    blast.aoeChance = 1;
    blast.aoeDamage = 20;
    blast.showNumbers = false;
    Deal(blast, {0.5f, 0, 0});
    // 5 direct plus 20 from the area, counted once although the dummy has two colliders.
    EXPECT_EQ(Lost(*dummy), 25);
    EXPECT_EQ(Lost(*hero), 0);
    EXPECT_TRUE(blast.dirty);

    Deal(blast);
    EXPECT_EQ(TakeErrors("You are re-using a Damage() instance"), 1);
    EXPECT_EQ(Lost(*dummy), 25);

    // Only what lies strictly closer than the radius: the dummy stands exactly 0.5 away.
    Damage edge(0);
    // The dummy's body collider reaches to within 0.1 of the point, so the distance is taken to
    // its position and not to its surface.
    edge.aoeRadius = 0.5f;
    edge.aoeChance = 1;
    edge.aoeDamage = 20;
    Deal(edge, {0.5f, 0, 0});
    EXPECT_EQ(Lost(*dummy), 25);

    Damage single(1);
    Deal(single);
    Deal(single);
    EXPECT_FALSE(single.dirty);
    EXPECT_EQ(Lost(*dummy), 27);
}

TEST_F(DealDamageTest, AnAreaKillsAndCountsEachVictimOnce) {
    dummy->health->SetMaxHealth(10);
    Damage blast(10);
    blast.aoeRadius = 3;
    blast.aoeChance = 1;
    blast.aoeDamage = 10;
    // Without a dealer nobody is spared, so the hero takes the area damage. The dummy is both the
    // direct target and inside the area, yet is listed once.
    const Damage::Result result = Damage::DealDamage({}, blast, {0.5f, 0, 0}, dummy->health);
    EXPECT_EQ(result.killed.size(), 1);
    EXPECT_EQ(Lost(*hero), 10);
}

}  // namespace
}  // namespace sw::KVT
