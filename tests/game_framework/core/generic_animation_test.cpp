/*
 * Checks how GenericAnimation starts, ends, cancels and poses animations, and how IKHands moves a
 * hand. The fixture builds one character with an arm, an axe and a small preset. Note makes
 * callbacks that append a word to trace, so the order of calls can be compared as text. The Swing
 * state has no events and its plays end by clipLength, whereas Jab carries its own hit and finish
 * events.
 */
#include "game_framework/core/animation/generic_animation.h"

#include "game_framework/core/animation/ik_hands.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;

class CharacterRig : public GameCoreTest {
protected:
    CharacterRig() {
        WriteAsset("axe.xml", R"(<Template><Object name="Axe" position="0 0 1"/></Template>)");
        WriteAsset("moves.xml", R"(<AnimationPreset><animations>
              <item type="swing" sequenceName="Swing" clipLength="1"/>
              <item type="jab" sequenceName="Jab" clipLength="1"/>
              <item type="chop" sequenceName="Swing" clipLength="1">
                <equipItems><item bone="RightHand" template="template:axe"/></equipItems></item>
            </animations></AnimationPreset>)");
        LoadScene(R"(
            <Object name="Hero">
              <GenericAnimation animator="@" preset="moves"/>
              <IKHands manuallySpecifyHands="false" handPositions="@Crate" rightHandPositionWeight="1"/>
              <Animator><controller>
                <state name="Idle"/><state name="Swing" length="1"/>
                <state name="Jab"><event at="0.1" call="OnAnimationHit"/><event at="0.3" call="OnAnimationFinished"/></state>
              </controller></Animator>
              <Object name="RightUpperArm"><Object name="RightLowerArm" position="1 0 0">
                <Object name="RightHand" position="1 0 0"><Object name="Hand_R"/></Object></Object></Object>
            </Object>
            <Object name="Crate" position="1 0 1"><IKHandPositions attachRight="@"/></Object>)");
        hero = &Find<GenericAnimation>("Hero");
        // Entries belong to the preset, not the scene, so each is given the hero's animator before
        // a test plays it.
        for (const auto& entry : hero->preset->animations) entry->Initialize(*hero->animator);
        Frames();
    }
    GenericAnimation::Callback Note(std::string text) {
        return [this, text] { trace += text + " "; };
    }

    Ref<GenericAnimation> hero;
    std::string trace;
};

TEST_F(CharacterRig, ACancelledPlayDoesNotCutTheNextShort) {
    hero->PlayAnimation("swing", 2);
    Seconds(0.2);
    hero->CancelAnimation();
    Seconds(0.1);
    // The chop must get its full second after the cancelled swing: it still plays at 0.95 s and is
    // over at 1.05 s. The swing requested right after it passes false and leaves the running chop
    // alone.
    hero->PlayAnimation("chop", Note("done"), Note("hit"));
    hero->PlayAnimation("swing", 1, false);
    Seconds(0.95);
    EXPECT_TRUE(hero->IsPlayingAnimation("chop") && Find("Axe").IsActiveSelf());
    // The hand is at (2, 0, 0), and the axe keeps its template's offset of (0, 0, 1).
    EXPECT_THAT(Find("Axe").Position(), IsAt(2, 0, 1));
    Seconds(0.1);
    EXPECT_FALSE(hero->IsPlayingAnimation() || Find("Axe").IsActiveSelf());
    EXPECT_EQ(trace, "hit done ");
}

TEST_F(CharacterRig, TheClipsOwnEventsComeFirstAndOnlyOnce) {
    hero->onAnimationEventFinished.Subscribe(Note("heard"));
    hero->PlayAnimation("jab", Note("done"), Note("hit"));
    Seconds(0.2);
    EXPECT_EQ(trace, "hit ");
    Seconds(0.2);
    EXPECT_EQ(trace, "hit done heard ");
    hero->PlayAnimation("swing");
    Seconds(2);
    // A swing ends without a finish event, so it adds no "heard", and the callbacks of the jab
    // must not run again.
    EXPECT_EQ(trace, "hit done heard ");
}

TEST_F(CharacterRig, ACallbackMayStartTheNextPlay) {
    hero->PlayAnimation("swing", [&] {
        // The chop starts inside the second swing's hit callback, yet that swing still reports its
        // own finish once.
        hero->PlayAnimation("swing", Note("second"), [&] { hero->PlayAnimation("chop", Note("third")); });
    });
    Seconds(2.5);
    EXPECT_EQ(trace, "second ");
    EXPECT_TRUE(hero->IsPlayingAnimation("chop"));
    Seconds(1);
    EXPECT_EQ(trace, "second third ");
}

TEST_F(CharacterRig, AnUnknownTypeFailsAfterFinishingThePlay) {
    hero->PlayAnimation("swing", Note("done"));
    // The running play is finished before the exception leaves the call, so "done" is recorded
    // although no new play starts.
    EXPECT_THROW(hero->PlayAnimation("dance"), ArgumentError);
    EXPECT_EQ(trace, "done ");
    EXPECT_FALSE(hero->IsPlayingAnimation());
}

TEST_F(CharacterRig, APoseHoldsWithoutPlaying) {
    hero->SetAnimationTime("chop", 0.5f);
    Seconds(2);
    // A held pose is reported when asked for by name, while the check without a name stays false.
    EXPECT_TRUE(hero->IsPlayingAnimation("chop") && !hero->IsPlayingAnimation());
    EXPECT_FLOAT_EQ(hero->animator->CurrentState().normalizedTime, 0.5f);
    hero->SetAnimationTime("swing", 0);
    EXPECT_FALSE(Find("Axe").IsActiveSelf());
}

TEST_F(CharacterRig, TheHandReachesOnlyWhileActive) {
    EXPECT_THAT(Find("Hand_R").Position(), IsAt(2, 0, 0));
    Find<IKHands>("Hero").isActive = true;
    Frames();
    // The target is about 1.41 from the shoulder at the origin, so two bones of length 1 reach it
    // with the elbow at a right angle.
    EXPECT_THAT(Find("Hand_R").Position(), IsAt(1, 0, 1));
}

}  // namespace
}  // namespace sw::KVT
