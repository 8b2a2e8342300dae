/*
 * Checks the follow camera together with a billboard and a hovering sign in one scene built by the
 * fixture. The camera eases toward a moved target, so time has to pass before its position is
 * read. LargestShake measures shakes as sideways movement.
 */
#include "game_framework/core/camera/camera_follow.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;

class FollowCamera : public GameCoreTest {
protected:
    FollowCamera() {
        LoadScene(R"(
            <Object name="Hero" rotation="0 90 0"/>
            <Object name="Sign" position="0 3 0"><Billboard/><HoverAbove hoverTransform="@Hero" keepOrientation="false"/></Object>
            <Object name="Eye"><Camera main="true"/>
              <SimpleCameraFollow target="@Hero" offset="0 2 -5" lookOffset="0 2 0" speed="0.1"
                                  useRaycast="true" raycastLayer="9" raycastRadius="1">
                <offsetSpace xzAxis="Local" yAxis="Local"/></SimpleCameraFollow></Object>
            <Object layer="9" position="-5 1 20"><BoxCollider size="3"/></Object>)");
        Frames();
    }

    static float LargestShake() {
        float largest = 0;
        for (int i = 0; i < 70; ++i) {
            Frames();
            // The camera looks along +x and rests at z = 0, so the size of z is the shake alone.
            largest = std::max(largest, std::abs(Find("Eye").Position().z));
        }
        return largest;
    }
};

TEST_F(FollowCamera, SnapsThenFollowsAndRisesOverAnObstacle) {
    // The hero is turned by 90 degrees, so the local offset (0, 2, -5) becomes (-5, 2, 0).
    EXPECT_THAT(Find("Eye").Position(), IsAt(-5, 2, 0));
    EXPECT_THAT(Find("Sign").Forward(), IsAt(1, 0, 0));
    Find("Hero").SetPosition({0, 0, 20});
    SimpleCameraFollow::Instance()->SetTargetFieldOfView(30);
    Seconds(3);
    // The box is centred at height 1 with size 3, so its top is at 2.5; the cast radius of 1 lifts
    // the camera from 2 to 3.5.
    EXPECT_THAT(Find("Eye").Position(), IsAt(-5, 3.5, 20));
    EXPECT_THAT(Find("Sign").Position(), IsAt(0, 3, 20));
    EXPECT_NEAR(Find<Camera>("Eye").fieldOfView, 30, 0.01);
}

TEST_F(FollowCamera, AWeakerShakeDoesNotReplaceAStrongerOne) {
    const auto follow = SimpleCameraFollow::Instance();
    for (const auto preset : {PresetShake::MEDIUM, PresetShake::LARGE, PresetShake::SMALL}) follow->Shake(preset);
    EXPECT_GT(LargestShake(), 0.2f);
    follow->Shake(2, 40, 1);
    EXPECT_NEAR(LargestShake(), 0.47f, 0.04f);
    EXPECT_LT(LargestShake(), 0.001f);
}

}  // namespace
}  // namespace sw::KVT
