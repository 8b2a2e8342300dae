/*
 * Drives the camera and joystick components with queued pointer input and checks where cameras,
 * knob and walker end up. The fixture's scene joins a camera manager with two anchors, an
 * on-screen stick and a character that the stick steers, while the panning camera gets a scene of
 * its own. Input is queued first and takes effect when frames run, so a press, a move and a
 * release are each followed by frames before anything is read.
 */
#include "game_framework/model/world/cameras.h"

#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/model/entities/base_joystick_controlled_player_character.h"
#include "support/engine/ui.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;

// Adds nothing to its base. It exists to give the scene text a concrete type to create.
class Walker : public BaseJoystickControlledPlayerCharacter {};

/// A camera looking down the z axis with two anchors, a panning camera, and a joystick whose frame is 200 pixels wide
/// on the 540 x 960 screen.
class CamerasTest : public testing::Test {
protected:
    CamerasTest() {
        StartModel();
        // Must come before LoadScene, which looks up the Walker element by its registered type.
        TypeRegistry::Global().Add<Walker>();
        LoadScene(R"(
            <Object name="Main" position="0 10 -10"><Camera main="true"/></Object>
            <Object name="Rig"><SimpleCameraManager mainCamera="@Main">
              <cameras><Config id="near" camera="@Near"/><Config id="far" camera="@Far"/></cameras>
            </SimpleCameraManager></Object>
            <Object name="Near" position="0 2 -4"><Camera/></Object>
            <Object name="Far" position="0 30 -30" rotation="45 0 0"><Camera/></Object>
            <Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="40 1 40"/></Object>
            <Object name="Walker"><Walker type="walker" joystick="@Stick"/><CharacterController/></Object>
            <Ui><Canvas/>
              <Ui name="Stick" anchor="bottom-left" size="400 400" at="200 200"><SimpleUIJoystick root="@Stick"
                  area="@Area" handle="@Knob"/>
                <Ui name="Area" size="400 400"><Ui name="Knob" size="100 100"/></Ui>
              </Ui>
            </Ui>)");
        AddEventSystem();
        Frames();
    }

    static SimpleCameraManager& Rig() { return Find<SimpleCameraManager>("Rig"); }
    static SimpleUIJoystick& Stick() { return Find<SimpleUIJoystick>("Stick"); }
};

TEST_F(CamerasTest, AnAnchorIsTakenAtOnceOrAfterItsTransition) {
    int arrived = 0;
    // With a duration of 0 the camera moves and the callback runs inside the call, before any
    // frame.
    Rig().SetActiveCamera("far", 0, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    EXPECT_THAT(Find("Main").Position(), IsAt(0, 30, -30));
    // An anchor lends its pose to the main camera and does not render itself.
    EXPECT_FALSE(Find<Camera>("Far").IsEnabled());

    Rig().SetActiveCamera("near", 0.5f, [&] { ++arrived; });
    // Halfway through the half second the callback has not run again and the height lies strictly
    // between the anchors' 30 and 2. The next 0.3 seconds carry the time past the end, to 0.55.
    Seconds(0.25);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(Rig().transitioning);
    const float midway = Find("Main").Position().y;
    EXPECT_GT(midway, 2);
    EXPECT_LT(midway, 30);
    Seconds(0.3);
    EXPECT_EQ(arrived, 2);
    EXPECT_THAT(Find("Main").Position(), IsAt(0, 2, -4));

    // An unknown anchor leaves the camera where it is.
    Rig().SetActiveCamera("nowhere");
    // Near was the last valid anchor. Moving it shows that the main camera no longer follows it
    // after the failed request.
    Find("Near").SetPosition({5, 5, 5});
    Seconds(0.1);
    EXPECT_THAT(Find("Main").Position(), IsAt(0, 2, -4));
}

// The size scales with height over width. At 500 x 1000 the ratio is 2 and the size 40, at 1000 x
// 500 it is 0.5 and the size 10, so the width in view stays the same. A frame has to run after
// each change of the screen.
TEST_F(CamerasTest, AnOrthographicWidthFollowsTheScreensShape) {
    Screen::Set({500, 1000});
    Find("Near").AddComponent<OrthographicCameraWidth>([](OrthographicCameraWidth& fit) { fit.aspect = 1; });
    Frames();
    EXPECT_FLOAT_EQ(Find<Camera>("Near").orthographicSize, 40);
    Screen::Set({1000, 500});
    Frames();
    EXPECT_FLOAT_EQ(Find<Camera>("Near").orthographicSize, 10);
}

TEST_F(CamerasTest, TheStickMeasuresAQuarterOfItsFrameAndTheKnobHalf) {
    struct Case {
        Vec2 offset;
        Vec2 stick;
        Vec2 knob;
    };
    // The offsets below count from this point, so the place of the press becomes the centre of the
    // stick.
    Input::QueuePress({300, 300});
    Frames();
    EXPECT_TRUE(Stick().IsActive());
    EXPECT_TRUE(Find("Area").IsActiveSelf());
    // A quarter of the 200 pixel frame is 50 pixels, the full deflection. So 25 pixels read as
    // 0.5, 80 are cut to 1, and (30, 40), exactly 50 long, gives (0.6, 0.8). The knob is placed in
    // canvas units, at the stick's value times half of the 400 unit frame: 0.6 * 200 = 120.
    for (const Case& c : {Case{{80, 0}, {1, 0}, {200, 0}}, Case{{25, 0}, {0.5f, 0}, {100, 0}},
                          Case{{30, 40}, {0.6f, 0.8f}, {120, 160}}}) {
        Input::QueueMove(Vec2(300, 300) + c.offset);
        Frames();
        EXPECT_NEAR(Stick().JoystickPosition().x, c.stick.x, 1e-4f);
        EXPECT_NEAR(Stick().JoystickPosition().y, c.stick.y, 1e-4f);
        EXPECT_NEAR(Find<UiRect>("Knob").At().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(Find<UiRect>("Knob").At().y, c.knob.y, 1e-3f);
    }
    Input::QueueRelease({330, 340});
    Frames();
    EXPECT_FALSE(Stick().IsActive());
    EXPECT_EQ(Stick().JoystickPosition(), Vec2(0));
}

TEST_F(CamerasTest, ADisabledStickForgetsItsValue) {
    Input::QueuePress({300, 300});
    Frames();
    Input::QueueMove({380, 300});
    Frames();
    // Disabled in mid-drag, with no release and no further frame. The value must drop to zero at
    // once, or whoever reads the stick would keep moving.
    Stick().SetEnabled(false);
    EXPECT_EQ(Stick().JoystickPosition(), Vec2(0));
    EXPECT_FALSE(Find("Area").IsActiveSelf());
}

TEST_F(CamerasTest, TheWalkerGoesWhereTheStickPointsAsTheCameraSeesIt) {
    // The near anchor has no rotation, so up on the stick means +z in the world.
    Rig().SetActiveCamera("near");
    Frames();
    Input::QueuePress({300, 300});
    Frames();
    // 80 pixels straight up is beyond the 50 needed for full deflection, so the walker goes at
    // full stick for the whole second.
    Input::QueueMove({300, 380});
    Seconds(1);
    const Vec3 walked = Find("Walker").Position();
    EXPECT_GT(walked.z, 2);
    EXPECT_NEAR(walked.x, 0, 0.05f);
    EXPECT_NEAR(Find("Walker").Forward().z, 1, 0.05f);

    Input::QueueRelease({300, 380});
    Frames();
    // Taken one frame after the release, once the stick has gone back to zero. From here the
    // walker may drift by less than 0.05.
    const Vec3 stopped = Find("Walker").Position();
    Seconds(0.5);
    EXPECT_NEAR(glm::length(Find("Walker").Position() - stopped), 0, 0.05f);
}

// The camera looks straight down from a height of 10, and its limits are a box 6 wide and 6 deep
// around it, so x and z stay between -3 and 3.
TEST(PanningCameraTest, ADragMovesTheCameraAgainstTheFingerInsideItsLimits) {
    StartModel();
    LoadScene(R"(
        <Object name="Eye" position="0 10 0" rotation="90 0 0">
          <Camera main="true" orthographic="true" orthographicSize="10"/>
          <SimplePanningCamera layer="13" limits="@Box" movementMask="1 0 1"/>
        </Object>
        <Object name="Box" position="0 10 0"><BoxCollider isTrigger="true" size="6 1 6"/></Object>
        <Object name="Floor" position="0 -0.5 0" layer="13"><BoxCollider size="80 1 80"/></Object>)");
    Frames();
    auto& eye = Find<SimplePanningCamera>("Eye");
    // x and z are clamped to the box, but y stays 4 although the box spans 9.5 to 10.5: the
    // movement mask leaves that axis out.
    EXPECT_THAT(eye.Limit({5, 4, -9}), IsAt(3, 4, -3));

    // A mask of nothing keeps the camera where it is, however far the finger goes.
    eye.movementMask = Vec3(0);
    Input::QueuePress({270, 480});
    Frames();
    Input::QueueMove({370, 480});
    Frames(10);
    Input::QueueRelease({370, 480});
    Frames(10);
    EXPECT_THAT(Find("Eye").Position(), IsAt(0, 10, 0));
    eye.movementMask = {1, 0, 1};

    Input::QueuePress({270, 480});
    Frames();
    EXPECT_TRUE(eye.mouseDown);
    Input::QueueMove({370, 480});
    Frames(10);
    // The finger went right, so the camera goes left. The small excess over 3 in the next check
    // allows for float error at the limit.
    EXPECT_LT(Find("Eye").Position().x, -0.5f);
    EXPECT_GE(Find("Eye").Position().x, -3.001f);
    Input::QueueRelease({370, 480});
    Frames();
    EXPECT_FALSE(eye.mouseDown);

    // Let go before the camera has caught up, it glides on past where the finger left it.
    Input::QueuePress({370, 480});
    Frames();
    Input::QueueMove({300, 480});
    Frames();
    Input::QueueRelease({300, 480});
    Frames();
    // What is left between the camera and the point the drag was taking it to. The assertion makes
    // sure there is a real gap, since without one the glide could not be told from ordinary
    // catching up.
    const float shortBy = eye.capturePos.x - Find("Eye").Position().x;
    ASSERT_GT(shortBy, 0.1f);
    const float released = Find("Eye").Position().x;
    Frames(30);
    // Merely catching up would cover exactly shortBy. Covering more means the camera kept some
    // speed after the release.
    EXPECT_GT(Find("Eye").Position().x - released, shortBy);

    eye.MoveTo({2, 0, 2});
    EXPECT_TRUE(eye.autoMoving);
    // Long enough for the automatic move to end by itself. It may stop up to 1 unit short of the
    // goal, which lies inside the limits.
    Seconds(3);
    EXPECT_FALSE(eye.autoMoving);
    EXPECT_NEAR(Find("Eye").Position().x, 2, 1);
}

}  // namespace
}  // namespace sw::KVT
