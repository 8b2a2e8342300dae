/*
 * Runs the currency manager and its API against sandbox servers and checks that sats are neither
 * lost nor paid twice when requests fail, answers go missing or the game restarts. A test signs in
 * a guest, sets switches that grant sums or make requests fail, calls the manager, and compares
 * what the client reports with the server's ledger and the requests in the journal. Pending sats
 * become payouts that OwedRewards holds until they are settled, so some tests wait for its list to
 * empty. A switch has to be set before the request that it is meant to disturb.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "rewards/accounts/currency/currency_api.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using Sandbox::Currency;
using Sandbox::Pot;
using testing::ElementsAre;
using testing::IsEmpty;

// Counting the requests to this path shows how often a payout was asked for. The server's sum
// cannot tell that, since a request that failed leaves no sats behind.
constexpr auto rewardPath = "/limited-achievement/reward";

CurrencyManager& Manager() {
    return *CurrencyManager::Instance();
}

// Writes straight to the server's ledger, past the manager, so that a pot can hold sats that no
// call of the client put there.
void Hold(Pot pot, int sats) {
    TheServers().ledger.Add(TheServers().accounts.Player(), Currency::Sats, pot, sats);
}

TEST(CurrencyManager, RefreshesOncePerCoolDownAndKeepsWhatItCannotRead) {
    SignInGuest();
    for (const char* line : {"grant 7 sats", "grant 50 orv", "fail status 500 path /summary"}) SetSwitch(line);
    int updates = 0;
    CurrencyManager::OnBalanceCacheUpdated.Subscribe([&] { ++updates; });
    TheJournal().Clear();

    Manager().RefreshBalanceCacheAsync();
    Seconds(1);
    // A second call one second after the first is done at once, even with true passed, and adds no
    // request: the journal stays at 3 and the subscriber has run once.
    EXPECT_TRUE(Manager().RefreshBalanceCacheAsync(true).IsDone());
    EXPECT_EQ(TheJournal().Requests("/balance").size(), 3u);
    EXPECT_EQ(updates, 1);
    // The failure of /summary costs the sats alone: they read 0 although 7 were granted, while the
    // 50 ORV of the same refresh are stored.
    EXPECT_EQ(Manager().GetBalanceForCurrency(CurrencyId::SATS), 0);
    EXPECT_EQ(Manager().GetBalanceForCurrency("2"), 50);
    EXPECT_EQ(Manager().GetCurrencyMetadata(CurrencyId::ORV).value().id, "2");

    SetSwitch("fail off");
    // An interval of 10 does not bring the next refresh forward. At 1 + 58 = 59 seconds there is
    // still one update, and by second 61 the 7 sats have been read.
    Manager().SetCacheRefreshInterval(10);
    Seconds(58);
    EXPECT_EQ(updates, 1);
    Seconds(2);
    EXPECT_EQ(Manager().GetBalanceForCurrency(CurrencyId::SATS), 7);
}

TEST(CurrencyManager, AnErrorDoesNotEndRefreshing) {
    SignInGuest();
    // The subscriber's error comes out of the awaited refresh, so it has to be unsubscribed before
    // the next one, which would throw as well. No wait is put between the two: a refresh that
    // failed must not hold back the one after it.
    const Subscription thrower = CurrencyManager::OnBalanceCacheUpdated.Subscribe([] { throw Error("Broken"); });
    EXPECT_THROW(Await(Manager().RefreshBalanceCacheAsync()), Error);
    CurrencyManager::OnBalanceCacheUpdated.Unsubscribe(thrower);
    SetSwitch("grant 7 sats");
    Await(Manager().RefreshBalanceCacheAsync());
    EXPECT_EQ(Manager().GetBalanceForCurrency("1"), 7);
}

TEST(CurrencyManager, StoresTheAnswersOfChangesThatSucceed) {
    SetSwitch("region unsupported");
    SignInGuest();
    std::vector<std::string> events;
    CurrencyManager::OnBalanceCacheUpdated.Subscribe([&] { events.push_back("balances"); });
    CurrencyManager::OnPendingBalanceChanged.Subscribe(
        [&](double sum) { events.push_back(Format("pending {0}", sum)); });
    CurrencyManager::OnLostBalanceChanged.Subscribe([&](double sum) { events.push_back(Format("lost {0}", sum)); });

    EXPECT_FALSE(Await(Manager().SpendCurrencyAsync(CurrencyId::ORV, 5)));
    Await(Manager().SetPendingAsync(CurrencyId::ORV, 4));
    // The list is compared whole and in order. It therefore also proves that the refused spend of
    // 5 ORV raised no event, and that the balances are announced before the pending and lost sums.
    EXPECT_THAT(events, ElementsAre("balances", "pending 4", "lost 0"));
    EXPECT_TRUE(Await(Manager().CanGivePendingAsync("2", 4)));
    EXPECT_FALSE(Await(Manager().CanGivePendingAsync("2", 5)));

    Await(Manager().AddCurrencyFromOfferAsync("offer-1", CurrencyId::ORV, 30));
    EXPECT_EQ(TheJournal().Requests("/offer").at(0).body,
              R"({"currencyId":"2","gameId":"","amount":30,"offerId":"offer-1"})");
    Seconds(4);
    Await(Manager().SpendCurrencyAsync(CurrencyId::ORV, 5));
    // 30 from the offer less 5 spent. The 4 pending ORV are not part of the balance.
    EXPECT_EQ(Manager().GetBalanceForCurrency("2"), 25);

    Seconds(4);
    EXPECT_FALSE(Await(CurrencyManager::TryGiveSats(6)));
    Await(Manager().SetLostAsync("1", 2));
    EXPECT_TRUE(Await(Manager().RedeemLostAsync("1", 2)));
    // 6 from TryGiveSats and 2 redeemed. The false returned for the 6 does not mean that they were
    // lost, and in this region neither sum goes through the payout path.
    EXPECT_EQ(SatsOnServer(), 8);
    EXPECT_THAT(TheJournal().RequestLines(rewardPath), IsEmpty());
}

TEST(CurrencyManager, ALinkedPlayersPendingSatsArePaidOnce) {
    SignInGuest();
    EXPECT_FALSE(Await(CurrencyManager::TryGiveSats(20)));
    // With 20 pending, amounts below 1 or above 20 are turned down before any request is made.
    for (const int amount : {-5, 0, 21}) EXPECT_FALSE(Await(Manager().GivePendingAsync("1", amount)));
    EXPECT_THAT(TheJournal().RequestLines(rewardPath), IsEmpty());

    // A failed request and then a lost answer: the payout is asked for again once the history says that the first did
    // not arrive, and the second is found there.
    SetSwitch("fail status 500 path /limited-achievement nth 1");
    SetSwitch("fail drop-after path /limited-achievement nth 2");
    const auto first = Manager().GivePendingAsync("1", 15);
    // The first payout is still running and has claimed 15 of the 20, which leaves 5: too few for
    // a second 15.
    EXPECT_FALSE(Await(Manager().GivePendingAsync("1", 15)));
    EXPECT_EQ(Await(first, 300).value().pending, 5);
    EXPECT_EQ(Manager().GetTotalPendingBalance(), 5);
    // The second request's answer was lost, so the sum on the server is compared once the store
    // has no payout left that it might send again.
    ASSERT_TRUE(RunUntil([] { return ZBD::OwedRewards::List().empty(); }, 300));
    EXPECT_EQ(SatsOnServer(), 15);
    EXPECT_EQ(TheJournal().RequestLines(rewardPath).size(), 2u);
    // The platform still lists all twenty.
    Seconds(4);
    EXPECT_EQ(Manager().GetBalanceForCurrency("1"), 15);
    // If the platform's listed 20 were believed, this would pay another 15. The client's own count
    // of 20 - 15 = 5 has to win.
    EXPECT_FALSE(Await(Manager().GivePendingAsync("1", 15)));
    EXPECT_EQ(SatsOnServer(), 15);

    // With true as second argument the 2 sats are paid at once instead of being added to the
    // pending ones, hence 15 + 2 = 17.
    EXPECT_TRUE(Await(CurrencyManager::TryGiveSats(2, true)));
    EXPECT_EQ(Manager().GetBalanceForCurrency("1"), 17);
}

TEST(CurrencyManager, APendingBalanceThatWasPaidStaysPaidAcrossARestart) {
    Launch([] {
        SignInGuest();
        EXPECT_FALSE(Await(CurrencyManager::TryGiveSats(15)));
        EXPECT_EQ(Await(Manager().GivePendingAsync("1", 15)).value().pending, 0);
        EXPECT_EQ(SatsOnServer(), 15);
    });
    Launch([] {
        SignInGuest();
        EXPECT_EQ(Manager().GetTotalPendingBalance(), 0) << "The platform still lists 15.";
        EXPECT_FALSE(Await(Manager().GivePendingAsync("1", 15)));
        EXPECT_FALSE(Await(CurrencyManager::TryGiveSats(5)));
        // The platform now lists 15 + 5 = 20, of which the first run paid 15. Exactly the new 5
        // can be paid, so what was paid has to outlast the restart as an amount, not as a mark on
        // the whole balance.
        EXPECT_EQ(Await(Manager().GivePendingAsync("1", 5)).value().pending, 0);
        EXPECT_EQ(SatsOnServer(), 20);
    });
}

// A payout whose arrival nothing can tell may have arrived: it stays taken off the pending sats, which cannot pay it a
// second time, and it is owed until the history tells.
TEST(CurrencyManager, APendingPayoutThatMayHaveArrivedIsNotGivenBack) {
    SignInGuest();
    EXPECT_FALSE(Await(CurrencyManager::TryGiveSats(20)));
    SetSwitch("payment_request_ids off");
    SetSwitch("fail drop-after path /limited-achievement nth 1");
    const auto payout = Manager().GivePendingAsync("1", 15);
    // The history may fail only after the request has gone out, because a payout is not sent
    // before the history has been read.
    ASSERT_TRUE(RunUntil([] { return !TheJournal().RequestLines(rewardPath).empty(); }));
    SetSwitch("fail status 500 path /currency/activity");
    // The caller gets 20 - 15 = 5 although the payout is still in the owed list: the sum leaves
    // the pending sats without waiting for proof that it arrived.
    EXPECT_EQ(Await(payout, 300).value().pending, 5);
    EXPECT_EQ(SatsOnServer(), 15);
    EXPECT_THAT(ZBD::OwedRewards::List(), testing::SizeIs(1));
    EXPECT_EQ(Manager().GetTotalPendingBalance(), 5);
    EXPECT_FALSE(Await(Manager().GivePendingAsync("1", 15)));
    EXPECT_EQ(SatsOnServer(), 15);
    EXPECT_EQ(TheJournal().RequestLines(rewardPath).size(), 1u);
    TakeErrors("");
}

// Of a payout that the service has not taken when the game ends, nothing is lost and nothing becomes payable twice.
TEST(CurrencyManager, APendingPayoutLeftUnpaidIsPaidByTheNextStart) {
    Launch([] {
        SignInGuest();
        EXPECT_FALSE(Await(CurrencyManager::TryGiveSats(15)));
        // Without nth the fault hits every request, and drop-before keeps each from reaching the
        // service, so the ledger stays at 0 in this run.
        SetSwitch("fail drop-before path /limited-achievement");
        const auto payout = Manager().GivePendingAsync("1", 15);
        Seconds(4);
        EXPECT_FALSE(payout.IsDone());
        // The 15 sats have moved from pending to owed and count in one place only. Were they in
        // both, the next start could pay them twice.
        EXPECT_EQ(Manager().GetTotalPendingBalance(), 0);
        EXPECT_THAT(ZBD::OwedRewards::List(), testing::SizeIs(1));
        EXPECT_EQ(SatsOnServer(), 0);
        TakeErrors("");
    });
    Launch([] {
        SignInGuest();
        // Once the request of the run before can no longer land, and a second look has found it absent.
        ASSERT_TRUE(RunUntil([] { return ZBD::OwedRewards::List().empty(); },
                             ZBD::Utils::requestTimeoutSeconds + 2 * ZBD::OwedRewards::settleSeconds + 30));
        EXPECT_EQ(SatsOnServer(), 15);
        Seconds(4);
        EXPECT_EQ(Manager().GetTotalPendingBalance(), 0) << "The platform still lists 15.";
        EXPECT_FALSE(Await(Manager().GivePendingAsync("1", 15)));
        EXPECT_EQ(SatsOnServer(), 15);
    });
}

TEST(CurrencyManager, RedeemedLostSatsArePaidAndNoneAreRedeemedWithoutThePaymentClient) {
    SignInGuest();
    Hold(Pot::Lost, 30);
    EXPECT_TRUE(Await(Manager().RedeemLostAsync("1", 10)));
    EXPECT_EQ(SatsOnServer(), 10);
    // Once redeemed, they are owed: a failed payment is asked again once the history says that it did not arrive.
    SetSwitch("fail status 500 path /limited-achievement nth 1");
    EXPECT_TRUE(Await(Manager().RedeemLostAsync("1", 10), 300));
    EXPECT_EQ(SatsOnServer(), 20);
    // One request for the first redemption and two for the second, whose first try failed.
    EXPECT_THAT(TheJournal().RequestLines(rewardPath), testing::SizeIs(3));

    Seconds(4);
    // Without the payment client the call has to throw before it asks the platform to redeem.
    // Otherwise the last 10 of the 30 would leave the lost pot with nothing to pay them out. The
    // journal is cleared because it still holds the earlier redemptions.
    ZBD::ZBDController::Instance()->DestroySelf();
    TheJournal().Clear();
    EXPECT_THROW(Await(Manager().RedeemLostAsync("1", 10)), InvalidOperationError);
    Frames();
    EXPECT_THAT(TheJournal().RequestLines("/redeem"), IsEmpty());
}

TEST(CurrencyAPI, AnOldBalanceIsPaidOnceWhateverBecomesOfItsConfirmation) {
    SignInGuest();
    Hold(Pot::Old, 30);
    Hold(Pot::OldOfGame, 12);
    SetSwitch("fail status 500 path /transferred nth 1");
    const Task<bool> first = CurrencyAPI::UpdateOldBalance();
    // A call made while the first is still running pays nothing and returns false, or the 42 sats
    // could go out twice.
    EXPECT_FALSE(Await(CurrencyAPI::UpdateOldBalance()));
    // False here means that the confirmation failed, not the payment: 30 + 12 = 42 sats have
    // arrived.
    EXPECT_FALSE(Await(first));
    EXPECT_EQ(SatsOnServer(), 42);

    // Soon enough for the response cache to hold both balances still.
    Await(CurrencyAPI::UpdateOldBalance());
    // The repeated call makes up for the confirmation, which empties the old pot, and sends no
    // sats again.
    EXPECT_EQ(TheServers().ledger.Balance(TheServers().accounts.Player(), Currency::Sats, Pot::Old), 0);
    EXPECT_EQ(SatsOnServer(), 42);

    // What was paid before must not block a later sum in the same pot: 42 + 5 = 47.
    Hold(Pot::OldOfGame, 5);
    EXPECT_TRUE(Await(CurrencyAPI::UpdateOldBalance()));
    EXPECT_EQ(SatsOnServer(), 47);
}

TEST(CurrencyAPI, ReadsTheLimitTheLinksAndTheRegion) {
    SignInGuest();
    SetSwitch("grant 50 sats");
    SetSwitch("allowance 100");
    // The limit is read before the withdrawal, so the 20 sats cannot have changed the 100.
    EXPECT_EQ(Await(CurrencyAPI::GetWithdrawLimit("1", "")).data.value().limitLeft, 100);
    EXPECT_NE(Await(CurrencyAPI::Withdraw(20)).data.value().data.value().lnurl, "");
    EXPECT_NE(Await(CurrencyAPI::GetDownloadLink()).data.value().downloadLink, "");
    EXPECT_TRUE(Await(CurrencyAPI::GetSupportedRegion()).data.value().isSupported);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
