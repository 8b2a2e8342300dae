/*
 * Drives coroutine tasks through time that moves by hand. The fixture installs a manual clock and
 * an error sink, and Frames steps the clock by a sixtieth of a second before it runs the main
 * loop's tasks. A result set on the main thread resumes its waiters inside that call, while one
 * set on another thread waits for the next step.
 */
#include "base/task.h"

#include <thread>

#include <gmock/gmock.h>

#include "base/clock.h"

namespace sw {
namespace {

std::vector<std::string> reported;

class Tasks : public testing::Test {
protected:
    Tasks() {
        // The member time exists here although it is declared further down, because member
        // initializers run before the constructor's body.
        Clock::SetSource(time);
        SetErrorSink([](std::string_view message) { reported.emplace_back(message); });
    }
    ~Tasks() override { MainLoop::DropAll(); }

    void Frames(int count) {
        while (count-- > 0) {
            // Time has to move before the frame begins and the tasks run: a delay of 1 is expected
            // to end in frame 60, not 61.
            time->Advance(1.0 / 60);
            Clock::BeginFrame();
            MainLoop::RunTasks();
        }
    }

    std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
};

struct Worker : Tracked {
    Task<int> WaitFor(Task<int> input) {
        steps += co_await input;
        co_return steps;
    }
    Task<> Inner() {
        // The count grows after the wait, so steps equals the number of frames that resumed the
        // routine.
        for (;; ++steps) co_await NextFrame();
    }
    Task<> Outer() { co_await Inner(); }
    int steps = 0;
};

TEST_F(Tasks, WaitersGoOnInsideTheFirstResultOnly) {
    Worker worker;
    const TaskSource<int> source;
    const auto task = worker.WaitFor(source.GetTask());
    EXPECT_FALSE(task.IsDone());
    EXPECT_TRUE(source.SetResult(2));
    EXPECT_FALSE(source.SetResult(5));
    EXPECT_EQ(task.Result(), 2);
    // The source already has its result, so no frame is needed. The same worker adds to its
    // earlier sum: 2 + 2 = 4.
    EXPECT_EQ(worker.WaitFor(source.GetTask()).Result(), 4);
}

// With true the source answers after the owner is gone; with false only a frame passes. Both ways
// the waiter sees a cancellation and no error is reported.
TEST_F(Tasks, ATaskOfADestroyedOwnerIsCancelledForItsWaiters) {
    Worker waiter;
    for (bool sourceAnswers : {true, false}) {
        auto worker = std::make_unique<Worker>();
        const TaskSource<int> source;
        const auto outer = waiter.WaitFor(worker->WaitFor(source.GetTask()));
        worker.reset();
        sourceAnswers ? void(source.SetResult(1)) : Frames(1);
        EXPECT_TRUE(outer.IsCancelled());
    }
    EXPECT_THAT(reported, testing::IsEmpty());
}

TEST_F(Tasks, StoppingReachesNestedRoutinesAndWorksFromInside) {
    Worker worker;
    const auto routine = worker.Outer();
    Frames(2);
    routine.Stop();
    Frames(2);
    EXPECT_EQ(worker.steps, 2);

    Task<> self;
    // The closure is a temporary, yet text is read a frame later, so it must live as long as the
    // routine. After Stop the body still runs to its next co_await: steps becomes 40 and is never
    // set to 0.
    self = Spawn([&, text = std::string(40, 'x')]() -> Task<> {
        co_await NextFrame();
        self.Stop();
        worker.steps = static_cast<int>(text.size());
        co_await NextFrame();
        worker.steps = 0;
    });
    Frames(3);
    EXPECT_EQ(worker.steps, 40);
    EXPECT_TRUE(self.IsCancelled());
}

TEST_F(Tasks, ADroppedTaskReportsWhatEscapesIt) {
    Spawn([]() -> Task<> {
        co_await Delay(1);
        throw Error("lost");
    });
    Frames(59);
    EXPECT_THAT(reported, testing::IsEmpty());
    Frames(1);
    EXPECT_THAT(reported, testing::ElementsAre(testing::HasSubstr("lost")));
}

// The parent's cancellation at 0.5 s reaches the child's token and ends the endless delay. After
// 32 frames (0.53 s) WhenAny gives index 1, the place of that delay; WhenAll still waits for
// Delay(1) and is cancelled once 62 frames (1.03 s) have passed.
TEST_F(Tasks, CombinatorsAndCancellation) {
    const CancellationSource parent;
    const CancellationSource child(parent.Token());
    parent.CancelAfter(0.5);
    const auto endless = Delay(-1, child.Token());
    const auto any = WhenAny({Delay(2), endless});
    const auto all = WhenAll({Delay(1), endless});
    Frames(32);
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_FALSE(all.IsDone());
    Frames(30);
    EXPECT_TRUE(all.IsCancelled());
}

TEST_F(Tasks, GameDelayStandsStillAtTimeScaleZero) {
    Clock::SetTimeScale(0);
    const auto game = GameDelay(0.1);
    const auto real = Delay(0.1);
    Frames(10);
    EXPECT_FALSE(game.IsDone());
    EXPECT_TRUE(real.IsDone());
}

TEST_F(Tasks, AResultFromAnotherThreadArrivesOnTheMainLoop) {
    const TaskSource<int> source;
    std::jthread([source] { source.SetResult(7); }).join();
    EXPECT_FALSE(source.IsDone());
    Frames(1);
    EXPECT_EQ(source.GetTask().Result(), 7);
}

TEST_F(Tasks, SleepEndsAtItsTimeOrQuietlyOnACancellation) {
    const CancellationSource cancel;
    // Both flags start at the opposite of what is expected, so a sleep that never assigned its
    // answer would fail the test.
    bool slept = false;
    bool cut = true;
    const auto full = Spawn([&] -> Task<> { slept = co_await Sleep(0.5); });
    const auto early = Spawn([&] -> Task<> { cut = co_await Sleep(10, cancel.Token()); });
    Frames(29);
    EXPECT_FALSE(full.IsDone());
    Frames(1);
    EXPECT_TRUE(full.IsSucceeded() && slept);
    EXPECT_FALSE(early.IsDone());
    cancel.Cancel();
    Frames(1);
    EXPECT_TRUE(early.IsSucceeded());
    EXPECT_FALSE(cut);
}

}  // namespace
}  // namespace sw
