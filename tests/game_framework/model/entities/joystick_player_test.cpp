/*
 * Steers a walker with a simulated finger on an on-screen joystick and measures where it goes,
 * where it faces and what its animator is told. Input is queued and takes effect as frames run, so
 * a press, a move and a release are separated by frames. The camera's turn decides which way a
 * push leads. In free mode the walker faces its way, and in targeted mode it keeps facing its
 * target and strafes.
 */
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "game_framework/model/combat/damageable.h"
#include "game_framework/model/entities/base_joystick_controlled_player_character.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/world/cameras.h"
#include "support/engine/ui.h"
#include "support/game_framework/model/joystick.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;
using Mode = BaseJoystickControlledPlayerCharacter::MovementMode;

class Walker : public BaseJoystickControlledPlayerCharacter {};

constexpr Vec2 stickCentre{300, 300};

/// A walker of speed 5 on a wide floor, with a far-off post on its left and a tree ahead.
class JoystickPlayerTest : public testing::Test {
protected:
    // The post and the tree are 100 away, so a short walk hardly changes their direction: 2.5
    // units sideways turn the walker by about 1.4 degrees. The post is 7 high to show that height
    // doesn't tilt the walker. The Death clip of 60 seconds keeps a dead walker from respawning
    // during a push.
    JoystickPlayerTest() {
        StartModel();
        TypeRegistry::Global().Add<Walker>();
        LoadScene(R"(
            <Object name="Eye" position="0 10 -10" rotation="30 0 0"><Camera main="true"/></Object>
            <Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="200 1 200"/></Object>
            <Object name="Post" position="-100 7 0"/>
            <Object name="Tree" position="0 0 100"/>
            <Object name="Walker">
              <Walker type="walker" joystick="@Stick" useCharacterAnimation="true"/><CharacterController/>
              <Object name="Body">
                <Animator><controller>
                  <float name="Speed"/><float name="x"/><float name="y"/><state name="Movement"/><state name="Fall"/>
                </controller></Animator>
                <CharacterAnimation><preset><AnimationPreset><animations>
                  <item type="Death" sequenceName="Fall" clipLength="60"/>
                </animations></AnimationPreset></preset></CharacterAnimation>
              </Object>
            </Object>)" +
                  std::string(joystickUi));
        AddEventSystem();
        // One frame runs before a test queues its first press, so that the new scene and event
        // system have been updated.
        Frames();
    }

    static Walker& Me() { return Find<Walker>("Walker"); }
    static float Parameter(const char* name) { return Me().animation->animator->GetFloat(name); }

    /// Holds the stick pushed by `push` (a full push is 1) for `seconds`, and lets go; answers the distance walked.
    static Vec3 Push(Vec2 push, double seconds = 1) {
        const Vec3 start = Me().Object().Position();
        Input::QueuePress(stickCentre);
        // The press has to be handled at the centre before the finger moves, as the push is
        // measured from there.
        Frames();
        Input::QueueMove(stickCentre + push * 80.0f);
        Seconds(seconds);
        // The distance is taken before the release, so the frame that follows it doesn't count.
        const Vec3 walked = Me().Object().Position() - start;
        Input::QueueRelease(stickCentre + push * 80.0f);
        Frames();
        return walked;
    }
};

// Up walks along the camera's horizontal forward and right along its horizontal right, at the walker's speed; a free
// walker turns to face where it goes.
TEST_F(JoystickPlayerTest, TheStickWalksAsTheCameraSeesItAndTheWalkerFacesItsWay) {
    struct Case {
        Vec3 camera;
        Vec2 push;
        Vec3 way;
    };
    // Turned by 90 degrees, the camera looks along x and its right is -z, so up leads to (1, 0, 0)
    // and right to (0, 0, -1). The cases that look straight down use sideways pushes, since the
    // camera's right is still level there.
    for (const Case& c : {Case{{30, 0, 0}, {0, 1}, {0, 0, 1}}, Case{{30, 0, 0}, {1, 0}, {1, 0, 0}},
                          Case{{30, 0, 0}, {-1, 0}, {-1, 0, 0}}, Case{{30, 0, 0}, {0, -1}, {0, 0, -1}},
                          Case{{30, 90, 0}, {0, 1}, {1, 0, 0}}, Case{{30, 90, 0}, {1, 0}, {0, 0, -1}},
                          Case{{90, 0, 0}, {1, 0}, {1, 0, 0}}, Case{{90, 90, 0}, {-1, 0}, {0, 0, 1}}}) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera.x << " " << c.camera.y << ", push " << c.push.x << " "
                                        << c.push.y);
        Me().Teleport({0, 0, 0});
        Find("Eye").SetLocalEuler(c.camera);
        const Vec3 walked = Push(c.push);
        // One second at speed 5 covers 5 units. The next line takes that part off the level walk,
        // and what is left is sideways drift, which must be almost nothing.
        EXPECT_NEAR(glm::dot(walked, c.way), 5, 0.3f);
        EXPECT_NEAR(glm::length(Vec3(walked.x, 0, walked.z) - glm::dot(walked, c.way) * c.way), 0, 0.05f);
        EXPECT_GT(glm::dot(Me().Object().Forward(), c.way), 0.99f);
    }
}

TEST_F(JoystickPlayerTest, ACameraLookingStraightDownHasNoUpOnTheStick) {
    // Looking straight down, the camera's forward has no horizontal part, so up and down give no
    // direction to walk in. The walker must stand and keep its facing rather than turn toward a
    // zero vector.
    Find("Eye").SetLocalEuler({90, 0, 0});
    Me().LookAt({-3, 0, 0});
    for (const Vec2& push : {Vec2(0, 1), Vec2(0, -1)}) {
        EXPECT_NEAR(glm::length(Push(push)), 0, 0.01f);
        EXPECT_THAT(Me().Object().Forward(), IsAt(-1, 0, 0));
    }
}

TEST_F(JoystickPlayerTest, AFreeWalkerWithoutAFingerStandsAndKeepsItsTurn) {
    Me().LookAt({0, 0, -3});
    // A push of zero presses the stick without moving it, so there is no way to turn to and the
    // earlier facing stays.
    EXPECT_NEAR(glm::length(Push({0, 0})), 0, 0.01f);
    EXPECT_THAT(Me().Object().Forward(), IsAt(0, 0, -1));
    EXPECT_NEAR(Parameter("Speed"), 0, 1e-4f);
}

TEST_F(JoystickPlayerTest, TheMovementSpeedFollowsHowFarTheStickIsPushed) {
    Input::QueuePress(stickCentre);
    Frames();
    Input::QueueMove(stickCentre + Vec2(25, 0));
    Seconds(0.5);
    // A finger 25 off the centre reads as half speed; the 80 used by Push gives the full one.
    EXPECT_NEAR(Parameter("Speed"), 0.5f, 0.02f);
    Input::QueueRelease(stickCentre);
    Frames(2);
    EXPECT_NEAR(Parameter("Speed"), 0, 0.02f);
}

// A targeted walker turns to its target, standing or walking, and its animation takes the way in its own frame: facing
// the post on its left, a walk toward the tree is a step to its right.
TEST_F(JoystickPlayerTest, ATargetedWalkerFacesItsTargetAndStrafes) {
    const Vec3 start = Me().Object().Position();
    Me().SetMovementMode(Mode::TARGETED, &Find("Post"));
    Seconds(1);
    // Turning to the target needs no push and must not move the walker from its place.
    EXPECT_THAT(Me().Object().Position(), IsAt(start.x, start.y, start.z));
    EXPECT_THAT(Me().Object().Forward(), IsAt(-1, 0, 0));

    struct Case {
        Vec2 push;
        Vec2 local;
    };
    // Facing -x, the walker has +z on its right. Pushing down therefore steps to its left, (-1,
    // 0), and pushing left walks straight at the post, (0, 1).
    for (const Case& c : {Case{{0, 1}, {1, 0}}, Case{{0, -1}, {-1, 0}}, Case{{-1, 0}, {0, 1}}}) {
        SCOPED_TRACE(testing::Message() << "push " << c.push.x << " " << c.push.y);
        Input::QueuePress(stickCentre);
        Frames();
        Input::QueueMove(stickCentre + c.push * 80.0f);
        Seconds(0.5);
        EXPECT_NEAR(Parameter("x"), c.local.x, 0.05f);
        EXPECT_NEAR(Parameter("y"), c.local.y, 0.05f);
        EXPECT_GT(glm::dot(Me().Object().Forward(), Vec3(-1, 0, 0)), 0.99f);
        Input::QueueRelease(stickCentre);
        Frames();
    }
}

TEST_F(JoystickPlayerTest, AFreeModeKeepsTheTargetForALaterTargetedMode) {
    Me().SetMovementMode(Mode::TARGETED, &Find("Post"));
    Me().SetMovementMode(Mode::FREE, &Find("Tree"));
    // The target given along with free mode is ignored, so the post is still remembered.
    EXPECT_EQ(Me().targetedMovementTarget.Get(), &Find("Post"));
    Seconds(1);
    // No frame ran while the walker was targeted, so it still faces as it started; free mode
    // doesn't turn it to the post.
    EXPECT_THAT(Me().Object().Forward(), IsAt(0, 0, 1));

    // Without a target of its own, this call takes up the remembered post, whereas the later call
    // with the tree replaces it.
    Me().SetMovementMode(Mode::TARGETED);
    Seconds(1);
    EXPECT_THAT(Me().Object().Forward(), IsAt(-1, 0, 0));
    Me().SetMovementMode(Mode::TARGETED, &Find("Tree"));
    Seconds(1);
    EXPECT_THAT(Me().Object().Forward(), IsAt(0, 0, 1));
}

TEST_F(JoystickPlayerTest, AFrozenOrDeadWalkerIgnoresTheStick) {
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "dead" : "frozen");
        Me().Teleport({0, 0, 0});
        Me().LookAt({0, 0, 3});
        if (dies) {
            // Undoes the freezing of the round before, so that death alone accounts for the walker
            // standing still. Death comes last because nothing here revives the walker.
            Me().SetFrozen(false);
            Me().health->TakeDamage(1000);
        } else {
            Me().SetFrozen(true);
        }
        EXPECT_NEAR(glm::length(Push({1, 0})), 0, 0.01f);
        EXPECT_THAT(Me().Object().Forward(), IsAt(0, 0, 1));
    }
}

TEST_F(JoystickPlayerTest, LookingAndTeleportingLeaveTheControllerOn) {
    // The point is 40 high, but the walker turns level toward x.
    Me().LookAt({3, 40, 0});
    EXPECT_THAT(Me().Object().Forward(), IsAt(1, 0, 0));
    Me().Teleport({4, 0, 4});
    EXPECT_THAT(Me().Object().Position(), IsAt(4, 0, 4));
    EXPECT_TRUE(Me().controller->IsEnabled());
    // A walk of full length after the teleport shows that the controller still moves the walker,
    // beyond merely being enabled.
    EXPECT_NEAR(Push({1, 0}).x, 5, 0.3f);
}

}  // namespace
}  // namespace sw::KVT
