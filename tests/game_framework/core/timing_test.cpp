/*
 * Covers delayed calls, timers, countdowns and tweens: which clock each follows, the order they
 * fire in, and how cancelling, errors and reused slots affect them. Tests schedule callbacks that
 * append to a shared trace, advance simulated time, then compare the text. Since Trace empties the
 * text as it reads it, each comparison covers just what ran since the previous one.
 */
#include "base/format.h"
#include "engine/engine.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/core/timing/simple_timer.h"
#include "support/allocations.h"
#include "support/game_framework/core/core_test.h"

namespace sw::KVT {
namespace {

using namespace test;

class Timing : public GameCoreTest {
protected:
    // The callback holds a pointer to the fixture, so it must not run after the test has ended.
    std::function<void()> Note(std::string text) {
        return [this, text] { trace += text; };
    }
    std::string Trace() { return std::exchange(trace, {}); }

    std::string trace;
};

TEST_F(Timing, OnlyDelayedCallsRunWhileTheGameClockStands) {
    Clock::SetTimeScale(0);
    CInvoker::InvokeDelayed(Note("call"), 1);
    SimpleTimer::Create(1, Note("timer"));
    SimpleCountdownTimer::Create(1, {}, Note("countdown"));
    SimpleAnimation::AnimateLinear(1, 0, {}, Note("tween"));
    // Twice the longest delay passes, so anything that did not run was held by the stopped clock
    // and was not merely late.
    Seconds(2);
    EXPECT_EQ(Trace(), "call");
}

TEST_F(Timing, LostFocusHoldsTimersAndTweensButNotCountdowns) {
    SimpleTimer::Create(5, Note("timer"));
    SimpleCountdownTimer::Create(5, {}, Note("countdown"));
    SimpleAnimation::AnimateLinear(1, 0, {}, Note("tween"));
    Frames();
    Engine::SetFocused(false);
    // Ten seconds without focus would finish all three. The tween and the timer have only the
    // first frame behind them and still need nearly their full time once focus returns.
    Seconds(10);
    EXPECT_EQ(Trace(), "countdown");
    Engine::SetFocused(true);
    Seconds(4.9);
    EXPECT_EQ(Trace(), "tween");
    Seconds(0.2);
    EXPECT_EQ(Trace(), "timer");
}

TEST_F(Timing, DueCallsRunInSchedulingOrderWithoutCatchingUp) {
    // The inner call is scheduled while due calls are being run, so "c" has to wait for a later
    // frame.
    CInvoker::InvokeDelayed([&] { CInvoker::InvokeDelayed(Note("c")); });
    CInvoker::InvokeDelayedRepeating(Note("a"), 2, 3, "repeat");
    CInvoker::InvokeDelayed(Note("b"), 1);
    // A jump of 60 seconds covers many 2 second intervals, but "a" runs once. It comes before "b",
    // although "b" was due earlier, because it was scheduled first.
    Time().Advance(60);
    Frames();
    EXPECT_EQ(Trace(), "ab");
    // The next interval counts from the late run, so 1.9 seconds is still too short for "a".
    Seconds(1.9);
    EXPECT_EQ(Trace(), "c");
    // Two more runs complete the three asked for, and the tag is then forgotten.
    Seconds(5);
    EXPECT_EQ(Trace(), "aa");
    EXPECT_FALSE(CInvoker::HasTimer("repeat"));
}

TEST_F(Timing, CallHandlesWorkAtOnceAndFromInsideTheCall) {
    const auto cancelled = CInvoker::InvokeDelayedCancelable(Note("never"));
    EXPECT_TRUE(cancelled.IsValid());
    cancelled.Cancel();

    // Declared first and captured by reference, because the callback needs the handle that the
    // scheduling call has yet to return.
    CInvoker::CallHandle extended;
    extended = CInvoker::InvokeDelayedCancelable([&] {
        // The trace is empty during the first run alone, so two repetitions are added once, for
        // three runs in all.
        if (trace.empty()) extended.AddRepetitions(2);
        trace += "x";
    });
    CInvoker::InvokeDelayed(Note("."));
    // Cancelling an empty handle does nothing.
    CInvoker::CallHandle().Cancel();
    Frames(9);
    EXPECT_EQ(Trace(), "x.xx");
    EXPECT_FALSE(cancelled.IsValid() || CInvoker::CancelInvoke(extended.id));
}

TEST(TimingAtStartUp, ADelayCountsFromTheLaunchAndSurvivesTheFirstLoad) {
    StartEngine();
    // No frame has run yet, so the 3 seconds count towards the 2 second delay even though the call
    // is scheduled after them. It is due in the first frame, past the scene load.
    Time().Advance(3);
    bool ran = false;
    CInvoker::InvokeDelayed([&] { ran = true; }, 2);
    LoadScene("");
    Frames();
    EXPECT_TRUE(ran);
}

TEST_F(Timing, AThrowingCallbackRunsOnceAndHoldsNothingBack) {
    const auto fail = [] { throw Error("boom"); };
    // The failing callbacks are scheduled ahead of the good ones, so an exception that stopped the
    // processing would leave an "x" out. Four errors mean that each failing one ran once.
    for (const auto& callback : {std::function<void()>(fail), Note("x")}) {
        CInvoker::InvokeDelayed(callback);
        SimpleTimer::Create(0, callback);
        SimpleCountdownTimer::Create(1, {}, callback);
        SimpleAnimation::AnimateLinear(0.1f, 0, {}, callback);
    }
    Seconds(3);
    EXPECT_EQ(TakeErrors("boom"), 4);
    EXPECT_EQ(Trace(), "xxxx");
}

TEST_F(Timing, SteadyFramesAllocateNothing) {
    int calls = 0;
    CInvoker::InvokeDelayedRepeating([&] { ++calls; }, 0.1f, 1000);
    SimpleTimer::Create(1, [&] { ++calls; });
    SimpleCountdownTimer::Create(9, [&](auto&) { ++calls; });
    SimpleAnimation::AnimateLinear(2, [&](float) { ++calls; });
    // Two frames let everything start before the counting begins.
    Frames(2);
    // The timer and the tween both finish within these 3 seconds, so completion is measured along
    // with steady running. The call count proves that the callbacks did run.
    EXPECT_EQ(CountAllocations([] { Seconds(3); }), 0);
    EXPECT_GT(calls, 140);
}

TEST_F(Timing, AStaleHandleNeverReachesALaterTween) {
    const auto stale = SimpleAnimation::AnimateLinear(0);
    Frames();
    EXPECT_FALSE(stale->isActive);
    constexpr int count = SimpleAnimation::MAX_ANIMATIONS * 3;
    // Three times the limit forces finished slots to be reused and the surplus to be handled,
    // while the stale handle still refers to its old tween.
    for (int i = 0; i < count; ++i) SimpleAnimation::AnimateLinear(0.1f, 0, {}, Note("x"));
    stale.Cancel();
    SimpleAnimation::Handle().Cancel();
    Seconds(0.2);
    // Every tween completed, so cancelling the stale and the empty handle hit none of them.
    EXPECT_EQ(trace.size(), count);
    EXPECT_EQ(SimpleAnimation::Instance()->NumAnimations(), 0);
}

TEST_F(Timing, TagsCancelOnlyWhatIsAlreadyRunning) {
    SimpleTimer::Create(1, Note("running"), "tag");
    SimpleTimer::Create(1, Note("untagged "));
    Frames();
    // Created after the last frame, so this timer is not yet running when the tag is cancelled,
    // and it survives.
    SimpleTimer::Create(1, Note("pending"), "tag");
    SimpleTimer::CancelTimers("tag");
    // An empty tag matches nothing, not even the untagged timer.
    SimpleTimer::CancelTimers("");
    Seconds(2);
    EXPECT_EQ(Trace(), "untagged pending");
}

TEST_F(Timing, AChainedTimerOutlivesTheFirst) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the hour is left out of the text.
    EXPECT_EQ(SimpleTimer::Create(3725, {})->TimeRemainingString(), "2:05");
    const auto first = SimpleTimer::Create(2.5f, Note("first"));
    // The chained timer carries the whole 2.5 + 2 = 4.5 seconds itself, shown as 5. Cancelling the
    // first therefore neither stops it nor brings it forward.
    EXPECT_EQ(first->Then(2, Note("second"))->TimeRemainingStringSeconds(), "5");
    first.Cancel();
    Seconds(4.4);
    EXPECT_EQ(Trace(), "");
    Seconds(0.2);
    EXPECT_EQ(Trace(), "second");
}

TEST_F(Timing, ACountdownTicksFromItsFullCountToZero) {
    const auto tick = [&](auto& timer) { trace += Format("{0}={1:F1} ", timer.TimeRemainingString(), timer.Dt()); };
    SimpleCountdownTimer::Create(2, tick, Note("done"));
    // The first tick comes from within Create, before any frame. Dt is the fraction left, so 1 of
    // 2 seconds gives 0.5.
    EXPECT_EQ(Trace(), "0:02=1.0 ");
    Seconds(5);
    EXPECT_EQ(Trace(), "0:01=0.5 0:00=0.0 done");
}

TEST_F(Timing, ATweenWaitsEasesAndEndsOnExactlyOne) {
    std::vector<float> seen;
    SimpleAnimation::Animate(1, 0.5f, TimeStep::SMOOTH, [&](float p) { seen.push_back(p); }, Note("done"));
    for (int i = 0; i < 9; ++i) {
        // Each round moves the clock just over a quarter second, the frame's own time included, so
        // rounding cannot leave a step short of its mark. The rounds left after the end show that
        // nothing more is reported.
        Time().Advance(0.2501 - frameSeconds);
        Frames();
    }
    using testing::FloatNear;
    // Smoothing turns a quarter into 3/16 - 2/64, about 0.156, and leaves a half unchanged. The
    // last value is exactly 1 although the clock has gone slightly past the end.
    EXPECT_THAT(seen, testing::ElementsAre(0, FloatNear(0.156f, 0.01f), FloatNear(0.5f, 0.01f), testing::_, 1));
    EXPECT_EQ(Trace(), "done");
}

TEST_F(Timing, ATweenWithoutDurationCompletesEvenInAStillFrame) {
    Clock::SetTimeScale(0);
    // Zero and negative durations both count as already over.
    for (const float time : {0.0f, -1.0f}) SimpleAnimation::AnimateLinear(time, 0, {}, Note("x"));
    Frames();
    EXPECT_EQ(Trace(), "xx");
}

TEST_F(Timing, TransformTweensArcFollowAndOutliveTheirObjects) {
    LoadScene(R"(<Object name="rig" position="0 0 5"><Object name="ball"/></Object>
                 <Object name="chaser"/><Object name="goal"/><Object name="doomed"/>)");
    SimpleAnimation::AnimateLocalPositionHeightCurve(1, &Find("ball"), Vec3(2, 0, 0));
    SimpleAnimation::AnimatePositionRotation(1, &Find("chaser"), &Find("goal"), FromEuler({0, 90, 0}));
    SimpleAnimation::AnimateLocalScaleTo0(1, &Find("doomed"), Note("done"));
    Seconds(0.5);
    // Halfway, the ball has moved 1 along x and the arc adds 1.5 in height. The 5 comes from the
    // parent, as the tween works in local space.
    EXPECT_THAT(Find("ball").Position(), IsAt(1, 1.5, 5));
    // Moving the goal in mid-tween shows that the chaser heads for the object, not for where it
    // was at the start.
    Find("goal").SetPosition({0, 7, 0});
    Find("doomed").Destroy();
    Seconds(0.6);
    EXPECT_THAT(Find("ball").Position(), IsAt(2, 0, 5));
    EXPECT_THAT(Find("chaser").Position(), IsAt(0, 7, 0));
    EXPECT_THAT(Find("chaser").Forward(), IsAt(1, 0, 0));
    // The callback still runs although its object was destroyed halfway.
    EXPECT_EQ(Trace(), "done");
}

}  // namespace
}  // namespace sw::KVT
