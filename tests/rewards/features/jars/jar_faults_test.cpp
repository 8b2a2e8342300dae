// Each request of a lock and of a claim fails in turn, in each way a network fails: the sats move once or not at
// all, and the screen's overlay closes.
#include <chrono>
#include <functional>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/format.h"
#include "rewards/features/jars/jars_manager.h"
#include "sandbox/sandbox.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::LockSats {
namespace {

using namespace test;

constexpr int slots = 4;
const char* const faults[] = {"status 500", "hang", "drop-after", "garbage"};

class EachJarRequestFails : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        StartEarning();
        Grant("1000 sats");
        OpenJars();
    }

    /// A request that hangs ends with the time-out of its client.
    double SettleSeconds() const { return std::string_view(GetParam()) == "hang" ? 40 : 5; }

    /// Runs `step` with the Nth request of the jars failing, for N from 1 until a run meets no fault, each time with
    /// the next slot. Gives the number of the slot that went through.
    int InTurn(const std::function<void(int slot)>& step, const std::function<double(int slot)>& sats) {
        for (int nth = 1; nth <= slots; ++nth) {
            SCOPED_TRACE(testing::Message() << "request " << nth);
            const double before = SatsOfPlayer();
            SetSwitch(Format("fail {0} path /api/web3/jars nth {1}", GetParam(), nth));
            step(nth);
            Seconds(SettleSeconds());
            const bool failedOne = !StartSandbox().faults.Pending();
            SetSwitch("fail off");
            Seconds(4);
            const double moved = SatsOfPlayer() - before;
            EXPECT_TRUE(moved == 0 || moved == sats(nth)) << "moved " << moved;
            EXPECT_FALSE(IsShown("WaitingPanel"));
            if (!failedOne) {
                EXPECT_EQ(moved, sats(nth)) << "Without a fault nothing moved.";
                return nth;
            }
        }
        ADD_FAILURE() << "Every run met a fault.";
        return 0;
    }
};

INSTANTIATE_TEST_SUITE_P(Faults, EachJarRequestFails, testing::ValuesIn(faults),
                         [](const auto& info) { return FaultCaseName({}, info.param); });

TEST_P(EachJarRequestFails, ALockMovesTheSatsOnce) {
    InTurn(
        [](int slot) {
            Tap("LockHeader");
            Tap(Format("Duration{0}", slot));
            FillIn("Input", "100");
            Tap("LockButton");
        },
        [](int) { return -100; });
    TakeErrors("");
}

TEST_P(EachJarRequestFails, AClaimPaysItsReturnOnce) {
    for (const char* option : {"1", "2", "3", "4"}) {
        ASSERT_TRUE(Await(JarsManager::Instance()->StakeAsync(100, option)).has_value());
    }
    Time().SetWall(Clock::Wall() + std::chrono::days(100));
    Seconds(4);
    // The returns of 100 sats in each jar.
    constexpr double returns[] = {105, 110, 125, 150};
    InTurn([](int slot) { Tap(Format("Claim{0}", slot)); }, [&](int slot) { return returns[slot - 1]; });
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::LockSats
