// What a win pays: once, whatever else moves the balance while its payment is looked at again, and never more than the
// wheel can win.
#include <gmock/gmock.h>

#include "base/format.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/features/jars/jars_manager.h"
#include "rewards/features/offerwall/offerwall_api.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_controller.h"
#include "sandbox/core/journal.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::UI {
namespace {

using namespace test;

void SetUpWheel(int win) {
    SetSwitch("spinwheel_prizes 1, 2, 5, 10, 20, 50, 100, 500");
    SetSwitch("spinwheel_free_spins 5");
    SetSwitch(Format("spinwheel_win {0}", win));
}

/// The payment's first request fails by `fault`; the player then does `act`, if any, at once, which moves the sats
/// by `moves`.
struct Interleaving {
    const char* name;
    const char* fault;
    int win;
    void (*act)();
    double moves;
};

const Interleaving interleavings[] = {
    {"RefusedOnce", "status 500", 20, nullptr, 0},
    {"LostAnswerThenJarLock", "drop-after", 50,
     [] { ASSERT_TRUE(Await(LockSats::JarsManager::Instance()->StakeAsync(30, "2")).has_value()); }, -30},
    {"DroppedThenOfferClaim", "drop-before", 20,
     [] {
         SetSwitch("offer_complete 101");
         ASSERT_TRUE(Await(Offerwall::OfferwallAPI::ClaimOfferAsync(101)));
     },
     25},
};

class AnotherAction : public testing::TestWithParam<Interleaving> {};

INSTANTIATE_TEST_SUITE_P(Spins, AnotherAction, testing::ValuesIn(interleavings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AnotherAction, BetweenTheTriesOfAPaymentStillLetsItPayOnce) {
    const Interleaving& interleaving = GetParam();
    SetUpWheel(interleaving.win);
    StartEarning();
    Grant("100 sats");
    const double before = SatsOfPlayer();
    OpenSpinWheel();
    SetSwitch(Format("fail {0} path limited-achievement nth 1", interleaving.fault));
    Tap("WheelSpinButton");
    ASSERT_TRUE(RunUntil([] { return !TheJournal().Requests("limited-achievement").empty(); }));
    if (interleaving.act) interleaving.act();
    SettleSpin();
    // A payment whose answer was lost is looked at again once it can no longer land, and once more a while after.
    Seconds(2 * ZBD::OwedRewards::settleSeconds + 30);
    EXPECT_EQ(SatsOfPlayer(), before + interleaving.win + interleaving.moves);
    // Read again once the payment has landed, long before the periodic refresh.
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency("1"), SatsOfPlayer());
    TakeErrors("");
}

/// An answer of the platform that no wheel gives, and what it pays.
struct Hostile {
    const char* amount;
    double paid;
};

const Hostile hostiles[] = {{"2147483648", 500}, {"1e9", 500}, {"7", 7},  {"-5", 0},
                            {"12.5", 0},         {"1e-30", 0}, {"20", 20}};

class HostileWin : public testing::TestWithParam<Hostile> {};

INSTANTIATE_TEST_SUITE_P(Spins, HostileWin, testing::ValuesIn(hostiles),
                         [](const auto& info) { return "Answer" + std::to_string(info.index); });

// The title and the sector under the pointer show what is paid, where a sector carries it.
TEST_P(HostileWin, PaysAtMostTheLargestPrizeAndNothingForNonsenseAndShowsWhatItPays) {
    const Hostile& hostile = GetParam();
    SetUpWheel(20);
    StartEarning();
    const double before = SatsOfPlayer();
    OpenSpinWheel();
    SetSwitch(std::string(R"(fail status 200 path /spinwheel/spin nth 1 body {"success":true,"data":{"spinId":"x",)") +
              R"("amount":)" + hostile.amount + R"(,"isJackpot":false}})");
    Tap("WheelSpinButton");
    SettleSpin();
    Seconds(10);
    EXPECT_EQ(ShownText("WinTitle"), Format("You won {0:N0} Sats", hostile.paid));
    if (hostile.paid == 20 || hostile.paid == 500) {
        EXPECT_EQ(Find<UISpinWheelController>("SpinReel").GetWin().first, hostile.paid);
    }
    EXPECT_EQ(SatsOfPlayer(), before + hostile.paid);
    EXPECT_THAT(TheJournal().Requests("limited-achievement"), testing::SizeIs(hostile.paid > 0 ? 1 : 0));
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::UI
