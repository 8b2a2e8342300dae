#include "base/work_pool.h"

#include <chrono>
#include <latch>
#include <stdexcept>

#include <gtest/gtest.h>

namespace sw {
namespace {

using namespace std::chrono_literals;

TEST(WorkPool, ReturnsWhatEachJobGivesOrThrows) {
    WorkPool pool(3);
    std::vector<std::future<int>> squares;
    for (int value = 0; value < 20; ++value) squares.push_back(pool.Run([value] { return value * value; }));
    for (int value = 0; value < 20; ++value) EXPECT_EQ(squares[value].get(), value * value);

    auto failing = pool.Run([]() -> int { throw std::runtime_error("no picture"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(pool.Run([] { return 7; }).get(), 7);
}

TEST(WorkPool, RunsJobsSideBySide) {
    WorkPool pool(2);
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

}  // namespace
}  // namespace sw
