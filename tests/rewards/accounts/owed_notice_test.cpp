#include "rewards/accounts/payment/owed_notice.h"

#include <map>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "rewards/accounts/activity/activity_api.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "support/engine/screenshot.h"
#include "support/rewards/accounts/wallet_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::ZBD {
namespace {

using namespace test;
using Payment = OwedRewards::Payment;
using testing::StartsWith;

/// Where the wallet's controls and what lies between them are on the screen, by name.
using Places = std::map<std::string, std::string>;

Places WalletPlaces() {
    Places places;
    for (const char* name : {"SatsBalance", "DailyLimit", "Withdraw", "SaveAndGrow", "OpenExchange", "OpenActivity",
                             "OpenProfile", "GetWallet"}) {
        if (!IsShown(name)) continue;
        const Rect rect = ItemOnScreen(name).rect;
        places[name] = fmt::format("{} {} - {} {}", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
    }
    return places;
}

/// The wallet open at a screen's size, with the sats of payments that wait, and without them once they have landed:
/// its controls stay where they were, under the player's finger, while the line comes and goes.
class AWalletWithSatsThatWait : public testing::TestWithParam<Size2> {
protected:
    void SetUp() override {
        Screen::Set(GetParam());
        SetSwitch("payment_request_ids off");
        SetSwitch("history_keys off");
        StartWallet(WalletPlayer::LinkedGuest);
        TapAndWait("Rewards");
        ASSERT_FALSE(IsShown("OwedSats"));
        ASSERT_TRUE(IsShown("Withdraw"));
        before = WalletPlaces();
        satsBefore = SatsOnServer();
    }

    /// Checks the places with the line shown, and writes the wallet's picture.
    void ExpectTheLineInPlace(const std::string& shot) {
        ASSERT_TRUE(IsShown("OwedSats"));
        EXPECT_EQ(WalletPlaces(), before) << "The line moved what lies below it.";
        Screenshot(ShotPath(fmt::format("{}_{}x{}", shot, GetParam().x, GetParam().y)));
    }

    void ExpectTheLineGoneOncePaid(double paid) {
        // Any answer of the platform: the wallet's own reads, say.
        (void)TindraWeb3SDK::ActivityAPI::GetActivity("1");
        ASSERT_TRUE(RunUntil([] { return OwedRewards::List().empty(); }, 400));
        Seconds(2);
        EXPECT_FALSE(IsShown("OwedSats"));
        EXPECT_EQ(SatsOnServer(), satsBefore + paid);
        EXPECT_EQ(WalletPlaces(), before) << "The line's leaving moved what lies below it.";
        TakeErrors("");
    }

    Places before;
    double satsBefore = 0;
};

INSTANTIATE_TEST_SUITE_P(Screens, AWalletWithSatsThatWait,
                         testing::Values(Size2{540, 960}, Size2{540, 1260}, Size2{1080, 1920}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

// Every payment that waits is counted, whatever its amount.
TEST_P(AWalletWithSatsThatWait, AddsUpAllOnTheirWay) {
    SetSwitch("offline on");
    const Task<Payment> spin = OwedRewards::PayThroughService(500, "spin");
    const Task<Payment> claim = OwedRewards::PayThroughService(25, "claim");
    EXPECT_EQ(Await(spin, 120), Payment::Owed);
    EXPECT_EQ(Await(claim, 120), Payment::Owed);
    EXPECT_EQ(ShownText("OwedSats"), "525 sats are on their way to you.");
    ExpectTheLineInPlace("wallet_sats_on_their_way");

    SetSwitch("offline off");
    ExpectTheLineGoneOncePaid(525);
}

// One whose arrival nothing can tell says what is done about it: it is looked at again during the run, not only at
// the next start. Beside it, one that is on its way.
TEST_P(AWalletWithSatsThatWait, SaysThoseThatCannotBeToldAreCheckedWhileThePlayerPlays) {
    SetSwitch("fail drop-after path limited-achievement nth 1");
    const Task<Payment> lost = OwedRewards::PayThroughService(50, "test");
    ASSERT_TRUE(RunUntil([] { return !TheJournal().Requests("limited-achievement").empty(); }));
    SetSwitch("fail status 500 path /currency/activity");
    EXPECT_EQ(Await(lost, 300), Payment::Owed);
    EXPECT_EQ(ShownText("OwedSats"),
              "Whether 50 sats reached you can't be told yet. We keep checking while you play, for up to 30 days.");
    ExpectTheLineInPlace("wallet_undecided_sats");

    SetSwitch("offline on");
    EXPECT_EQ(Await(OwedRewards::PayThroughService(1500, "jackpot"), 120), Payment::Owed);
    EXPECT_THAT(ShownText("OwedSats"), StartsWith("1,500 sats are on their way to you. Whether 50 sats"));
    ExpectTheLineInPlace("wallet_sats_on_their_way_and_undecided");

    SetSwitch("offline off");
    SetSwitch("fail off");
    ExpectTheLineGoneOncePaid(1550);
}

}  // namespace
}  // namespace sw::ZBD
