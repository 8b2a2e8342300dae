/*
 * Tries small visual components, each in a little scene written as markup inside its test. Load
 * builds the scene, game time is moved on by frames or seconds, and the resulting positions,
 * angles or loaded values are compared with figures that follow from the markup. The last test
 * checks which character becomes the local player.
 */
#include "game/visuals/scene_effects.h"

#include <gmock/gmock.h>

#include "game/characters.h"
#include "game/register_types.h"
#include "game/ui/automatic_animation.h"
#include "game/ui/ui_money_slider.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::Game {
namespace {

// The types have to be registered before the scene is loaded, because the markup names components
// such as Rotate that are looked up by type.
void Load(std::string_view objects) {
    test::StartModel();
    RegisterTypes(TypeRegistry::Global());
    test::LoadScene(objects);
}

TEST(SceneEffects, RotateTurnsAboutTheObjectsOwnAxis) {
    Load(R"(<Object name="Cog" rotation="0 90 0"><Rotate z="1"/></Object>)");
    test::Seconds(1);
    // 305 is -55 degrees modulo a full turn. The 90 degrees about y stay as they were, which a
    // turn about the world's z axis would not allow.
    EXPECT_LT(glm::distance(ToEuler(test::Find("Cog").Rotation()), Vec3(0, 90, 305)), 0.1f);
}

TEST(SceneEffects, AShakeWandersAndEndsExactlyWhereTheCameraWasCreated) {
    Load(R"(<Object name="Camera" position="1 2 3"><CameraShake/></Object>)");
    const Vec3 home(1, 2, 3);
    CameraShake::myCameraShake->ShakeCamera(0.1f, 0.5f);
    // Stops at 0.45 seconds, just inside the shake's 0.5, so every frame looked at must still move
    // the camera.
    for (Vec3 last = home; Clock::GameTime() < 0.45;) {
        test::Frames();
        const Vec3 now = test::Find("Camera").Position();
        // std::exchange stores the new position and hands back the previous one, which gives the
        // step of this frame.
        const Vec3 step = now - std::exchange(last, now);
        EXPECT_GT(glm::length(step), 0);
        // Dividing x by 0.3 turns the limit into an ellipse: a step may reach 0.1 up or down but
        // only 0.03 sideways. The extra 0.0001 allows for rounding.
        EXPECT_LE(glm::length(Vec2(step.x / 0.3f, step.y)), 0.1001f);
        EXPECT_EQ(step.z, 0);
    }
    test::Seconds(0.1);
    EXPECT_EQ(test::Find("Camera").Position(), home);
}

TEST(SceneEffects, AnOffsetStartsTheNamedOrTheFirstStateHalfWay) {
    // Each copy keeps one of its two offsets. Copy0 has the one without a name, which takes the
    // first state, and Copy1 the one for "Second". Half of 10 seconds plus the second played is 6,
    // so x is 6 and 20 + 6 = 26.
    Load(R"(<Repeat count="2" index="i"><Object name="Copy${i}">
      <AnimatorOffset when="${i}" animName="Second"/><AnimatorOffset when="${1 - i}"/>
      <Animator><controller>
        <state name="First"><track field="position.x" keys="0: 0; 10: 10"/></state>
        <state name="Second"><track field="position.x" keys="0: 20; 10: 30"/></state>
      </controller></Animator>
    </Object></Repeat>)");
    test::Seconds(1);
    EXPECT_NEAR(test::Find("Copy0").Position().x, 6, 0.05);
    EXPECT_NEAR(test::Find("Copy1").Position().x, 26, 0.05);
}

TEST(SceneEffects, TheMoneySliderSwingsAndItsMarkerFollowsAlsoAtRest) {
    Load(R"(<Object name="Marker"><UIMoneySlider sliderAnim="@"/>
      <Animator><controller><state name="Slide" speed="0"><track field="position.x" keys="0: 1; 2: 4"/></state></controller></Animator>
    </Object>)");
    UIMoneySlider& slider = test::Find<UIMoneySlider>("Marker");
    // Readings 20 frames apart fall on the quarters of a swing between 1 and 4, which takes 80
    // frames in all.
    for (const double multiplier : {2.5, 4.0, 2.5, 1.0, 2.5}) {
        test::Frames(20);
        EXPECT_NEAR(slider.BonusMultiplier(), multiplier, 0.16);
        EXPECT_NEAR(slider.Object().Position().x, slider.BonusMultiplier(), 1e-4);
    }
    slider.isAnimating = false;
    // At rest the marker must still follow bonusDt: a quarter of the way from 1 to 4 is 1 + 0.25 *
    // 3 = 1.75.
    slider.bonusDt = 0.25f;
    test::Frames(20);
    EXPECT_NEAR(slider.Object().Position().x, 1.75, 1e-4);
}

TEST(SceneEffects, AnAnimationRecordLoadsOverItsDefaults) {
    Load(R"(<Object name="Screen"><AutomaticAnimation><layers>
      <item name="Prompt" layerType="IDLE_ANIMATION">
        <elements><item element="@Screen" animType="ROT_SCALE" delay="0.5"/></elements>
        <settings defaultHideDelay="2"/>
      </item>
    </layers></AutomaticAnimation></Object>)");
    const auto& record = test::Find<AutomaticAnimation>("Screen");
    EXPECT_EQ(record.baseLayer.name, "Base Layer");
    const AutomaticAnimation::Layer& layer = record.layers.at(0);
    EXPECT_EQ(layer.elements.at(0).element->name, "Screen");
    EXPECT_EQ(layer.elements.at(0).animType, AutomaticAnimation::AnimType::ROT_SCALE);
    EXPECT_EQ(layer.settings.defaultHideDelay, 2);
    // The markup sets only defaultHideDelay, so the other settings must keep their defaults.
    EXPECT_EQ(layer.settings.defaultRotationAmount, -180);
}

TEST(GameCharacters, ThePlayerIsTheLocalPlayerOfBothTheGameAndTheFramework) {
    Load(
        R"(<Object name="Hero"><PlayerCharacter type="hero"/></Object><Object><GameCharacter baseSpeed="2"/></Object>)");
    test::Frames();
    // Each class has a localPlayer of its own, and both must point to the hero, not to the plain
    // character beside it.
    EXPECT_EQ(PlayerCharacter::localPlayer->Object().name, "Hero");
    EXPECT_EQ(KVT::BasePlayerCharacter::localPlayer->Object().name, "Hero");
}

}  // namespace
}  // namespace sw::Game
