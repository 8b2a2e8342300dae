/*
 * Feeds pointer input to the swipe managers and the raycast dragger, and steady motion to the
 * velocity tracker. Stroke queues a press, moves and a release with frames in between, while
 * callbacks set by the test record what the components report.
 */
#include "game_framework/core/input/gestures.h"

#include "engine/input/input.h"
#include "game_framework/core/input/velocity_tracker.h"
#include "support/engine/ui.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::FloatNear;

class Gestures : public GameCoreTest {
protected:
    Gestures() {
        LoadScene(R"(
            <Object name="Player"><DeltaSwipeManager/><SimpleSwipeManager/>
              <SimpleRaycastDragger raycastMask="8" moveThisTransform="true" positionOffset="0 1 0"/></Object>
            <Object position="0 0 -10"><Camera main="true"/></Object>
            <Object layer="8" position="0 0 2.5"><BoxCollider/></Object>
            <Object><BoxCollider/></Object>
            <Ui><Canvas/><Ui anchor="bottom-stretch" size="0 200"><Image/></Ui></Ui>)");
        AddEventSystem();
        Frames();
    }

    // A frame at each point; the screen is 540 pixels wide.
    static void Stroke(std::vector<Vec2> points) {
        Input::QueuePress(points.front());
        for (const Vec2& point : points) {
            if (point != points.front()) Input::QueueMove(point);
            Frames();
        }
        Input::QueueRelease(points.back());
        Frames();
    }
};

TEST_F(Gestures, SwipesEndAtTheThresholdAndNeverStartOnTheUi) {
    std::vector<float> running, single;
    Find<DeltaSwipeManager>("Player").onSwipe = [&](float amount) { running.push_back(amount); };
    Find<SimpleSwipeManager>("Player").onSwipe = [&](float amount) { single.push_back(amount); };
    // This stroke starts on the bar along the bottom edge, so neither manager reports it, however
    // far it travels.
    Stroke({{100, 20}, {400, 500}});
    // Measured from x = 100, the moves are 13.5/540 = 0.025 and -54/540 = -0.1 of the width. The
    // running value is full at 0.05, so it gives 0.5 and then -1 after clamping; that ends the
    // swipe, and the last point adds nothing.
    Stroke({{100, 500}, {113.5f, 500}, {46, 500}, {0, 500}});
    EXPECT_THAT(running, ElementsAre(0, FloatNear(0.5f, 1e-4f), -1));
    EXPECT_THAT(single, ElementsAre(FloatNear(-0.1f, 1e-4f)));
}

TEST_F(Gestures, ADragFollowsItsLayerAndSurvivesAMiss) {
    auto& dragger = Find<SimpleRaycastDragger>("Player");
    std::string trace;
    dragger.onDragBegin = [&] { trace += "begin "; };
    dragger.onDrag = [&](Vec3) { trace += "drag "; };
    dragger.onDragFinish = [&] { trace += "finish"; };
    // Only the middle point hits layer 8, at the box front at z = 2, and the position offset adds
    // 1 in height. The nearer box at the origin is not on that layer and is ignored.
    Stroke({{10, 900}, {270, 480}, {500, 900}});
    EXPECT_EQ(trace, "begin drag finish");
    EXPECT_THAT(dragger.Object().Position(), IsAt(0, 1, 2));
}

TEST_F(Gestures, TheTrackerConvergesOnSteadyMotion) {
    SceneObject& player = Find("Player");
    VelocityTracker tracker(&player);
    for (int frame = 1; frame <= 180; ++frame) {
        const auto time = static_cast<float>(frame * frameSeconds);
        player.SetPosition({2 * time, 0, 0});
        player.SetLocalEuler({0, 90 * time, 0});
        Frames();
        tracker.Measure();
    }
    EXPECT_THAT(tracker.smoothedVelocityDt, IsAt(2, 0, 0));
    // The turn of 90 degrees per second is reported in radians and with the opposite sign.
    EXPECT_THAT(Vec3(tracker.smoothedAngleDt, 0), IsAt(0, -pi / 2, 0));
}

}  // namespace
}  // namespace sw::KVT
