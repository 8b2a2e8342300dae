#include <gmock/gmock.h>

#include "rewards/features/spin_wheel/spin_wheel_manager.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_controller.h"
#include "support/engine/screenshot.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

using namespace test;
using testing::SizeIs;

void SetUpWheel(std::string_view win) {
    SetSwitch("spinwheel_prizes 1, 2, 5, 10, 20, 50, 100, 500");
    SetSwitch("spinwheel_free_spins 1");
    SetSwitch("spinwheel_cost 100");
    SetSwitch("spinwheel_win " + std::string(win));
}

/// The sector under the pointer, where the reel rests.
double PrizeAtPointer() {
    const auto& wheel = Find<UISpinWheelController>("RewardReel");
    return wheel.GetWin().first;
}

TEST(SpinWheelScreen, AFreeSpinPaysItsWinOnceAndThenTheWheelCostsOrv) {
    SetUpWheel("20");
    StartEarning();
    Grant("150 orv");
    const double satsBefore = SatsOfPlayer();
    OpenSpinWheel();
    EXPECT_EQ(ShownText("FreeSpins"), "1");
    EXPECT_EQ(ShownText("SpinButton"), "FREE");
    EXPECT_THAT(Find<UISpinWheelController>("RewardReel").GetSectors(), SizeIs(8));
    Screenshot("/work/src-root/build/shots/spin_ready.png");

    Tap("SpinButton");
    Tap("SpinButton");
    Seconds(2);
    Screenshot("/work/src-root/build/shots/spin_turning.png");
    Seconds(4);
    EXPECT_EQ(PrizeAtPointer(), 20);
    Seconds(1.3);
    EXPECT_EQ(ShownText("WinTitle"), "You won 20 Sats");
    Screenshot("/work/src-root/build/shots/spin_won.png");
    SettleSpin();
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 20);
    TapAndWait("Collect");
    EXPECT_EQ(ShownText("SpinAmount"), "+20.00 Sats");

    EXPECT_EQ(ShownText("SpinButton"), "100 ORV");
    EXPECT_TRUE(CanTap("SpinButton"));
    Tap("SpinButton");
    SettleSpin();
    TapAndWait("Collect");
    EXPECT_FALSE(CanTap("SpinButton"));
    EXPECT_EQ(ShownText("SpinButton"), "100 ORV");
    Screenshot("/work/src-root/build/shots/spin_after.png");
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 40);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
