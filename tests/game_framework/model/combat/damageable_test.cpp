/*
 * Tests a character's health together with the timed affects attached to it. The fixture loads one
 * character and subscribes to its events, each of which appends a word to a shared string, so a
 * comparison checks both which events fired and in what order. Damage over time and affects need
 * simulated seconds to pass. Several tests let old timers run out after a removal to show that
 * they no longer have any effect.
 */
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;
using enum DamageableAffects::Type;

class DamageableTest : public testing::Test {
protected:
    DamageableTest() {
        LoadModelScene(R"(<Object name="Dummy"><TestCharacter/></Object>)");
        body = Find<BaseCharacter>("Dummy").health;
        body->onDeath.Subscribe([this] { heard += "died "; });
        body->onFullyHealed.Subscribe([this] { heard += "healed "; });
        body->affects.onBeginAffect.Subscribe([this] { heard += "begin "; });
        body->affects.onFinishAffect.Subscribe([this] { heard += "finish "; });
    }

    Ref<Damageable> body;
    std::string heard;
};

TEST_F(DamageableTest, DiesOnceAndCanBeHealedBack) {
    body->isInvincible = true;
    // The result says whether the hit killed, so a blocked hit gives false.
    EXPECT_FALSE(body->TakeDamage(500));
    body->isInvincible = false;
    EXPECT_TRUE(body->TakeDamage(500));
    // The body is already dead, so the hit is ignored and "died" is not heard a second time.
    EXPECT_FALSE(body->TakeDamage(1));
    body->Heal(25);
    // Healing works from 0 after death, and 25 is a quarter of the full 100. Only the heal that
    // reaches the maximum adds "healed".
    EXPECT_EQ(body->Dt(), 0.25f);
    body->Heal(500);
    EXPECT_EQ(heard, "died healed ");
}

TEST_F(DamageableTest, AHitReportsTheChangeThenTheAskedAmountThenTheDeath) {
    body->onValueChanged.Subscribe([this] { heard += "changed "; });
    body->onTakeDamage.Subscribe([this](double amount, Ref<Component>) { heard += Format("took {0} ", amount); });
    EXPECT_FALSE(body->TakeDamage(30));
    EXPECT_EQ(body->health, 70);
    // The event reports the 500 asked for although 70 health was left, and health stops at 0.
    EXPECT_TRUE(body->TakeDamage(500));
    EXPECT_EQ(body->health, 0);
    EXPECT_EQ(heard, "changed took 30 changed took 500 died ");

    // A handler that brings it back makes the killing hit report that it did not kill.
    heard.clear();
    body->SetHealth(10);
    // Runs after the fixture's own handler, so "died" is heard before the "changed" that the
    // revival causes.
    body->onDeath.Subscribe([this] { body->SetHealth(5); });
    EXPECT_FALSE(body->TakeDamage(20));
    EXPECT_EQ(heard, "changed changed took 20 died changed ");

    // Every heal that ends full says so, a heal of nothing included.
    heard.clear();
    body->Heal(500);
    body->Heal(0);
    EXPECT_EQ(heard, "changed healed changed healed ");
}

TEST_F(DamageableTest, MoreDamageOverTimeFromOneSourceAddsTicksOfTheFirst) {
    // Too short for a single tick, so it does no damage and does not fix the tick amount for the
    // next call.
    body->TakeDamageOverTime({}, 99, 0.4f);
    body->TakeDamageOverTime({}, 10, 2);
    Seconds(1.2);
    EXPECT_EQ(body->health, 90);
    // Adds two ticks of the running 10, not of 50. Four ticks in all take 40 from 100.
    body->TakeDamageOverTime({}, 50, 2);
    Seconds(5);
    EXPECT_EQ(body->health, 60);

    body->TakeDamageOverTime({}, 10, 2);
    body->affects.ApplyAffect({}, ON_FIRE, 1);
    // Both effects are still active here. Destroying the character drops them silently, with no
    // "finish".
    Find("Dummy").Destroy();
    Seconds(2);
    EXPECT_EQ(heard, "begin ");
}

TEST_F(DamageableTest, AnAffectLastsUntilItsLastSourceEnds) {
    DamageableAffects& affects = body->affects;
    affects.ApplyAffect({}, SLOWED, 1, 0.5, "ice");
    affects.ApplyAffect({}, SLOWED, 1, 0.8, "mud");
    // The second "ice" prolongs the first but keeps its value, so the lowest stays 0.5 rather than
    // 0.1.
    affects.ApplyAffect({}, SLOWED, 2, 0.1, "ice");
    EXPECT_EQ(affects.GetHighestAffectValue(SLOWED), 0.8);
    EXPECT_EQ(affects.GetLowestAffectValue(SLOWED), 0.5);
    // An affect that is not active reads as 0.
    EXPECT_EQ(affects.GetLowestAffectValue(ICED), 0);
    // Mud ended after 1 second, which leaves ice as the highest. The type itself finishes when ice
    // does, after 2 seconds, so "finish" is heard once.
    Seconds(1.5);
    EXPECT_EQ(affects.GetHighestAffectValue(SLOWED), 0.5);
    EXPECT_EQ(heard, "begin ");
    Seconds(1);
    EXPECT_EQ(heard, "begin finish ");
}

TEST_F(DamageableTest, ARemovedAffectsTimerDoesNotEndTheNextOne) {
    DamageableAffects& affects = body->affects;
    affects.ApplyAffect({}, STUNNED, 1);
    EXPECT_TRUE(affects.RemoveAffect(STUNNED));
    affects.ApplyAffect({}, STUNNED, 1);
    // A second source for an active affect gives no second "begin", and removing both sources
    // gives one "finish".
    affects.ApplyAffect({}, STUNNED, 1, 0, "other");
    affects.RemoveAllAffects();
    affects.ApplyAffect({}, STUNNED, 5);
    // The earlier timers would have ended after 1 second. The new affect must still be running
    // after 2.
    Seconds(2);
    EXPECT_EQ(heard, "begin finish begin finish begin ");
}

TEST_F(DamageableTest, RemovingAllEndsEachTypeOnceInTheOrderFirstApplied) {
    DamageableAffects& affects = body->affects;
    std::vector<DamageableAffects::Type> ended;
    affects.onFinishAffect.Subscribe([&](DamageableAffects::Type affect) { ended.push_back(affect); });
    affects.ApplyAffect({}, ICED, 1, 30, "a");
    affects.ApplyAffect({}, ON_FIRE, 1, 5, "a");
    // The second source for ICED neither moves the type behind ON_FIRE nor makes it end twice.
    affects.ApplyAffect({}, ICED, 1, 20, "b");
    affects.RemoveAllAffects();
    EXPECT_EQ(ended, (std::vector{ICED, ON_FIRE}));
    EXPECT_TRUE(affects.affectors.empty());
    EXPECT_FALSE(affects.HasAffect(ICED));
    // Outlasts the original 1 second timers, which must not report an end again.
    Seconds(2);
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace sw::KVT
