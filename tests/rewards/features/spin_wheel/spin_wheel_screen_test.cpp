/*
 * Plays the spin wheel window as a player does, by taps and waiting, and compares what is shown
 * with the sats paid and the requests sent. A case sets the server's switches, signs in, grants
 * currency where it needs some and then opens the window. The faults cover a refused spin, a
 * payout that fails twice, a missing price and missing prizes. Times matter throughout, since the
 * reel turns, the win title appears and messages go away on the engine's clock.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/ui/image.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/features/spin_wheel/spin_wheel_manager.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_controller.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_screen.h"
#include "support/engine/screenshot.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

using namespace test;
using testing::SizeIs;

// Called before StartEarning, so that the sign-in already meets these prizes. Cases that do not
// look at the amount pass "any"; a later switch may replace one set here, as the cases without
// free spins do.
void SetUpWheel(std::string_view win) {
    SetSwitch("spinwheel_prizes 1, 2, 5, 10, 20, 50, 100, 500");
    SetSwitch("spinwheel_free_spins 1");
    SetSwitch("spinwheel_cost 100");
    SetSwitch("spinwheel_win " + std::string(win));
}

// Reads whose path also matches are left out by counting POST alone; each comparison adds 0 or 1.
int PostedSpins() {
    int count = 0;
    for (const auto& request : TheJournal().Requests("/spinwheel/spin")) count += request.method == "POST";
    return count;
}

/// The sector under the pointer, where the reel rests.
double PrizeAtPointer() {
    const auto& wheel = Find<UISpinWheelController>("SpinReel");
    return wheel.GetWin().first;
}

/// Whether the painted sectors stand where the prizes are.
bool PictureTurnsWithTheReel() {
    const Quat picture = Find("ReelPicture").Rotation();
    const Quat reel = Find<UISpinWheelController>("SpinReel").ActiveReel()->Rotation();
    // A rotation and its negated quaternion are the same turn, hence the absolute value. A dot
    // product above 0.9999 allows the two to differ by about 1.6 degrees.
    return std::abs(glm::dot(picture, reel)) > 0.9999f;
}

TEST(SpinWheelScreen, AFreeSpinPaysItsWinOnceAndThenTheWheelCostsOrv) {
    SetUpWheel("20");
    StartEarning();
    Grant("150 orv");
    const double satsBefore = SatsOfPlayer();
    OpenSpinWheel();
    EXPECT_EQ(ShownText("FreeSpins"), "1");
    EXPECT_EQ(ShownText("WheelSpinButton"), "FREE");
    EXPECT_THAT(Find<UISpinWheelController>("SpinReel").GetSectors(), SizeIs(8));
    Screenshot(ShotPath("spin_ready"));

    Tap("WheelSpinButton");
    // The second tap comes while the first spin is under way and must not post another.
    Tap("WheelSpinButton");
    Seconds(2);
    EXPECT_EQ(PostedSpins(), 1);
    Screenshot(ShotPath("spin_turning"));
    // Six seconds after the tap the reel rests on the prize; the title is looked for 1.3 seconds
    // later.
    Seconds(4);
    EXPECT_EQ(PrizeAtPointer(), 20);
    EXPECT_TRUE(PictureTurnsWithTheReel());
    Seconds(1.3);
    EXPECT_EQ(ShownText("WinTitle"), "You won 20 Sats");
    Screenshot(ShotPath("spin_won"));
    SettleSpin();
    // The win is already on the balance before Collect is tapped, so the tap must not be what pays
    // it.
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 20);
    TapAndWait("Collect");
    EXPECT_EQ(ShownText("SpinAmount"), "+20.00 Sats");

    // The free spin is used up and the button asks for ORV. The 150 granted pay one spin of 100,
    // and the 50 left are too few for another, so afterwards the price still shows but the button
    // is off.
    EXPECT_EQ(ShownText("WheelSpinButton"), "100 ORV");
    EXPECT_TRUE(CanTap("WheelSpinButton"));
    Tap("WheelSpinButton");
    SettleSpin();
    TapAndWait("Collect");
    EXPECT_FALSE(CanTap("WheelSpinButton"));
    EXPECT_EQ(ShownText("WheelSpinButton"), "100 ORV");
    EXPECT_GE(LabelContrast(Screenshot(ShotPath("spin_after")), ItemOnScreen("100 ORV").rect), 4.5);
    EXPECT_EQ(SatsOfPlayer(), satsBefore + 40);
}

TEST(SpinWheelScreen, ARefusedSpinLeavesTheReelAndAFailedPayoutIsPaidOnceLater) {
    SetUpWheel("50");
    StartEarning();
    OpenSpinWheel();
    // Eight prizes put Reel8 in use. Its angle is kept to show that a refused spin does not leave
    // it turned.
    const Vec3 rest = Find("Reel8").LocalEuler();
    // Fails the first matching request alone, so the spin made further down gets through.
    SetSwitch("fail status 400 path /spinwheel/spin nth 1");
    Tap("WheelSpinButton");
    Tap("WheelSpinButton");
    Frames(3);
    EXPECT_EQ(ShownText("WaitingMessage"), "Spin Failed");
    // The message has to stay for at least these 2.5 seconds and be gone one second later.
    Seconds(2.5);
    EXPECT_TRUE(IsShown("WaitingPanel"));
    Seconds(1);
    EXPECT_FALSE(IsShown("WaitingPanel"));
    EXPECT_EQ(Find("Reel8").LocalEuler(), rest);
    EXPECT_EQ(PostedSpins(), 1);
    EXPECT_EQ(TakeErrors("SpinWheel failed"), 1);

    const double before = SatsOfPlayer();
    // Both faults hold together: the first and second payment requests fail and the third passes,
    // which makes three requests for a single payment of 50.
    SetSwitch("fail status 500 path limited-achievement nth 1");
    SetSwitch("fail status 500 path limited-achievement nth 2");
    Tap("WheelSpinButton");
    // Each failed answer may have come after the payment: the history is read once it can no longer land, and once more
    // a while after.
    Seconds(4 * ZBD::OwedRewards::settleSeconds + 20);
    EXPECT_EQ(SatsOfPlayer(), before + 50);
    EXPECT_THAT(TheJournal().Requests("limited-achievement"), SizeIs(3));
    TakeErrors("error sending reward");
}

TEST(SpinWheelScreen, AWinIsPaidAlsoWhenTheWindowClosesDuringTheTurn) {
    SetUpWheel("100");
    StartEarning();
    const double before = SatsOfPlayer();
    OpenSpinWheel();
    Tap("WheelSpinButton");
    Seconds(1);
    // Closes the window one second into the turn. The payment must go on without it, and the win
    // is shown when the window opens again.
    Tap("Back");
    EXPECT_FALSE(Find("SpinWheelWindow").IsActiveSelf());
    SettleSpin();
    EXPECT_EQ(SatsOfPlayer(), before + 100);
    OpenSpinWheel();
    EXPECT_EQ(ShownText("WinTitle"), "You won 100 Sats");
    EXPECT_EQ(ShownText("SpinAmount"), "+100.00 Sats");
}

TEST(SpinWheelScreen, APaidSpinWaitsForItsPrice) {
    SetUpWheel("any");
    SetSwitch("spinwheel_free_spins 0");
    StartEarning();
    Grant("500 orv");
    // With no `nth`, the fault lasts until it is switched off. The 500 ORV would pay a spin, so
    // the button is off for want of a price and not of money. Opening the window again asks for
    // the price anew.
    SetSwitch("fail status 500 path spin/cost");
    OpenSpinWheel();
    EXPECT_EQ(ShownText("WheelSpinButton"), "-- ORV");
    EXPECT_FALSE(CanTap("WheelSpinButton"));
    SetSwitch("fail off");
    Tap("Back");
    OpenSpinWheel();
    EXPECT_EQ(ShownText("WheelSpinButton"), "100 ORV");
    EXPECT_TRUE(CanTap("WheelSpinButton"));
    TakeErrors("GetSpinWheelCost failed");
}

TEST(SpinWheelScreen, FindsTheWonSectorWithinItsToleranceAndAJackpotOnlyOnTheBigWin) {
    SetSwitch("spinwheel_prizes 1, 2, 5, 10, 20, 50, 250, 500");
    StartEarning();
    OpenSpinWheel();
    const auto& screen = Find<UISpinWheelScreen>("SpinWheelWindow");
    // The highest prize has moved to the big win sector at 0, so 500 is looked for there and not
    // at 7, while 20 and 250 keep their places 4 and 6.
    ASSERT_TRUE(Find<UISpinWheelController>("SpinReel").GetSectors()[0]->BigWin());
    struct Case {
        float amount;
        bool isJackpot;
        /// -1: none, so a sector by chance.
        int sector;
    } const cases[] = {{500, true, 0}, {20, false, 4}, {250.0002f, false, 6}, {250.0004f, false, -1}, {20, true, -1}};
    // An amount 0.0002 away from 250 still finds its sector and one 0.0004 away does not. A
    // jackpot of 20 finds none either, as sector 4 is not the big win.
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0} {1}", c.amount, c.isJackpot));
        // The log keeps the warnings of earlier cases, so the difference is what this call added.
        const int before = CountLogged("Using random sector.");
        const int found = screen.FindSectorIndexForReward(c.amount, c.isJackpot);
        const int warned = CountLogged("Using random sector.") - before;
        if (c.sector >= 0) {
            EXPECT_EQ(found, c.sector);
            EXPECT_EQ(warned, 0);
        } else {
            EXPECT_THAT(found, testing::AllOf(testing::Ge(0), testing::Lt(8)));
            EXPECT_EQ(warned, 1);
        }
    }
}

/// ORV of the player; whether that pays a spin of 100.
class APaidSpin : public testing::TestWithParam<std::pair<int, bool>> {};

// Takes both sides of the price: 99 ORV is one too few and 100 is just enough, giving the names
// Orv99 and Orv100.
INSTANTIATE_TEST_SUITE_P(SpinWheelScreen, APaidSpin, testing::Values(std::pair{99, false}, std::pair{100, true}),
                         [](const auto& info) { return Format("Orv{0}", info.param.first); });

TEST_P(APaidSpin, IsOfferedFromItsPriceOn) {
    const auto [orv, canPay] = GetParam();
    SetUpWheel("any");
    SetSwitch("spinwheel_free_spins 0");
    StartEarning();
    Grant(Format("{0} orv", orv));
    OpenSpinWheel();
    EXPECT_EQ(ShownText("FreeSpins"), "0");
    EXPECT_EQ(ShownText("WheelSpinButton"), "100 ORV");
    EXPECT_EQ(CanTap("WheelSpinButton"), canPay);
    // The glint and the icon's colour follow whether the spin can be paid, while the price is
    // shown either way.
    EXPECT_EQ(Find("Glint").IsActiveInHierarchy(), canPay);
    ASSERT_TRUE(Find("OrvIcon").IsActiveInHierarchy());
    EXPECT_EQ(Find<Image>("OrvIcon").color, canPay ? Colors::white : Colors::grey);
}

TEST(SpinWheelScreen, WithoutPrizesItShowsTheRestingLookUntilTheyCome) {
    SetSwitch("fail status 500 path spinwheel/rewards");
    StartEarning();
    OpenSpinWheel();
    EXPECT_TRUE(IsShown("The wheel is resting"));
    SetSwitch("fail off");
    // Nothing but this tap asks for the prizes again here; the window stays open and has to leave
    // its resting look by itself.
    Tap("Try again");
    Seconds(1);
    EXPECT_FALSE(IsShown("The wheel is resting"));
    EXPECT_EQ(ShownText("WheelSpinButton"), "FREE");
    TakeErrors("GetAvailableRewards failed");
    TakeErrors("SwapBigWinWithMax");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
