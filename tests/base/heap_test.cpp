/*
 * Checks that jobs run in order on another thread, and that an exception reaches the caller
 * through the future.
 */
#include "base/heap.h"

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(RunWithOwnHeap, RunsOffThisThreadOneJobAtATimeAndPassesOnWhatItThrows) {
    std::thread::id ranOn;
    std::vector<int> order;
    auto first = RunWithOwnHeap([&] {
        ranOn = std::this_thread::get_id();
        order.push_back(1);
    });
    auto second = RunWithOwnHeap([&] { order.push_back(2); });
    auto failing = RunWithOwnHeap([] { throw std::runtime_error("no driver"); });
    // Waiting on both futures first makes it sound to read ranOn and order here.
    first.get();
    second.get();
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace sw
