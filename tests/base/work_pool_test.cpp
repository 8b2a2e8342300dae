/*
 * Checks the pool in its two uses: Run hands back a future that the caller waits on, while
 * RunOnWorkPool gives a task that finishes when the main loop runs its tasks. The task test
 * therefore has to keep stepping the loop itself.
 */
#include "base/work_pool.h"

#include <chrono>
#include <latch>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/clock.h"

namespace sw {
namespace {

using namespace std::chrono_literals;

TEST(WorkPool, ReturnsWhatEachJobGivesOrThrows) {
    WorkPool pool(3);
    std::vector<std::future<int>> squares;
    for (int value = 0; value < 20; ++value) squares.push_back(pool.Run([value] { return value * value; }));
    // Jobs may finish in any order; each future still holds its own square.
    for (int value = 0; value < 20; ++value) EXPECT_EQ(squares[value].get(), value * value);

    auto failing = pool.Run([]() -> int { throw std::runtime_error("no picture"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    // A job that threw must not cost the pool its ability to run the next one.
    EXPECT_EQ(pool.Run([] { return 7; }).get(), 7);
}

TEST(WorkPool, RunsJobsSideBySide) {
    WorkPool pool(2);
    // Each job waits for the other, so a pool that ran them in turn would leave the first blocked
    // and its future not ready.
    std::latch both(2);
    const auto meet = [&both] {
        both.arrive_and_wait();
        return true;
    };
    auto first = pool.Run(meet);
    auto second = pool.Run(meet);
    ASSERT_EQ(first.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(first.get() && second.get());
}

// A job's result, or what it threw, reaches its task in the main loop's next task step, never on the pool's thread.
TEST(WorkPool, AJobAsATaskGoesOnInTheMainLoop) {
    Clock::SetSource(std::make_shared<ManualTime>());
    const auto fromPool = [](auto job) {
        auto task = RunOnWorkPool(std::move(job));
        // Sleeping alone would never finish the task. The bound of 1000 steps turns a lost result
        // into a failed check instead of an endless loop.
        for (int step = 0; step < 1000 && !task.IsDone(); ++step) {
            std::this_thread::sleep_for(1ms);
            MainLoop::RunTasks();
        }
        return task;
    };
    const std::thread::id main = std::this_thread::get_id();
    // Starts as the id of no thread, so the check also fails if the routine never gets that far.
    std::thread::id resumedOn;
    const Task<> awaited = Spawn([&] -> Task<> {
        const bool offMain = co_await RunOnWorkPool([main] { return std::this_thread::get_id() != main; });
        EXPECT_TRUE(offMain);
        resumedOn = std::this_thread::get_id();
    });
    for (int step = 0; step < 1000 && !awaited.IsDone(); ++step) {
        std::this_thread::sleep_for(1ms);
        MainLoop::RunTasks();
    }
    EXPECT_TRUE(awaited.IsSucceeded());
    EXPECT_EQ(resumedOn, main);

    EXPECT_TRUE(fromPool([] {}).IsSucceeded());
    const auto failed = fromPool([]() -> int { throw std::runtime_error("no picture"); });
    // Ends the test here otherwise, since rethrow_exception must not be given a null pointer.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failed.Exception()), std::runtime_error);
    MainLoop::DropAll();
}

}  // namespace
}  // namespace sw
