/*
 * Drives a player character through stats, death, animation, freezing, activities and carrying,
 * and reads the outcome from its modules and scene objects. The fixture builds a new hero from
 * scene text for each test, so no state carries over. Calls on the hero set things going, then
 * Frames or Seconds lets the scene advance before timed results are read. The last test loads its
 * own scene, because it needs a character that lacks its animation.
 */
#include "game_framework/model/entities/character_activities.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_hold_objects.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

class CharacterTest : public testing::Test {
protected:
    // The hero starts at x 1 rather than at the origin, so a respawn is visible and local
    // positions differ from world ones. Speed starts at 1 so that freezing has something to bring
    // to 0, and the Axe and the Marker start inactive so that showing them is a real change.
    BasePlayerCharacter& hero = LoadModelScene(R"(
        <Object name="Axe" active="false"/>
        <Object name="Crate"/>
        <Object name="Hero" position="1 0 0">
          <TestPlayer type="hero" useCharacterAnimation="true" useActivitiesModule="true" useHoldObjectsModule="true"
                      frozenMarker="@Marker"/>
          <CharacterActivity id="fish" activityObject="@Rod"/>
          <Object name="Rod"/><Object name="Marker" active="false"/>
          <Object name="Body">
            <Animator><controller>
              <float name="Speed" value="1"/><state name="Rest"/><state name="Movement"/><state name="Fall"/><state name="Chop"/>
            </controller></Animator>
            <CharacterAnimation><preset><AnimationPreset><animations>
              <item type="Death" sequenceName="Fall" clipLength="1"/>
              <item type="Chop" sequenceName="Chop" clipLength="1"/>
            </animations></AnimationPreset></preset></CharacterAnimation>
            <IKHands handPositions="@"/><IKHandPositions attachLeft="@Left" attachRight="@Right"/>
            <Object name="Head" position="0 1.5 0"/>
            <Object name="Left" position="-1 1 1"/><Object name="Right" position="1 1 1"/>
          </Object>
        </Object>)");

    std::string_view State() const {
        // A frame has to run first, so that the animator has taken up the state last asked for.
        Frames();
        return hero.animation->animator->CurrentState().name;
    }
};

// The stats set the maximum health, which brings the current health with it, and the speed; a change of any other
// stat leaves the health that is left as it is.
TEST_F(CharacterTest, StatsSetHealthAndSpeedAndOtherStatsLeaveTheHealth) {
    StatCollection gear;
    hero.combinedStats.Combine(gear);
    hero.health->TakeDamage(30);
    gear.AddStat("health", 20);
    gear.AddStat("health.boost", 50);
    // The flat bonus comes before the percentage: (100 + 20) * 1.5 = 180. The 30 damage taken
    // earlier is gone, since the new maximum refills the health.
    EXPECT_EQ(hero.health->maxHealth, 180);
    EXPECT_EQ(hero.health->health, 180);
    hero.health->TakeDamage(30);
    gear.AddStat("speed.boost", 100);
    gear.AddStat("damage", 10);
    gear.AddStat("damage.boost", 100);
    EXPECT_EQ(hero.health->maxHealth, 180);
    EXPECT_EQ(hero.health->health, 150);
    hero.health->affects.ApplyAffect({}, DamageableAffects::Type::SLOWED, 1, 0.25);
    // A base speed of 5 doubled by the boost of 100 gives 10, and the slowing leaves a quarter of
    // it, 2.5.
    EXPECT_EQ(hero.Speed(), 2.5f);
}

TEST_F(CharacterTest, ThePlayerRespawnsWhenItsDeathHasPlayed) {
    EXPECT_EQ(State(), "Movement");
    hero.Teleport({5, 0, 5});
    // The effect sits at the Head, 1.5 above the hero's feet, and follows the teleport.
    EXPECT_THAT(hero.health->GetDamageEffectPosition(), IsAt(5, 1.5f, 5));
    EXPECT_TRUE(hero.health->TakeDamage(100));
    EXPECT_EQ(State(), "Fall");
    // The Death clip lasts 1 second, so 1.1 is just past its end and the respawn at the starting
    // place has happened.
    Seconds(1.1);
    EXPECT_EQ(State(), "Movement");
    EXPECT_EQ(hero.health->health, 100);
    EXPECT_THAT(hero.Object().Position(), IsAt(1, 0, 0));
}

TEST_F(CharacterTest, AnAnimationWithoutReturnHoldsItsPoseButNotTheLastOnesItems) {
    hero.animation->preset->Find("Chop")->equipItems.push_back({.item = &Find("Axe")});
    hero.PlayAnimation("Chop");
    EXPECT_TRUE(Find("Axe").IsActiveSelf());

    int completed = 0;
    hero.animation->PlayAnimationWithNoReturnToMovement("Death", 1, true, [&] { ++completed; });
    EXPECT_FALSE(Find("Axe").IsActiveSelf());
    Seconds(1.1);
    // The clip has ended by now, yet this request for movement is refused until
    // AllowReturnToMovement is called.
    hero.animation->PlayMovementAnimation();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(State(), "Fall");
    hero.animation->AllowReturnToMovement();
    EXPECT_EQ(State(), "Movement");
}

TEST_F(CharacterTest, FreezingStopsTurnsAndMarksIt) {
    hero.SetFrozen(true, Vec3(4, 9, 0));
    EXPECT_EQ(hero.animation->animator->GetFloat("Speed"), 0);
    // From (1, 0, 0) the marked point lies 3 along x and 9 up. The height is dropped, which leaves
    // a level turn toward x.
    EXPECT_THAT(hero.Object().Forward(), IsAt(1, 0, 0));
    EXPECT_TRUE(Find("Marker").IsActiveSelf());
}

TEST_F(CharacterTest, APropShowsOnlyDuringItsActivity) {
    // No activity is set up as "mine", so it shows no prop, and the Rod, active in the scene text,
    // is hidden.
    hero.activities->Begin("mine");
    EXPECT_FALSE(Find("Rod").IsActiveSelf());
    hero.activities->Begin("fish");
    EXPECT_TRUE(Find("Rod").IsActiveSelf());
    hero.activities->End("fish");
    EXPECT_FALSE(Find("Rod").IsActiveSelf());
}

TEST_F(CharacterTest, HoldsOneObjectEvenRightAfterReleasingAnother) {
    CharacterHoldObjects& hands = *hero.holdObjects;
    SceneObject& crate = Find("Crate");
    EXPECT_FALSE(hands.ReleaseObject());
    Frames(5);
    hands.HoldObject(&crate);
    // The hands are taken by the crate, so the Axe is refused; the release below still answers the
    // crate.
    hands.HoldObject(&Find("Axe"));
    Seconds(0.5);
    EXPECT_THAT(crate.LocalPosition(), IsAt(0, 0.5f, 1));
    EXPECT_TRUE(hands.ik->isActive);
    EXPECT_EQ(hands.ik->rightHandRotationWeight, 1);

    EXPECT_EQ(hands.ReleaseObject(), &crate);
    Seconds(0.5);
    // The crate stays where it was in the world. Held, its position was relative to the hero at x
    // 1, so the local x of 0 becomes 1.
    EXPECT_THAT(crate.LocalPosition(), IsAt(1, 0.5f, 1));
    EXPECT_FALSE(hands.ik->isActive);
}

TEST(Character, ComplainsOfAMissingAnimation) {
    LoadModelScene(R"(<Object name="Stiff"><TestCharacter useCharacterAnimation="true"/></Object>)");
    EXPECT_EQ(TakeErrors("Character animation cannot be found on Stiff"), 1);
}

}  // namespace
}  // namespace sw::KVT
