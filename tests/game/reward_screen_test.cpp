/*
 * Plays prize rounds in the loop scene and checks what the reward screen pays, shows and resets. A
 * test loads the scene, brings about a result with Win, BreakJackpot or the wheel itself, lets
 * game time pass, and then reads the money, the owed sats, the log and the fixture's count of
 * resets. The sats tests sign in first and compare the server's balance with the list of owed
 * rewards while switches make requests fail. The last tests cancel a reward by a level-up and
 * check that nothing of it reaches the next round.
 */
#include "engine/animation/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/flat_renderer.h"
#include "engine/ui/text.h"
#include "game/game_events.h"
#include "game/prize_object.h"
#include "game/ui/ui_reward_screen.h"
#include "game_framework/model/gateway/timed_upgrade.h"
#include "loop_scene.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "support/engine/ui.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::Game {
namespace {

using KVT::TimedUpgradeManager;

class Rewards : public LoopScene {
protected:
    // Must be one of the amounts on the wheel, because a test looks up its sector by this value.
    static constexpr double jackpot = 50;

    // Wins the jackpot and taps it until it bursts. The 0.6 seconds are needed because a fresh
    // jackpot does not count taps yet, and ten counted taps break it. Without a ZBDController,
    // that is when the test did not sign in, paying the sats logs exactly one error, and with one
    // it logs none.
    static void BreakJackpot() {
        Win(jackpot);
        test::Seconds(0.6);
        TapWorld(10);
        EXPECT_EQ(test::TakeErrors("Error in OnSatsJackpot: "), ZBD::ZBDController::Instance() ? 0 : 1);
    }
    // How far the cracks show: 0 on a whole prize, 0.37 after the first counted tap.
    static float Cracks() { return Reward().crackSprite->OwnMaterial().reveal; }
    static std::vector<Ref<RigidBody>> Pieces() { return Scenes::FindComponents<RigidBody>(); }
};

TEST_F(Rewards, AMoneyWinIsPaidOnceOnCollectingAndTheNextRoundFollows) {
    Load();
    const float cameraHeight = test::Find("CameraRig").Position().y;
    Win(20);
    EXPECT_GT(test::Find("CameraRig").Position().y, cameraHeight);
    EXPECT_EQ(Reward().moneyText->GetText(), "$20");
    EXPECT_FALSE(Reward().moneyMultiplierText->IsEnabled());
    // Taps on the world do not collect a money win. Only the button does, so nothing is paid even
    // after 5 seconds.
    TapWorld(12);
    test::Seconds(5);
    EXPECT_EQ(Money(), 0);

    // Collects twice, once through the button and once by a direct call. The second must add
    // nothing, so the money stays at 20 and does not become 40.
    test::Tap("CollectButton");
    UIRewardScreen::instance->OnClickCollect();
    EXPECT_EQ(Money(), 20);
    // The note waits for the title to leave, which it would cover on a 9:16 screen.
    EXPECT_EQ(test::Find<Text>("Received").GetText(), "");
    EXPECT_EQ(GameEvents::state, GameEvents::State::SPIN);
    test::Seconds(4);
    EXPECT_EQ(test::Find<Text>("Received").GetText(), "$20");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(progress["win"], 20);
    EXPECT_EQ(GameEvents::state, GameEvents::State::TAP_TO_POWER);
    EXPECT_FALSE(Reward().camera->IsActiveSelf());
    EXPECT_EQ(test::Find("CameraRig").Position().y, cameraHeight);
}

TEST_F(Rewards, AJackpotTakesTenTapsThenBurstsAndItsPiecesGoAway) {
    Load();
    Win(jackpot);
    // This tap comes before the jackpot accepts any, and the spin button's press is not a hit
    // either, so the health is still 100 below.
    TapWorld();
    test::Seconds(0.6);
    test::Tap("SpinButton");
    EXPECT_EQ(Reward().currentHealth, 100);
    TapWorld();
    EXPECT_FLOAT_EQ(Cracks(), 0.37f);
    // With the tap above this makes nine, one short of breaking the prize. The next three hold the
    // tenth and two surplus taps, which must not pay a second time.
    TapWorld(8);
    EXPECT_EQ(Money(), 0);
    TapWorld(3);
    EXPECT_EQ(Money(), jackpot);
    EXPECT_EQ(progress["jackpot"], 1);
    test::TakeErrors("Error in OnSatsJackpot: ");
    EXPECT_EQ(test::Find<Text>("Received").GetText(), "");

    ASSERT_TRUE(test::RunUntil([] { return !Pieces().empty(); }, 1));
    for (const auto& piece : Pieces()) EXPECT_GT(glm::length(piece->velocity), 1);
    test::Seconds(5.5);
    EXPECT_EQ(test::Find<Text>("Received").GetText(), "$50");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Cracks(), 0);
    // The reset does not remove the 12 pieces of the burst prize. They go later, together with
    // their CoinPieces object.
    EXPECT_EQ(Pieces().size(), 12u);
    EXPECT_TRUE(test::RunUntil([] { return !Scenes::FindObject("CoinPieces"); }, 30));
    EXPECT_FALSE(Scenes::FindObject("Explosion"));
}

TEST_F(Rewards, AJackpotPaysItsMoneyAtOnceAndEightSatsOnceTheyGetThrough) {
    LoadSignedIn();
    const auto currencies = TindraWeb3SDK::CurrencyManager::Instance();
    // The balance the client knows is kept apart from the one on the server, since each has to
    // rise by 8 on its own.
    const double knownBefore = currencies->GetTotalAvailableBalance();
    const double before = test::SatsOnServer();
    BreakJackpot();
    test::Seconds(4);
    EXPECT_EQ(test::SatsOnServer(), before + 8);
    EXPECT_EQ(currencies->GetTotalAvailableBalance(), knownBefore + 8);

    // While they do not get through, the sats stay owed and are asked for again.
    test::SetSwitch("fail drop-before path limited-achievement/reward");
    BreakJackpot();
    test::Seconds(4);
    EXPECT_EQ(test::SatsOnServer(), before + 8);
    // The money does not depend on the sats: both jackpots are paid in full, 2 * 50 = 100, while
    // the second one's 8 sats are still owed.
    EXPECT_EQ(Money(), 2 * jackpot);
    ASSERT_THAT(ZBD::OwedRewards::List(), testing::SizeIs(1));
    EXPECT_EQ(ZBD::OwedRewards::List().front().amount, 8);
    test::SetSwitch("fail off");
    // Each is looked at again once it can no longer land.
    EXPECT_TRUE(
        test::RunUntil([&] { return ZBD::OwedRewards::List().empty(); }, 2 * ZBD::OwedRewards::settleSeconds + 30));
    EXPECT_EQ(test::SatsOnServer(), before + 16);

    // Answers lost after the sats were paid: the history shows them, and nothing more is paid.
    test::SetSwitch("fail drop-after path limited-achievement/reward");
    BreakJackpot();
    test::Seconds(4);
    test::SetSwitch("fail off");
    EXPECT_TRUE(
        test::RunUntil([] { return ZBD::OwedRewards::List().empty(); }, 2 * ZBD::OwedRewards::settleSeconds + 30));
    // Three jackpots of 8 sats each make 24. Asking again for the sats whose answer was lost would
    // make it 32.
    EXPECT_EQ(test::SatsOnServer(), before + 24);
    // The other balances move with the minutes of play meanwhile.
    EXPECT_TRUE(test::RunUntil(
        [&] { return currencies->GetBalanceForCurrency(TindraWeb3SDK::CurrencyId::SATS) == before + 24; }, 10));
    EXPECT_FALSE(currencies->IsBalanceDoubted(TindraWeb3SDK::CurrencyId::SATS));
    test::TakeErrors("");
}

TEST_F(Rewards, AboutOneClaimInTenPaysThreeSats) {
    LoadSignedIn();
    const double before = test::SatsOnServer();
    for (int claim = 0; claim < 200; ++claim) Reward().ClaimReward();
    // Stored in the frame of the claims, before any of them is asked for.
    const std::vector<ZBD::OwedRewards::Owed> owed = ZBD::OwedRewards::List();
    // At a chance of one in ten, 200 claims give 20 on average with a standard deviation of about
    // 4.2, so the accepted range of 10 to 30 reaches a little over two deviations to each side.
    EXPECT_NEAR(std::ssize(owed), 20, 10);
    for (const auto& each : owed) EXPECT_EQ(each.amount, 3);
    EXPECT_EQ(test::SatsOnServer(), before);
    ASSERT_TRUE(test::RunUntil([] { return ZBD::OwedRewards::List().empty(); }, 60));
    // Uses the number of rewards really stored, so this sum is exact although the draw is random:
    // 18 stored rewards must add 54 sats.
    EXPECT_EQ(test::SatsOnServer(), before + 3 * std::ssize(owed));
}

TEST_F(Rewards, TheSatsOfAPlayerWithoutAPaymentAccountAreNotKeptOwed) {
    // Set before signing in, so that the whole session runs under it.
    test::SetSwitch("region unsupported");
    LoadSignedIn();
    BreakJackpot();
    test::Seconds(4);
    EXPECT_THAT(ZBD::OwedRewards::List(), testing::IsEmpty());
    EXPECT_EQ(Money(), jackpot);
    EXPECT_EQ(test::CountLogged("The 8 sats of a jackpot are not paid: the player has no account at the payment "
                                "service."),
              1);
}

// ResetState brings back the whole prize but leaves the pieces thrown by Shatter in the scene, so
// after five prizes all 5 * 12 = 60 are there at once.
TEST_F(Rewards, EveryPrizeBreaksAndCanBeShownAgain) {
    Load();
    for (const Ref<PrizeObject>& prize : Reward().prizeObjects) {
        prize->Shatter();
        EXPECT_FALSE(prize->normalVersion->IsActiveSelf());
        prize->ResetState();
        EXPECT_TRUE(prize->normalVersion->IsActiveSelf());
    }
    test::Frames();
    EXPECT_EQ(Pieces().size(), 5 * 12u);
}

TEST_F(Rewards, PreShatteringShiftsEachPieceOnce) {
    Load();
    PrizeObject& prize = *Reward().prizeObjects.front();
    prize.PreparePreShatter();
    const auto pieces = prize.Object().GetComponentsInChildren<RigidBody>();
    // Taken after PreparePreShatter, so that only what SetPreShatter moves counts as shifted.
    std::vector<Vec3> rest;
    for (const auto& piece : pieces) rest.push_back(piece->Object().LocalPosition());
    // Each call shifts four more of the 12 pieces, and a fourth call finds none left to shift.
    for (const int expected : {4, 8, 12, 12}) {
        prize.SetPreShatter(0.7f);
        int shifted = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) shifted += pieces[i]->Object().LocalPosition() != rest[i];
        EXPECT_EQ(shifted, expected);
    }
}

TEST_F(Rewards, AStuckExplosionTimesOut) {
    Load();
    // Without its animator the explosion never sends its closing events, so only the timeout can
    // end the round. It has to strike between 4.8 and 5.2 seconds after the burst.
    Reward().animator->SetEnabled(false);
    BreakJackpot();
    test::Seconds(4.8);
    EXPECT_EQ(resets, 0);
    test::Seconds(0.4);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(test::CountLogged("Explosion animation timed out, forcing reset"), 1);
}

TEST_F(Rewards, WithAllBoostsMoneyRoundsRunHandsFreeAtDoublePayAndAJackpotWaits) {
    Load();
    for (const char* boost : {"autoclick", "autospin", "x2income"}) TimedUpgradeManager::Add(boost, 600);
    const auto amounts = Amounts();
    Wheel().simulate = true;
    // The index of the sector that holds 20. With simulate on, each automatic spin ends there.
    Wheel().simPos = static_cast<int>(std::ranges::find(amounts, 20) - amounts.begin());
    ASSERT_TRUE(test::RunUntil([this] { return resets == 2; }, 40));
    // Two rounds of 20 at double pay: 2 * 40 = 80.
    EXPECT_EQ(Money(), 80);
    EXPECT_TRUE(Reward().moneyMultiplierText->IsEnabled());

    Wheel().simPos = static_cast<int>(std::ranges::find(amounts, jackpot) - amounts.begin());
    test::Seconds(20);
    EXPECT_TRUE(Reward().isTappable);
    EXPECT_EQ(Money(), 80);
    // The win progress already counts the doubled jackpot, 80 + 2 * 50 = 180, while the money
    // stays at 80 until somebody taps the prize open.
    EXPECT_EQ(progress["win"], 180);
}

TEST_F(Rewards, AResultSoonAfterAResetStaysInView) {
    Load();
    Generator().ResetPower();
    test::Seconds(1);
    // The result arrives one second after the reset. Nothing that the reset set going may switch
    // the reward camera off under it.
    Reward().OnWheelSpinComplete(5, false);
    test::Seconds(4);
    EXPECT_TRUE(Reward().camera->IsActiveSelf());
}

TEST_F(Rewards, ACancelledJackpotNeverBecomesTappable) {
    Load();
    Win(jackpot);
    // The level-up cancels the reward before it accepts taps. The second that follows runs past
    // the moment when it would have, so a leftover timer would show in isTappable.
    LevelUp();
    test::Seconds(1);
    TapWorld(10);
    EXPECT_FALSE(Reward().isTappable);
    EXPECT_EQ(Money(), 0);
}

TEST_F(Rewards, TheHandDoesNotCollectACancelledWin) {
    Load();
    // This boost collects wins by itself, so a cancelled win must be out of its reach as well.
    TimedUpgradeManager::Add("autospin", 600);
    Win(20);
    LevelUp();
    test::Seconds(3);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(test::IsShown("CollectButton"));
}

TEST_F(Rewards, TheClosingEventsOfACancelledRewardLeaveTheNewChargeAlone) {
    Load();
    BreakJackpot();
    LevelUp();
    Generator().AddPower();
    // Calls by hand the events that the cancelled animations could still send. None may throw
    // pieces, empty the new charge or add a reset.
    Reward().OnExplodeAnimExplode();
    Reward().OnExplodeAnimFinished();
    Reward().OnClaimMoneyAnimFinished();
    // Longer than the explosion's timeout of about 5 seconds, so that a timeout left running would
    // be caught too.
    test::Seconds(6);
    EXPECT_GT(Generator().currentPower, 0);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(Pieces().empty());
}

}  // namespace
}  // namespace sw::Game
