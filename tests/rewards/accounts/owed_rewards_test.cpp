#include "rewards/accounts/payment/owed_rewards.h"

#include <set>

#include <gmock/gmock.h>

#include "rewards/accounts/payment/zbd_controller.h"
#include "sandbox/core/journal.h"
#include "support/engine/screenshot.h"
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

/// What happens while a payment whose first request failed is looked at again.
enum class Meanwhile {
    Nothing,
    /// Another payment of 3 sats goes out through the client.
    AnotherPayment,
    /// The server credits 5 sats of its own, as much as the payment.
    ServerCredit,
    /// The service starts to pay an id once, and says so.
    IdsHonoured,
    /// The platform's history cannot be read any more.
    HistoryFails,
};

/// A payment of 5 sats whose first request fails by `fault`, with or without a service that pays a request id once.
struct LostAnswer {
    const char* name;
    const char* fault;
    bool honoursIds;
    Meanwhile meanwhile;
    Payment outcome;
    double paid;
    int requests;
};

const LostAnswer lostAnswers[] = {
    {"AskedAgainUnderItsId", "drop-after", true, Meanwhile::AnotherPayment, Payment::Paid, 8, 3},
    {"DroppedAskedAgainUnderItsId", "drop-before", true, Meanwhile::AnotherPayment, Payment::Paid, 8, 3},
    // Without ids, the history's entries tell by the key they keep, whatever else moves the balance.
    {"ArrivedByTheHistory", "drop-after", false, Meanwhile::Nothing, Payment::Paid, 5, 1},
    {"LostByTheHistory", "drop-before", false, Meanwhile::Nothing, Payment::Paid, 5, 2},
    {"ArrivedBesideAnotherPayment", "drop-after", false, Meanwhile::AnotherPayment, Payment::Paid, 8, 2},
    {"LostBesideACreditOfItsAmount", "drop-before", false, Meanwhile::ServerCredit, Payment::Paid, 10, 2},
    // Sent when the service did not pay an id once: asking again under the id would pay it twice.
    {"ArrivedBeforeTheServiceHonoursIds", "drop-after", false, Meanwhile::IdsHonoured, Payment::Paid, 5, 1},
    // And where nothing tells, it is never sent again.
    {"UntoldWaitsUnsent", "drop-after", false, Meanwhile::HistoryFails, Payment::Owed, 5, 1},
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
    Task<ZBDSendRewardResponse> other = CompletedTask(ZBDSendRewardResponse{});
    switch (lost.meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::AnotherPayment: other = ZBDController::Instance()->SendRewardAsync(3); break;
        case Meanwhile::ServerCredit: SetSwitch("grant 5 sats"); break;
        case Meanwhile::IdsHonoured: SetSwitch("payment_request_ids on"); break;
        case Meanwhile::HistoryFails: SetSwitch("fail status 500 path /currency/activity"); break;
    }
    EXPECT_EQ(Await(payment, 300), lost.outcome);
    EXPECT_EQ(Sats(), before + lost.paid);
    EXPECT_THAT(Rewards(), testing::SizeIs(lost.requests));
    const std::vector<OwedRewards::Owed> owed = OwedRewards::List();
    ASSERT_EQ(owed.size(), lost.outcome == Payment::Owed ? 1u : 0u);
    if (!owed.empty()) EXPECT_NE(owed.front().undecidedSince, 0) << "The wallet would not say so.";
    // All tries of the payment carry its one id; the other payment carries none.
    std::set<std::string> ids;
    for (const Sandbox::RequestEntry& request : Rewards()) {
        if (const auto id = request.headers.find("idempotency-key"); id != request.headers.end())
            ids.insert(id->second);
    }
    EXPECT_EQ(ids.size(), 1u);
    TakeErrors("");
}

// The rule for a payment that nothing can judge: the wallet says so from the first time, every start looks again, and
// after its days it is given up, with its key in the log.
TEST(OwedRewards, ThatNothingCanJudgeAreShownOnTheWalletAndGivenUpAfterTheirDays) {
    SetSwitch("payment_request_ids off");
    StartWallet(WalletPlayer::LinkedGuest);
    TapAndWait("Rewards");
    EXPECT_FALSE(IsShown("UndecidedSats"));
    SetSwitch("fail drop-after path limited-achievement nth 1");
    const Task<Payment> payment = OwedRewards::PayThroughService(50, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    SetSwitch("fail status 500 path /currency/activity");
    EXPECT_EQ(Await(payment, 300), Payment::Owed);
    EXPECT_THAT(ShownText("UndecidedSats"), testing::StartsWith("Whether 50 sats reached you can't be told yet"));
    Screenshot(ShotPath("wallet_undecided_sats"));
    const std::string key = OwedRewards::List().at(0).requestId;

    Time().SetWall(Time().Wall() + std::chrono::days(OwedRewards::undecidedDays - 1));
    OwedRewards::PayAll();
    Seconds(200);
    ASSERT_THAT(OwedRewards::List(), testing::SizeIs(1));
    Time().SetWall(Time().Wall() + std::chrono::days(1));
    OwedRewards::PayAll();
    Seconds(200);
    EXPECT_TRUE(OwedRewards::List().empty());
    EXPECT_FALSE(IsShown("UndecidedSats"));
    EXPECT_THAT(Rewards(), testing::SizeIs(1));
    EXPECT_EQ(TakeErrors(key), 1);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::ZBD
