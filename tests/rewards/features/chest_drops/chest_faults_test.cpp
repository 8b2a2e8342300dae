// Each request of listing and opening a chest fails in turn, in each way a network fails: the chest pays once, the
// overlay closes, and a second try opens it.
#include <gmock/gmock.h>

#include "base/format.h"
#include "sandbox/sandbox.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::ChestDrops {
namespace {

using namespace test;

struct Series {
    const char* name;
    /// The requests that are failed in turn: those whose path contains this.
    const char* path;
};

const Series series[] = {{"List", "/chest-drop/chests?"}, {"Open", "/open"}};
const char* const faults[] = {"status 500", "hang", "drop-after", "garbage"};
/// How many requests of one series are failed in turn at most.
constexpr int longestSeries = 4;

/// Opens the listed chest and taps through its rewards, as a player does. Gives whether its window showed.
bool OpenAndTapThrough() {
    if (!CanTap("OpenChestTemplate")) return false;
    Tap("OpenChestTemplate");
    // A request that hangs ends with the time-out of its client.
    Seconds(0.5);
    for (int second = 0; second < 40 && IsShown("ProcessingWindow"); ++second) Seconds(1);
    Seconds(1.5);
    if (!IsShown("ChestRewardsWindow")) return false;
    EXPECT_EQ(ShownText("OpenChestTemplate"), "Claimed!");
    for (int tap = 0; tap < 2 && IsShown("ChestRewardsWindow"); ++tap) {
        Tap("TapForNext");
        Seconds(1);
    }
    EXPECT_FALSE(IsShown("ChestRewardsWindow"));
    return true;
}

class EachChestRequestFails : public testing::TestWithParam<std::tuple<Series, const char*>> {};

std::string CaseName(const testing::TestParamInfo<EachChestRequestFails::ParamType>& info) {
    return FaultCaseName(std::get<0>(info.param).name, std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Chests, EachChestRequestFails,
                         testing::Combine(testing::ValuesIn(series), testing::ValuesIn(faults)), CaseName);

TEST_P(EachChestRequestFails, InTurnAndTheChestPaysOnce) {
    const auto& [part, fault] = GetParam();
    StartEarning();
    int failed = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(testing::Message() << "request " << nth);
        ASSERT_LE(nth, longestSeries) << "Opening a chest makes more requests than expected.";
        // A new chest for each run, of a reward that tells the runs apart.
        const int sats = nth;
        SetSwitch(Format("chest 60 {0} sats", sats));
        const double before = SatsOfPlayer();
        SetSwitch(Format("fail {0} path {1} nth {2}", fault, part.path, nth));
        LoadChests();
        Seconds(std::string_view(fault) == "hang" ? 35 : 1);
        bool opened = OpenAndTapThrough();
        const bool failedOne = !StartSandbox().faults.Pending();
        failed += failedOne;
        SetSwitch("fail off");
        EXPECT_FALSE(IsShown("ProcessingWindow"));
        if (!opened) {
            // The second try: a tap on the chest, or else the home shown again and a tap.
            if (!CanTap("OpenChestTemplate")) LoadChests();
            opened = OpenAndTapThrough();
        }
        EXPECT_TRUE(opened) << "The second try did not open the chest.";
        EXPECT_EQ(SatsOfPlayer() - before, sats) << "The chest is paid once, on the first or the second try.";
        EXPECT_FALSE(IsShown("ProcessingWindow"));
        EXPECT_FALSE(IsShown("ChestRewardsWindow"));
        if (!failedOne) break;
    }
    EXPECT_GT(failed, 0);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::ChestDrops
