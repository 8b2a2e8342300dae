/*
 * Plays the jars screen as a player does: it taps objects by name, lets the game run, and compares
 * the texts on screen with the balance the server holds. Time moves in two ways: Seconds runs the
 * game, while PassDays jumps the wall clock so that a jar comes due. The slots show what
 * JarsManager has cached, so a test that edits the server's database must refresh that cache and
 * run frames before it looks. The last test needs no screen and checks only how the time left is
 * written.
 */
#include <chrono>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/jars/jars_manager.h"
#include "rewards/features/jars/ui_locked_jar_display.h"
#include "sandbox/servers/servers.h"
#include "support/engine/screenshot.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::LockSats {
namespace {

using namespace test;

// Moves the wall clock without running the days in between. The frames afterwards are needed
// because the slots take the new time only when they update.
void PassDays(int days) {
    Time().SetWall(Clock::Wall() + std::chrono::days(days));
    Frames();
}

TEST(LockSatsScreen, LocksAQuarterForAWeekAndClaimsItsReturnOnce) {
    StartEarning();
    // The amounts follow from this grant: a quarter of 1000 is 250, the 7-day jar adds 10% for a
    // return of 275, the balance falls to 750 and ends at 1025.
    Grant("1000 sats");
    OpenJars();
    EXPECT_TRUE(IsShown("Click to start saving!"));
    EXPECT_EQ(Find<Text>("SlotTitle2").GetText(), "7-day jar");
    EXPECT_EQ(Find<Text>("SlotTerms1").GetText(), "Up to 500 sats");
    Screenshot(ShotPath("jars_empty"));

    TapAndWait("LockHeader");
    EXPECT_EQ(Find<Text>("Days2").GetText(), "7-day");
    EXPECT_EQ(Find<Text>("Bonus1").GetText(), "+5%");
    EXPECT_EQ(Find<Text>("Bonus2").GetText(), "+10%");
    Tap("Duration2");
    Tap("Percent25");
    EXPECT_EQ(ShownText("Estimate"), "Estimated Reward: 275 Sats");
    Screenshot(ShotPath("jars_lock"));
    Tap("LockButton");
    // The second tap must have no effect. Another 250 taken would leave 500 instead of the 750
    // checked below.
    Tap("LockButton");
    Seconds(0.5);
    EXPECT_EQ(ShownText("SucceededText"), "Locked 250 Sats");
    Screenshot(ShotPath("jars_locked"));
    // The panel with the result closes by itself within this time, with no tap.
    Seconds(4);
    EXPECT_FALSE(IsShown("WaitingPanel"));
    EXPECT_EQ(ShownBalance("BalanceCard"), "750");
    EXPECT_EQ(ShownText("Claim2"), "Waiting for your rewards...");
    EXPECT_FALSE(CanTap("Claim2"));
    EXPECT_EQ(ShownText("Locked2"), "Locked: 250.0 SATS");
    EXPECT_EQ(ShownText("Return2"), "Return: 275.0 SATS");
    // A few seconds of the seven days have passed by now, and seconds are cut off, so the
    // countdown already stands one minute below 7d.
    EXPECT_EQ(Find<Text>("Countdown2").GetText(), "Finishes in\n\n<b>6d 23h 59m</b>");
    EXPECT_EQ(ShownText("Claim1"), "Click to start saving!");
    EXPECT_GE(LabelContrast(Screenshot(ShotPath("jars_staking")), ItemOnScreen("Waiting for your rewards...").rect),
              4.5);

    // The jump of seven days comes on top of the seconds already run, so the jar is past its
    // release: the countdown empties and the button opens.
    PassDays(7);
    EXPECT_EQ(Find<Text>("Countdown2").GetText(), "");
    EXPECT_TRUE(CanTap("Claim2"));
    EXPECT_EQ(ShownText("Claim2"), "Click to claim!");
    Tap("Claim2");
    // The second tap must not pay again: 750 + 275 gives 1025, while a double payment would give
    // 1300.
    Tap("Claim2");
    Seconds(0.5);
    EXPECT_EQ(ShownText("SucceededText"), "Claimed 275 Sats");
    Seconds(4);
    EXPECT_EQ(ShownBalance("BalanceCard"), "1025");
    EXPECT_EQ(SatsOfPlayer(), 1025);
    // Once claimed, the slot is empty again and invites the player to a new lock.
    EXPECT_EQ(ShownText("Claim2"), "Click to start saving!");
}

TEST(LockSatsScreen, AJarReturnsWhatItsEstimatePromised) {
    // The estimate rounds amount times multiplier to whole sats; the jar must return that, not less.
    const struct {
        // The number at the end of the slot's object names, as in Duration4, Return4 and Claim4.
        int option;
        const char* amount;
        const char* estimate;
        const char* jarReturn;
        const char* claimed;
    } cases[] = {
        {4, "9", "Estimated Reward: 14 Sats", "Return: 14.0 SATS", "Claimed 14 Sats"},
        {3, "7", "Estimated Reward: 9 Sats", "Return: 9.0 SATS", "Claimed 9 Sats"},
        // 1.05 reaches the client as a 32-bit float, a little below: 10.4999...
        {1, "10", "Estimated Reward: 10 Sats", "Return: 10.0 SATS", "Claimed 10 Sats"},
    };
    StartEarning();
    Grant("1000 sats");
    OpenJars();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.amount);
        TapAndWait("LockHeader");
        Tap(Format("Duration{0}", each.option));
        FillIn("Input", each.amount);
        // Enter ends the typing, so that the estimate read next belongs to the amount filled in.
        PressKey(Key::Enter);
        EXPECT_EQ(ShownText("Estimate"), each.estimate);
        Tap("LockButton");
        Seconds(4);
        EXPECT_EQ(Find<Text>(Format("Return{0}", each.option)).GetText(), each.jarReturn);
    }
    // One jump serves the three jars, as 90 days reach beyond the longest of their terms.
    PassDays(90);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.amount);
        // Slots 3 and 4 lie further down the list than slot 1, and a tap needs its target on
        // screen. The cases run 4, 3, 1, so the list is scrolled down first and back up for the
        // last; the frames let it settle.
        TurnWheel("MySatsTab", each.option > 2 ? -40 : 40);
        Frames(30);
        Tap(Format("Claim{0}", each.option));
        Seconds(0.5);
        EXPECT_EQ(ShownText("SucceededText"), each.claimed);
        Seconds(4);
    }
    // Each jar adds its return less what was locked: 5 + 2 + 0, so the player ends with 1007.
    EXPECT_EQ(SatsOfPlayer(), 1000 + (14 - 9) + (9 - 7) + (10 - 10));
}

TEST(LockSatsScreen, KeepsTheAmountWithinTheBalanceAndTheJar) {
    StartEarning();
    Grant("1000 sats");
    OpenJars();
    TapAndWait("LockHeader");
    Tap("Percent50");
    EXPECT_EQ(ShownText("Input"), "500");
    // The whole balance would be 1000, but the lower of balance and jar limit counts. The estimate
    // follows the capped amount: 500 times 1.05 is 525.
    Tap("Percent100");
    EXPECT_EQ(ShownText("Input"), "500") << "The 1-day jar takes 500.";
    EXPECT_EQ(ShownText("Estimate"), "Estimated Reward: 525 Sats");
    // The 7-day jar has room for the full 1000, which gives 1000 times 1.1, or 1100.
    Tap("Duration2");
    Tap("Percent100");
    EXPECT_EQ(ShownText("Estimate"), "Estimated Reward: 1100 Sats");

    // An emptied field turns into 0 once the typing ends, instead of staying blank or keeping the
    // last amount.
    FillIn("Input", "");
    PressKey(Key::Enter);
    EXPECT_EQ(ShownText("Input"), "0");
    EXPECT_EQ(ShownText("Estimate"), "Estimated Reward: 0 Sats");
    Tap("LockButton");
    Seconds(0.5);
    EXPECT_EQ(ShownText("FailedText"), "Staking Failed") << "The server refuses nothing to lock.";
    Screenshot(ShotPath("jars_failed"));
    // A tap on the panel dismisses the failure, and the balance is still whole afterwards.
    TapAndWait("WaitingPanel");
    EXPECT_FALSE(IsShown("WaitingPanel"));
    EXPECT_EQ(SatsOfPlayer(), 1000);
}

TEST(LockSatsScreen, ASlotWithoutAReadableReleaseWaitsAndOneWhoseJarWentLeadsToTheLockTab) {
    StartEarning();
    Grant("1000 sats");
    // Locked through the manager before the screen opens, so the first slot is filled from the
    // start.
    ASSERT_TRUE(Await(JarsManager::Instance()->StakeAsync(100, "1")).has_value());
    OpenJars();
    // Gives the jar a release that cannot be read as a time. The slot must then wait with a blank
    // countdown; taking it for due would offer a claim too early.
    TheServers().db.Run("UPDATE jars SET release = 'soon'");
    Await(JarsManager::Instance()->RefreshUserJarsCacheAsync());
    Frames();
    EXPECT_EQ(ShownText("Claim1"), "Waiting for your rewards...");
    EXPECT_FALSE(CanTap("Claim1"));
    EXPECT_EQ(Find<Text>("Countdown1").GetText(), "");

    // The jar vanishes on the server while the screen is open. After the refresh the slot counts
    // as empty, and its button leads to the lock tab with that slot's duration already selected.
    TheServers().db.Run("DELETE FROM jars");
    Await(JarsManager::Instance()->RefreshUserJarsCacheAsync());
    Frames();
    EXPECT_EQ(ShownText("Claim1"), "Click to start saving!");
    TapAndWait("Claim1");
    EXPECT_TRUE(IsShown("LockButton"));
    EXPECT_TRUE(Find("Selected1").IsActiveSelf());
}

TEST(LockSatsScreen, ARefusedClaimNamesItsJarAndMayBeTriedAgain) {
    StartEarning();
    Grant("1000 sats");
    ASSERT_TRUE(Await(JarsManager::Instance()->StakeAsync(100, "1")).has_value());
    OpenJars();
    PassDays(2);
    // The message names the jar's own id, not the option "1" it is looked up by, so the id is
    // fetched while the jar still exists.
    const std::string jar = JarsManager::Instance()->GetJarById("1")->id;
    // Only the first unstake request is refused. The 900 below shows that the 100 sats stay
    // locked, and the second claim can then succeed.
    SetSwitch("fail status 400 path /unstake nth 1");
    Tap("Claim1");
    Seconds(0.5);
    EXPECT_EQ(ShownText("FailedText"), "Failed to claim from jar " + jar);
    EXPECT_EQ(TakeErrors("Failed to claim from jar " + jar), 1);
    Seconds(3);
    EXPECT_FALSE(IsShown("WaitingPanel"));
    EXPECT_EQ(SatsOfPlayer(), 900);
    // The slot follows the clock every frame, yet holds its button while the claim is on its way.
    SetSwitch("fail delay 2 path /unstake nth 1");
    Tap("Claim1");
    Frames(3);
    EXPECT_FALSE(Find<Button>("Claim1").interactable);
    // Together with the three frames this outlasts the delay of 2 seconds, yet the result panel is
    // still up. The jar pays 100 times 1.05, or 105.
    Seconds(2.5);
    EXPECT_EQ(ShownText("SucceededText"), "Claimed 105 Sats");
    TakeErrors("Unstake failed");
}

// Over the jars, which a step back shows again.
TEST(LockSatsScreen, InvitesOnlyWhereThereIsAReferralWindow) {
    // The extra window is what the invitation opens. It carries the id "referral" and must be part
    // of the scene from the start.
    StartEarning(WalletPlayer::LinkedGuest, R"(<Ui template="rewards/window" name="Referrals" title="Your friends">
                                                 <ProcessingWindow style="page" id="referral"/>
                                               </Ui>)");
    OpenJars();
    TurnWheel("MySatsTab", -40);
    Frames(30);
    TapAndWait("Invite");
    EXPECT_TRUE(IsShown("Your friends"));
    // The jars window is only hidden under the new page, not closed, which is why one step back
    // brings it up again.
    EXPECT_FALSE(Find("JarsWindow").IsActiveSelf());
    WindowManager::Instance()->RequestBack();
    Frames();
    EXPECT_TRUE(Find("JarsWindow").IsActiveSelf());
    EXPECT_FALSE(IsShown("Your friends"));
}

TEST(JarSlot, FormatsTheTimeLeftWithoutSeconds) {
    using std::chrono::days, std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    // TimeSpan counts in ticks of 100 nanoseconds, so microseconds are multiplied by 10: one
    // second is 1,000,000 microseconds or 10,000,000 ticks.
    const auto span = [](auto duration) {
        return TimeSpan(std::chrono::duration_cast<std::chrono::microseconds>(duration).count() * 10);
    };
    EXPECT_EQ(UILockedJarDisplay::FormatTimeSpan(span(days(2) + hours(3) + minutes(5))), "2d 3h 5m");
    // Zero hours are kept between days and minutes, while leading units that are zero are left
    // out, as the 59m below shows.
    EXPECT_EQ(UILockedJarDisplay::FormatTimeSpan(span(days(1) + minutes(7))), "1d 0h 7m");
    EXPECT_EQ(UILockedJarDisplay::FormatTimeSpan(span(hours(4))), "4h 0m");
    // Seconds are cut off, not rounded: 59 minutes 30 seconds stay 59m, and 40 seconds give 0m.
    // "Now" appears for a time already past.
    EXPECT_EQ(UILockedJarDisplay::FormatTimeSpan(span(minutes(59) + seconds(30))), "59m");
    EXPECT_EQ(UILockedJarDisplay::FormatTimeSpan(span(seconds(40))), "0m");
    EXPECT_EQ(UILockedJarDisplay::FormatTimeSpan(span(seconds(-1))), "Now");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::LockSats
