#include <chrono>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "support/engine/screenshot.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::LockSats {
namespace {

using namespace test;

void PassDays(int days) {
    Time().SetWall(Clock::Wall() + std::chrono::days(days));
    Frames();
}

TEST(LockSatsScreen, LocksAQuarterForAWeekAndClaimsItsReturnOnce) {
    StartEarning();
    Grant("1000 sats");
    OpenJars();
    EXPECT_TRUE(IsShown("Click to start saving!"));
    Screenshot("/work/src-root/build/shots/jars_empty.png");

    TapAndWait("LockHeader");
    Tap("Duration2");
    Tap("Percent25");
    EXPECT_EQ(ShownText("Estimate"), "Estimated Reward: 275 Sats");
    Screenshot("/work/src-root/build/shots/jars_lock.png");
    Tap("LockButton");
    Tap("LockButton");
    Seconds(0.5);
    EXPECT_EQ(ShownText("SucceededText"), "Locked 250 Sats");
    Screenshot("/work/src-root/build/shots/jars_locked.png");
    Seconds(4);
    EXPECT_FALSE(IsShown("WaitingPanel"));
    EXPECT_EQ(ShownBalance("BalanceCard"), "750");
    EXPECT_EQ(ShownText("Claim2"), "Waiting for your rewards...");
    EXPECT_FALSE(CanTap("Claim2"));
    Screenshot("/work/src-root/build/shots/jars_staking.png");

    PassDays(7);
    EXPECT_EQ(ShownText("Claim2"), "Click to claim!");
    Tap("Claim2");
    Tap("Claim2");
    Seconds(0.5);
    EXPECT_EQ(ShownText("SucceededText"), "Claimed 275 Sats");
    Seconds(4);
    EXPECT_EQ(ShownBalance("BalanceCard"), "1025");
    EXPECT_EQ(SatsOfPlayer(), 1025);
    EXPECT_EQ(ShownText("Claim2"), "Click to start saving!");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::LockSats
