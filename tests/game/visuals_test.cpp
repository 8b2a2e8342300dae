/*
 * Changes the generator's charge and the level in the loop scene and checks how the visuals
 * follow: light cells, wire, bulbs, rotor, hop and wheel skins. AddPower and Charge raise the
 * charge and ResetPower clears it. The visuals catch up over the next frames, so the tests let
 * time pass before they read them. The last test counts the idle frames that allocate memory.
 */
#include "engine/animation/animator.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/flat_renderer.h"
#include "engine/render/light.h"
#include "engine/ui/image.h"
#include "game/level_database.h"
#include "game/visuals/generator_animations.h"
#include "game/visuals/power_generator_wire.h"
#include "game/visuals/powered_colors.h"
#include "game/visuals/prize_wheel_skins.h"
#include "loop_scene.h"
#include "support/allocations.h"

namespace sw::Game {
namespace {

class Visuals : public LoopScene {
protected:
    // All the taps fall into the same frame, as no time passes between them.
    static void AddPower(int taps) {
        while (taps-- > 0) Generator().AddPower();
    }

    /// A character for each light group: "*" when it glows.
    static std::string Cells() {
        std::string cells;
        for (int i = 0; i < 4; ++i) {
            cells += test::Find<MeshRenderer>(Format("Cell{0}", i)).OwnMaterial().emission.b > 0 ? '*' : '.';
        }
        return cells;
    }
};

TEST_F(Visuals, TheWorldLightsUpWithTheChargeAndGoesDarkAtAReset) {
    Load();
    const auto& wire = test::Find<PowerGeneratorWire>("Wire");
    // The face colour and the light below are references and show the current value at each check,
    // while dimFace and fullLight are copies kept for comparison.
    const Color& face = Wheel().reel->FindChild("Face")->GetComponent<SpriteRenderer>()->color;
    const Color dimFace = face;
    const float& light = test::Find<Light>("Flicker").intensity;

    // 28 taps fill the wire to 0.56, which is 0.02 a tap, and light two of the four groups. The
    // wire's particles run only while it catches up.
    AddPower(28);
    test::Frames();
    EXPECT_EQ(wire.wireParticles->rate, 15);
    test::Seconds(2);
    EXPECT_EQ(Cells(), "**..");
    EXPECT_NEAR(wire.wireMaterial->clip, 0.56, 0.01);
    EXPECT_EQ(wire.wireParticles->rate, 0);
    EXPECT_TRUE(Scenes::FindObject("BulbOn") && !Scenes::FindObject("BulbOff"));
    EXPECT_EQ(face, dimFace);

    Charge();
    test::Seconds(2);
    EXPECT_EQ(Cells(), "****");
    EXPECT_EQ(face, Colors::white);
    EXPECT_EQ(test::Find<Image>("SpinButton").color, Colors::white);
    const float fullLight = light;

    Generator().ResetPower();
    // At 0.02 a tap this is 0.26, just past the first quarter.
    AddPower(13);
    Generator().ResetPower();  // while the first group's glow is rising
    test::Seconds(2);
    EXPECT_EQ(Cells(), "....");
    EXPECT_TRUE(!Scenes::FindObject("BulbOn") && Scenes::FindObject("BulbOff"));
    EXPECT_EQ(face, dimFace);
    EXPECT_EQ(test::Find<Shadow>("SpinButton").color, unpoweredColor);
    EXPECT_LT(light, fullLight / 2);
}

TEST_F(Visuals, TheRotorFollowsTheTapsAndRunsDownAfterThem) {
    Load();
    Animator& animator = test::Find<Animator>("Generator");
    // So high a rate brings the rotor to its target almost at once, so the speed of 0.5 after 25
    // taps can be read without waiting for it to spin up.
    test::Find<PowerGeneratorAnimation>("Generator").spinUpRate = 1000;
    AddPower(25);
    test::Seconds(0.9);
    EXPECT_NEAR(animator.GetFloat("Speed"), 0.5, 0.001);
    test::Seconds(1.1);
    EXPECT_NEAR(animator.GetFloat("Speed"), 0.3, 0.01);
    Charge();
    test::Frames();
    EXPECT_EQ(animator.CurrentState().name, "Ready");
    EXPECT_EQ(animator.GetFloat("Speed"), 0);
}

TEST_F(Visuals, QuickTapsStackTheHopUpToItsLimitAndAFullChargeFloats) {
    Load(
        R"(<Object name="Hopper" position="0 1 0"><OldPowerGeneratorAnimation objectToAnimate="@" powerGenerator="@Generator"/></Object>)");
    // Returns the highest rise above the resting height of 1, reading the position before each
    // frame is run.
    const auto peakOver = [](int frames) {
        float peak = 0;
        for (; frames > 0; --frames, test::Frames()) peak = std::max(peak, test::Find("Hopper").Position().y - 1);
        return peak;
    };
    // A tap adds 0.2 to a hop that has not come down yet, up to the limit of 0.5.
    for (const float expected : {0.2f, 0.4f, 0.5f, 0.5f}) {
        AddPower(1);
        EXPECT_NEAR(peakOver(8), expected, expected / 5);
    }
    Charge();
    EXPECT_NEAR(peakOver(200), 0.05, 0.001);
    Generator().ResetPower();
    EXPECT_EQ(peakOver(200), 0);
}

TEST_F(Visuals, TheSkinFollowsTheLevelAndBringsItsPointerAndFace) {
    Load();
    auto& skins = test::Find<PrizeWheelSkins>("Wheel");
    std::set<const Sprite*> faces;
    // Runs a frame, checks that exactly one skin is active and that the wheel's pointer is visible
    // with it, notes the face sprite, and returns the level from which the skin applies.
    const auto shown = [&] {
        test::Frames();
        faces.insert(Wheel().reel->FindChild("Face")->GetComponent<SpriteRenderer>()->sprite.get());
        const auto isActive = [](const auto& skin) { return skin.skinObject->IsActiveSelf(); };
        EXPECT_EQ(std::ranges::count_if(skins.skins, isActive), 1);
        EXPECT_TRUE(Wheel().pointerAnimator->Object().IsActiveInHierarchy());
        return std::ranges::find_if(skins.skins, isActive)->levelActivated;
    };
    // One level-up follows each reading, so each of the three skins lasts for two levels here.
    for (const int expected : {1, 1, 3, 3, 5, 5}) {
        EXPECT_EQ(shown(), expected);
        LevelUp();
    }
    EXPECT_EQ(faces.size(), 3u);

    LevelDatabase::SetCurrentLevel(0);
    // With the list reversed the first level must still get its skin, so the choice has to go by
    // levelActivated and not by position.
    std::ranges::reverse(skins.skins);
    skins.Refresh();
    EXPECT_EQ(shown(), 1);
}

TEST_F(Visuals, MostIdleFramesAllocateNothing) {
    Load();
    // Lets the scene settle first, so that the allocations of its start are not counted.
    test::Seconds(10);
    int allocating = 0;
    for (int frame = 0; frame < 300; ++frame) allocating += test::CountAllocations([] { test::Frames(); }) > 0;
    EXPECT_LT(allocating, 30);
}

}  // namespace
}  // namespace sw::Game
