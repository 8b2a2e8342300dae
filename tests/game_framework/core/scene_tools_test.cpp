/*
 * Checks stacking, path movement, transform resets, scene switching and state machines by loading
 * small scenes, advancing simulated time and comparing the resulting poses. Distances and
 * durations are round numbers, so the pose expected halfway through a movement can be worked out
 * by hand. The state machine test instead compares a text trace that its states append to.
 */
#include "base/format.h"
#include "engine/render/graphics.h"
#include "game_framework/core/tools/object_stack.h"
#include "game_framework/core/tools/scene_manager.h"
#include "game_framework/core/tools/state_machine.h"
#include "game_framework/core/tools/transform_reset.h"
#include "game_framework/core/tools/vector_path.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;
using StackMode = ObjectStackingUtil::StackMode;

using SceneTools = GameCoreTest;

TEST_F(SceneTools, StacksFillInTheOrderOfTheirMode) {
    const auto places = [](StackSize size, StackMode mode) {
        std::string text;
        // Item numbers start at 1. The 9 lies one past the eight places of a 2 by 2 by 2 stack,
        // and the results show it back at the first place.
        for (const int item : {1, 2, 3, 4, 5, 9}) {
            // Size 0.75 plus spacing 0.25 gives steps of exactly 1, so each coordinate prints as a
            // whole number.
            const Vec3 at = ObjectStackingUtil::GetObjectPositon(item, size, Vec3(0.75f), Vec3(0.25f), mode);
            text += Format("{0}{1}{2} ", at.x, at.y, at.z);
        }
        return text;
    };
    EXPECT_EQ(places({2, 2, 2}, StackMode::UPWARDS_SIDEWAYS_BACKWARDS), "000 010 001 011 100 000 ");
    EXPECT_EQ(places({2, 2, 2}, StackMode::SIDEWAYS_BACKWARDS_UPWARDS), "000 001 100 101 010 000 ");
    // A single row grows outward from its middle: item 2 goes to 1, item 3 to -1, item 4 to 2, and
    // item 9 to -4.
    EXPECT_EQ(places({9, 1, 1}, StackMode::SIDEWAYS_BACKWARDS_UPWARDS), "000 001 00-1 002 00-2 00-4 ");
    // A stack with no room along one axis is rejected.
    EXPECT_THROW(places({2, 0, 2}, StackMode::UPWARDS_SIDEWAYS_BACKWARDS), ArgumentError);
}

TEST_F(SceneTools, AStackDrawsNoMoreThanItHolds) {
    LoadScene(R"(<Assets><Mesh name="cube"><shapes><Box size="1"/></shapes></Mesh><Material name="wood"/></Assets>
        <Object name="Pile" position="5 0 0">
          <ObjectStackRenderer count="9" objectSize="1" objectMesh="#cube" objectMaterials="#wood">
            <stackSize y="3"/></ObjectStackRenderer></Object>)");
    Frames();
    // One draw carries the whole pile as instances. Nine are asked for but the stack holds three,
    // and the third sits two unit cubes above the pile's origin at x 5.
    ASSERT_EQ(Graphics::PendingDraws().size(), 1);
    const auto matrices = Graphics::MatricesOf(Graphics::PendingDraws()[0]);
    ASSERT_EQ(matrices.size(), 3);
    EXPECT_THAT(Vec3(matrices[2][3]), IsAt(5, 2, 0));
    // A negative count is accepted and draws nothing.
    Find<ObjectStackRenderer>("Pile").SetCount(-1);
    Frames();
    EXPECT_TRUE(Graphics::PendingDraws().empty());
}

TEST_F(SceneTools, AnObjectWalksToAndAlongAPath) {
    LoadScene(R"(<Object name="Path"><SimpleVectorPath points="@a, @b, @c"/>
                   <Object name="a"/><Object name="b" position="10 0 0"/><Object name="c" position="10 0 10"/></Object>
                 <Object name="Walker" position="-5 0 0"/>)");
    auto& path = Find<SimpleVectorPath>("Path");
    // The argument is a distance along the path: 10 units reach b and the other 5 lead towards c.
    // The path is 20 long, so 25 stops at c.
    EXPECT_THAT(path.GetPosition(15), IsAt(10, 0, 5));
    EXPECT_THAT(path.GetPosition(25), IsAt(10, 0, 10));

    bool arrived = false;
    // At 5 units a second the walker needs 1 second to reach a and 4 more for the path. It is
    // therefore halfway to a after 0.5 seconds and has arrived after 5.1.
    path.AnimateObjectToAndAlongPath(&Find("Walker"), 5, [&] { arrived = true; });
    Seconds(0.5);
    EXPECT_THAT(Find("Walker").Position(), IsAt(-2.5, 0, 0));
    Seconds(4.6);
    EXPECT_TRUE(arrived);
    EXPECT_THAT(Find("Walker").Position(), IsAt(10, 0, 10));
    // The walker ends up facing along the last segment, from b to c.
    EXPECT_THAT(Find("Walker").Forward(), IsAt(0, 0, 1));

    // One point makes no segment, so even distance 0 throws.
    path.points.resize(1);
    EXPECT_THROW(path.GetPosition(0), InvalidOperationError);
}

TEST_F(SceneTools, AResetReturnsToTheSavedParentAndPose) {
    LoadScene(
        R"(<Object name="Shelf" position="1 0 0"><Object name="Cup" position="0 2 0"><SimpleTransformReset/></Object></Object>)");
    // The frame runs while the cup still stands on the shelf, so the pose to return to is the one
    // with that parent.
    Frames();
    SceneObject& cup = Find("Cup");
    // Keeping the local pose without the shelf's offset moves the cup from (1, 2, 0) to (0, 2, 0)
    // in the world.
    cup.SetParent(nullptr, Keep::Local);
    SimpleTransformReset::ResetAllTransforms();
    EXPECT_THAT(cup.Position(), IsAt(1, 2, 0));

    cup.SetParent(nullptr, Keep::Local);
    cup.GetComponent<SimpleTransformReset>()->ResetTransformAnimated();
    Seconds(0.5);
    // Halfway, x is midway between 0 and 1, while the arc lifts the cup 12 above its height of 2.
    EXPECT_THAT(cup.Position(), IsAt(0.5, 14, 0));
    Seconds(0.6);
    EXPECT_THAT(cup.LocalPosition(), IsAt(0, 2, 0));
}

TEST_F(SceneTools, SwitchingGroupsGlidesTheCameraHome) {
    LoadScene(R"(
        <Object name="Stage"><SimpleSceneManager initialSceneID="home"><scenes>
          <item id="home" scene="@Home" uiScreen="@Menu"/><item id="shop" scene="@Shop"/></scenes></SimpleSceneManager></Object>
        <Object name="Menu"><UIBaseScreen panel="@Panel"/><Object name="Panel"/></Object>
        <Object name="Home"><Object><Camera/></Object></Object>
        <Object name="Shop"><Object name="ShopEye" position="10 0 0"><Camera/></Object></Object>)");
    Frames();
    auto& stage = Find<SimpleSceneManager>("Stage");
    // An unknown id throws and leaves the home group and its panel showing.
    EXPECT_THROW(stage.SetScene("moon"), ArgumentError);
    EXPECT_TRUE(Find("Home").IsActiveSelf() && Find("Panel").IsActiveSelf() && !Find("Shop").IsActiveSelf());

    stage.SetScene("shop");
    Seconds(0.25);
    // The shop camera starts from the home camera's place at 0 and is halfway to its own place at
    // 10.
    EXPECT_THAT(Find("ShopEye").Position(), IsAt(5, 0, 0));
    EXPECT_FALSE(Find("Home").IsActiveSelf() || Find("Panel").IsActiveSelf());
    // Switching away and back in mid-glide must not make the interrupted position the camera's new
    // home; it still has to end at 10.
    stage.SetScene("home");
    stage.SetScene("shop");
    Seconds(1);
    EXPECT_THAT(Find("ShopEye").Position(), IsAt(10, 0, 0));
}

std::string trace;

struct NamedState : SimpleState {
    explicit NamedState(std::string itsName) : name(std::move(itsName)) {}
    // Null means stay in this state.
    std::shared_ptr<SimpleState> TransitionState() override { return next; }
    void Enter() override { trace += "+" + name; }
    void OnFrame() override { trace += name; }
    void OnPhysicsStep() override {}
    void Exit() override { trace += "-" + name; }

    std::string name;
    std::shared_ptr<SimpleState> next;
};

TEST_F(SceneTools, AStateMachineStepsOrChangesButNeverToNothing) {
    // With the game clock stopped, the machine must still step once a frame.
    Clock::SetTimeScale(0);
    const auto machine = SceneObject::Create("Machine")->AddComponent<SimpleStateMachine>();
    const auto first = std::make_shared<NamedState>("a");
    machine->ChangeState(first);
    // The refused change leaves the current state in place, with no Exit in the trace.
    EXPECT_THROW(machine->ChangeState(nullptr), ArgumentError);
    Frames();
    first->next = std::make_shared<NamedState>("b");
    // The first frame makes the change, exit before enter, and runs neither state's OnFrame. The
    // second runs b, hence a single "b" after "+b".
    Frames(2);
    EXPECT_EQ(trace, "+aa-a+bb");
}

}  // namespace
}  // namespace sw::KVT
