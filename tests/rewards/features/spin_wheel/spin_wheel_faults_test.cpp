// Each request of a spin fails in turn, in each way a network fails: the win is paid once or not at all, and the
// window is left free for the next spin.
#include <gmock/gmock.h>

#include "base/format.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

using namespace test;

constexpr double win = 20;
/// How many requests of one series are failed in turn at most.
constexpr int longestSeries = 14;

struct Series {
    const char* name;
    /// The requests that are failed in turn: those whose path contains this.
    const char* path;
};

const Series series[] = {{"Platform", "/spinwheel/"}, {"PaymentService", "/rewards/"}};
const char* const faults[] = {"status 500", "hang", "drop-after", "garbage"};

int SpinsOnServer() {
    return TheServers().db.Value("SELECT COUNT(*) FROM spins").get<int>();
}

class EachSpinRequestFails : public testing::TestWithParam<std::tuple<Series, const char*>> {};

std::string CaseName(const testing::TestParamInfo<EachSpinRequestFails::ParamType>& info) {
    return FaultCaseName(std::get<0>(info.param).name, std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Spins, EachSpinRequestFails,
                         testing::Combine(testing::ValuesIn(series), testing::ValuesIn(faults)), CaseName);

TEST_P(EachSpinRequestFails, InTurnAndNothingIsPaidTwice) {
    const auto& [part, fault] = GetParam();
    SetSwitch("spinwheel_prizes 1, 2, 5, 10, 20, 50, 100, 500");
    SetSwitch("spinwheel_free_spins 50");
    SetSwitch(Format("spinwheel_win {0}", win));
    StartEarning();
    // A request that hangs ends with the time-out of its client. A payment whose answer was lost is looked at again
    // once it can no longer land, and once more a while after.
    const double settleSeconds = std::string_view(part.path) == "/rewards/"
                                     ? 14 + 2 * ZBD::OwedRewards::settleSeconds + 6
                                 : std::string_view(fault) == "hang" ? 75
                                                                     : 12;

    int failed = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(testing::Message() << "request " << nth);
        ASSERT_LE(nth, longestSeries) << "The spin makes more requests than expected.";
        const double before = SatsOfPlayer();
        const int spinsBefore = SpinsOnServer();
        SetSwitch(Format("fail {0} path {1} nth {2}", fault, part.path, nth));
        OpenSpinWheel();
        if (CanTap("WheelSpinButton")) Tap("WheelSpinButton");
        Seconds(settleSeconds);
        const bool failedOne = !StartSandbox().faults.Pending();
        failed += failedOne;
        SetSwitch("fail off");
        if (IsShown("WinPanel")) Tap("Collect");
        Seconds(4);

        const double paid = SatsOfPlayer() - before;
        const int made = SpinsOnServer() - spinsBefore;
        EXPECT_LE(made, 1);
        EXPECT_EQ(paid, made * win) << "A spin that the server made is paid once, and one that it did not, never.";
        EXPECT_FALSE(IsShown("WaitingPanel"));
        EXPECT_FALSE(IsShown("WinPanel"));
        if (!failedOne) {
            EXPECT_EQ(paid, win) << "Without a fault the spin did not pay.";
            break;
        }
        Tap("Back");
    }
    EXPECT_GT(failed, 0);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
