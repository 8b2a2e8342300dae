/*
 * Checks the order of component lifecycle steps and what survives destruction, deactivation and
 * scene loads. Most tests load a small scene from markup, then destroy, move or deactivate objects
 * and run frames. Probes append their steps to one shared string, which a test compares with the
 * expected order. Actions hooked to a step let a test change the scene from inside a callback,
 * where ordering matters most.
 */
#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/engine.h"
#include "support/engine_run.h"

namespace sw {
namespace {

using namespace test;

std::string trace;

// Writes each call it gets into `trace`, then runs `then` for that step.
struct Probe : Component {
    void Note(const std::string& step) {
        // The step is recorded before its action runs, so steps that the action triggers appear
        // after it in the trace.
        trace += Object().name + "." + step + " ";
        if (const auto action = then.find(step); action != then.end()) action->second();
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnFrame() override { Note("frame"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    Task<> Tick() {
        // The count rises only on resumption, so a coroutine resumed twice adds 2, and several
        // running on one probe add to the same counter.
        for (;; ++ticks) co_await NextFrame();
    }

    // Keyed by the bare step name, such as "frame", without the object name. A step with no entry
    // is only traced.
    std::map<std::string, std::function<void()>> then;
    int ticks = 0;
};

class Scenery : public testing::Test {
protected:
    // Lets the markup name Probe as an element, so it must run before a test loads its scene.
    Scenery() { TypeRegistry::Global().Add<Probe>(); }
    // Reading also empties the trace, so the next check sees only later steps.
    static std::string Trace() { return std::exchange(trace, {}); }
};

TEST_F(Scenery, StepsComeInDocumentOrderAndWaitForActivation) {
    Engine::afterFirstScene.Subscribe([] { trace += "hook "; });
    LoadScene(R"(<Object name="a"><Probe/><Object name="off" active="false"><Probe/></Object></Object>
                 <Object name="b"><Probe/></Object>)");
    Frames();
    // The inactive object gets no step at all, not even "created".
    EXPECT_EQ(Trace(), "a.created b.created a.enabled b.enabled hook a.started b.started a.frame b.frame ");

    Find("off").SetActive(true);
    Find("a").Destroy();
    // Activation acts at once, while Destroy leaves no step until a frame runs.
    EXPECT_EQ(Trace(), "off.created off.enabled ");
    Frames(2);
    // "off" is a child of "a" but was enabled last, so its frame step follows b's. Both still get
    // that frame before they die, and the second frame reaches only "b".
    EXPECT_EQ(Trace(),
              "off.started a.frame b.frame off.frame a.disabled off.disabled a.destroyed off.destroyed b.frame ");
}

TEST_F(Scenery, AThrowingOrSelfDestroyingComponentLeavesTheFrameRunning) {
    LoadScene(
        R"(<Object name="a"><Probe/></Object><Object name="b"><Probe/></Object><Object name="c"><Probe/></Object>)");
    const Ref<SceneObject> a = &Find("a");
    Find<Probe>("a").then["frame"] = [a] { a->DestroyImmediate(); };
    // By now "a" is gone, so this call throws inside b's frame step. The error is logged under
    // "b", and "c" still gets its frame.
    Find<Probe>("b").then["frame"] = [a] { a->SetActive(false); };
    Frames();
    EXPECT_THAT(Trace(), testing::EndsWith("a.frame a.disabled a.destroyed b.frame c.frame "));
    EXPECT_EQ(TakeErrors("Probe.OnFrame on 'b': The SceneObject is missing"), 1);
}

TEST_F(Scenery, ADyingChildMayDestroyItsParent) {
    LoadScene(R"(<Object name="parent"><Probe/><Object name="child"><Probe/></Object></Object>)");
    const Ref<SceneObject> parent = &Find("parent");
    Find<Probe>("child").then["disabled"] = [parent] { parent->DestroyImmediate(); };
    Find("child").DestroyImmediate();
    Frames();
    EXPECT_FALSE(parent);
    // The parent's destruction completes inside the child's disabled step. The child is not
    // disabled a second time, and its own destroyed step comes last.
    EXPECT_THAT(Trace(), testing::EndsWith("child.disabled parent.disabled parent.destroyed child.destroyed "));
}

TEST_F(Scenery, RoutinesStopOnDeactivationAndTasksOnDestruction) {
    LoadScene(R"(<Object name="a"><Probe/></Object>)");
    Probe& probe = Find<Probe>("a");
    const auto routine = probe.StartRoutine(probe.Tick());
    const auto task = probe.Tick();
    Frames(2);
    probe.Object().SetActive(false);
    Frames(3);
    EXPECT_TRUE(routine.IsCancelled());
    // Two frames with both coroutines running give 4, then three frames with the task alone give
    // 3. The routine adds nothing after deactivation.
    EXPECT_EQ(probe.ticks, 7);
    probe.Destroy();
    Frames(2);
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(Scenery, WhatIsInsideADyingObjectDiesWithItWhole) {
    LoadScene(R"(<Object name="parent"><Probe/><Object name="child"><Probe/></Object></Object>
                 <Object name="guest"><Probe/></Object>)");
    const Ref<SceneObject> parent = &Find("parent"), child = &Find("child"), guest = &Find("guest");
    Find<Probe>("parent").then["destroyed"] = [=] {
        // Leaving or joining the hierarchy this late changes nothing: the child still dies, and
        // the guest dies too. The guest was still enabled, so it alone is disabled after this
        // step.
        child->SetParent(nullptr);
        guest->SetParent(parent);
    };
    parent->DestroyImmediate();
    EXPECT_FALSE(child || guest);
    EXPECT_THAT(Trace(), testing::EndsWith("parent.destroyed guest.disabled child.destroyed guest.destroyed "));
}

TEST_F(Scenery, EveryRoutineEndsWithItsComponent) {
    LoadScene(R"(<Object name="a"><Probe/></Object><Object name="b"><Probe/></Object>)");
    Probe& host = Find<Probe>("a");
    const Task<> shared = host.Tick();
    for (int waiters = 0; waiters < 2; ++waiters) {
        host.StartRoutine(Spawn(&host, [shared]() -> Task<> { co_await shared; }));
    }
    host.StopAllRoutines();
    // The shared task was never started as a routine itself; it ends once both routines waiting on
    // it are stopped.
    EXPECT_TRUE(shared.IsCancelled());

    // The coroutine belongs to b's probe but is hosted by a's, and it ends with the host although
    // "b" lives on.
    const Task<> borrowed = host.StartRoutine(Find<Probe>("b").Tick());
    host.Destroy();
    Frames(2);
    EXPECT_TRUE(borrowed.IsCancelled());
}

TEST_F(Scenery, ASceneCanBeReloadedByItsOwnName) {
    LoadScene("");
    WriteAsset("again.xml", "<Scene/>");
    // The inner load runs first, and the outer one takes its name from the very scene it replaces.
    EXPECT_EQ(Scenes::Load(Scenes::Load("again").Name()).Name(), "again");
}

TEST_F(Scenery, KeptObjectsSurviveALoadWithTheirWorldPose) {
    LoadScene(
        R"(<Object name="rig" position="1 0 0" rotation="0 90 0" scale="2"><Object name="kept" position="0 0 1"/></Object>)");
    const Ref<SceneObject> rig = &Find("rig");
    Scenes::KeepAcrossLoads(Find("kept"));
    LoadScene("");
    EXPECT_FALSE(rig);
    // The local offset (0, 0, 1) doubles to (0, 0, 2), turns 90 degrees about y to (2, 0, 0), and
    // the rig's position makes it (3, 0, 0).
    EXPECT_LT(glm::distance(Find("kept").Position(), Vec3(3, 0, 0)), 1e-4);
    EXPECT_LT(glm::distance(Find("kept").Forward(), Axis::right), 1e-4);
    // With the rig gone, its scale of 2 has to be carried by the object's own local scale.
    EXPECT_NEAR(Find("kept").LocalScale().x, 2, 1e-4);
}

}  // namespace
}  // namespace sw
