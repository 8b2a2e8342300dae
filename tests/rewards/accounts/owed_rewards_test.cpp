#include "rewards/accounts/payment/owed_rewards.h"

#include <set>

#include <gmock/gmock.h>

#include "rewards/accounts/payment/zbd_controller.h"
#include "sandbox/core/journal.h"
#include "support/rewards/accounts/wallet_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::ZBD {
namespace {

using namespace test;
using Payment = OwedRewards::Payment;

std::vector<Sandbox::RequestEntry> Rewards() {
    return TheJournal().Requests("limited-achievement");
}

double Sats() {
    return TheServers().ledger.Balance(TheServers().accounts.Player());
}

TEST(OwedRewards, AreStoredBeforeTheyAreSentAndForgottenOncePaid) {
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    const Task<Payment> payment = OwedRewards::PayThroughService(5, "test");
    ASSERT_THAT(OwedRewards::List(), testing::SizeIs(1));
    EXPECT_EQ(OwedRewards::List().front().amount, 5);
    EXPECT_TRUE(Rewards().empty());
    EXPECT_EQ(Await(payment), Payment::Paid);
    EXPECT_TRUE(OwedRewards::List().empty());
    EXPECT_EQ(Sats(), before + 5);
}

/// A payment whose first request fails by `fault`, with or without a service that pays a request id once.
struct LostAnswer {
    const char* name;
    const char* fault;
    bool honoursIds;
    /// Another payment of 3 sats goes out while the first is looked at again.
    bool isDisturbed;
    Payment outcome;
    double paid;
    int requests;
};

const LostAnswer lostAnswers[] = {
    {"AskedAgainUnderItsId", "drop-after", true, true, Payment::Paid, 8, 3},
    {"DroppedAskedAgainUnderItsId", "drop-before", true, true, Payment::Paid, 8, 3},
    // Without ids, the balance tells while nothing else moves it.
    {"ArrivedByTheBalance", "drop-after", false, false, Payment::Paid, 5, 1},
    {"LostByTheBalance", "drop-before", false, false, Payment::Paid, 5, 2},
    // And where something else may have, it is never sent again.
    {"UntoldWaits", "drop-after", false, true, Payment::Owed, 8, 2},
};

class APaymentWhoseAnswerIsLost : public testing::TestWithParam<LostAnswer> {};

INSTANTIATE_TEST_SUITE_P(Payments, APaymentWhoseAnswerIsLost, testing::ValuesIn(lostAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(APaymentWhoseAnswerIsLost, IsPaidOnce) {
    const LostAnswer& lost = GetParam();
    if (!lost.honoursIds) SetSwitch("payment_request_ids off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    SetSwitch(std::string("fail ") + lost.fault + " path limited-achievement nth 1");
    const Task<Payment> payment = OwedRewards::PayThroughService(5, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    const Task<ZBDSendRewardResponse> other =
        lost.isDisturbed ? ZBDController::Instance()->SendRewardAsync(3) : CompletedTask(ZBDSendRewardResponse{});
    EXPECT_EQ(Await(payment, 60), lost.outcome);
    EXPECT_EQ(Sats(), before + lost.paid);
    EXPECT_THAT(Rewards(), testing::SizeIs(lost.requests));
    EXPECT_EQ(OwedRewards::List().size(), lost.outcome == Payment::Owed ? 1u : 0u);
    // All tries of the payment carry its one id; the other payment carries none.
    std::set<std::string> ids;
    for (const Sandbox::RequestEntry& request : Rewards()) {
        if (const auto id = request.headers.find("idempotency-key"); id != request.headers.end())
            ids.insert(id->second);
    }
    EXPECT_EQ(ids.size(), 1u);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::ZBD
