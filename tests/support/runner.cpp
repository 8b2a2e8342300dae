/*
 * Runs GoogleTest for exactly one test per process, because the support code keeps the engine and
 * the sandbox in process-wide state. With more tests selected it exits with code 2 before the
 * first; after a test it stops the engine.
 */
#include <gmock/gmock.h>

#include "support/engine_run.h"

namespace {

class OneTestPerProcess final : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& tests, int) override {
        if (tests.test_to_run_count() <= 1) return;
        std::fputs("Each test needs a process of its own: use ctest, or pick one with --gtest_filter.\n", stderr);
        std::exit(2);
    }
    void OnTestEnd(const testing::TestInfo&) override { sw::test::StopEngine(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // The listeners take ownership of the raw pointer and delete it, hence the `release`.
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<OneTestPerProcess>().release());
    return RUN_ALL_TESTS();
}
