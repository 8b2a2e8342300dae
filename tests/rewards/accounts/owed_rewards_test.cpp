#include "rewards/accounts/payment/owed_rewards.h"

#include <set>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/json.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/util/encryption.h"
#include "sandbox/core/journal.h"
#include "sandbox/servers/servers.h"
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
    /// Another payment of 3 sats goes out through the client, not through the store.
    AnotherPayment,
    /// Another payment of the same 5 sats goes through the store, and lands.
    AnotherOfItsAmount,
    /// The server credits 5 sats of its own, as much as the payment.
    ServerCredit,
    /// The service starts to pay an id once, and says so.
    IdsHonoured,
    /// The service stops paying an id once.
    IdsIgnored,
    /// The platform's history cannot be read any more.
    HistoryFails,
    /// 120 other entries land in the history: of another game, another device.
    BusyHistory,
};

/// A payment of 5 sats whose first request fails by `fault`, with or without a service that pays a request id once and
/// a history that shows the ids.
struct LostAnswer {
    const char* name;
    const char* fault;
    bool honoursIds;
    bool historyKeys;
    Meanwhile meanwhile;
    Payment outcome;
    double paid;
    int requests;
    /// A switch set before the payment is stored.
    const char* before = nullptr;
};

const LostAnswer lostAnswers[] = {
    {"ArrivedByItsKey", "drop-after", true, true, Meanwhile::AnotherPayment, Payment::Paid, 8, 2},
    {"DroppedAskedAgainUnderItsId", "drop-before", true, true, Meanwhile::AnotherPayment, Payment::Paid, 8, 3},
    {"ArrivedByTheHistory", "drop-after", false, true, Meanwhile::Nothing, Payment::Paid, 5, 1},
    {"LostByTheHistory", "drop-before", false, true, Meanwhile::Nothing, Payment::Paid, 5, 2},
    {"ArrivedBesideAnotherPayment", "drop-after", false, true, Meanwhile::AnotherPayment, Payment::Paid, 8, 2},
    {"LostBesideACreditOfItsAmount", "drop-before", false, true, Meanwhile::ServerCredit, Payment::Paid, 10, 2},
    {"ArrivedBeforeTheServiceHonoursIds", "drop-after", false, true, Meanwhile::IdsHonoured, Payment::Paid, 5, 1},
    // A promise of the service tells nothing of a request that it may not have kept.
    {"ArrivedBeforeTheServiceIgnoresIds", "drop-after", true, false, Meanwhile::IdsIgnored, Payment::Paid, 5, 1},
    // Without the ids, the entries since the one kept before the request tell, each for one payment.
    {"ArrivedByItsEntry", "drop-after", false, false, Meanwhile::Nothing, Payment::Paid, 5, 1},
    {"StalledArrivedByItsEntry", "stall", false, false, Meanwhile::Nothing, Payment::Paid, 5, 1},
    {"LostByItsEntry", "drop-before", false, false, Meanwhile::Nothing, Payment::Paid, 5, 2},
    {"LostBesideACreditOfItsAmountWithoutKeys", "drop-before", false, false, Meanwhile::ServerCredit, Payment::Paid, 10,
     2},
    {"ArrivedBesideAnotherOfItsAmount", "drop-after", false, false, Meanwhile::AnotherOfItsAmount, Payment::Paid, 10,
     2},
    {"LostBesideAnotherOfItsAmount", "drop-before", false, false, Meanwhile::AnotherOfItsAmount, Payment::Paid, 10, 3},
    // Read back page by page to the entry kept before the request.
    {"ArrivedInABusyHistory", "drop-after", false, false, Meanwhile::BusyHistory, Payment::Paid, 5, 1},
    {"LostInABusyHistory", "drop-before", false, false, Meanwhile::BusyHistory, Payment::Paid, 5, 2},
    {"LostInABusyHistoryWithKeys", "drop-before", false, true, Meanwhile::BusyHistory, Payment::Paid, 5, 2},
    // Nothing goes out before the history's newest entry is read, so that a lost answer can be judged.
    {"SentOnceTheHistoryIsReadThenLost", "drop-before", false, false, Meanwhile::Nothing, Payment::Paid, 5, 2,
     "fail status 500 path /currency/activity nth 1"},
    {"SentOnceTheHistoryIsReadThenArrived", "drop-after", false, false, Meanwhile::Nothing, Payment::Paid, 5, 1,
     "fail drop-before path /currency/activity nth 1"},
    // And where nothing tells, it is never sent again.
    {"UntoldWaitsUnsent", "drop-after", false, true, Meanwhile::HistoryFails, Payment::Owed, 5, 1},
    {"UntoldWithoutKeysWaitsUnsent", "drop-after", false, false, Meanwhile::HistoryFails, Payment::Owed, 5, 1},
};

class APaymentWhoseAnswerIsLost : public testing::TestWithParam<LostAnswer> {};

INSTANTIATE_TEST_SUITE_P(Payments, APaymentWhoseAnswerIsLost, testing::ValuesIn(lostAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(APaymentWhoseAnswerIsLost, IsPaidOnce) {
    const LostAnswer& lost = GetParam();
    if (!lost.honoursIds) SetSwitch("payment_request_ids off");
    if (!lost.historyKeys) SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    if (lost.before) SetSwitch(lost.before);
    SetSwitch(std::string("fail ") + lost.fault + " path limited-achievement nth 1");
    const Task<Payment> payment = OwedRewards::PayThroughService(5, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    Task<ZBDSendRewardResponse> other = CompletedTask(ZBDSendRewardResponse{});
    Task<Payment> otherOwed = CompletedTask(Payment::Paid);
    switch (lost.meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::AnotherPayment: other = ZBDController::Instance()->SendRewardAsync(3); break;
        case Meanwhile::AnotherOfItsAmount:
            // Not held up by the first, which waits until its request can no longer land.
            otherOwed = OwedRewards::PayThroughService(5, "other");
            EXPECT_EQ(Await(otherOwed, 10), Payment::Paid);
            break;
        case Meanwhile::ServerCredit: SetSwitch("grant 5 sats"); break;
        case Meanwhile::IdsHonoured: SetSwitch("payment_request_ids on"); break;
        case Meanwhile::IdsIgnored: SetSwitch("payment_request_ids off"); break;
        case Meanwhile::HistoryFails: SetSwitch("fail status 500 path /currency/activity"); break;
        case Meanwhile::BusyHistory:
            for (int entry = 0; entry < 120; ++entry) {
                TheServers().ledger.Grant(TheServers().accounts.Player(), 1, Sandbox::Currency::Sats, "Another game");
            }
            break;
    }
    EXPECT_EQ(Await(payment, 300), lost.outcome);
    const double others = lost.meanwhile == Meanwhile::BusyHistory ? 120 : 0;
    EXPECT_EQ(Sats(), before + lost.paid + others);
    EXPECT_THAT(Rewards(), testing::SizeIs(lost.requests));
    const std::vector<OwedRewards::Owed> owed = OwedRewards::List();
    ASSERT_EQ(owed.size(), lost.outcome == Payment::Owed ? 1u : 0u);
    if (!owed.empty()) EXPECT_NE(owed.front().undecidedSince, 0) << "The wallet would not say so.";
    // All tries of a payment of the store carry its one id; the other payment carries none.
    std::set<std::string> ids;
    for (const Sandbox::RequestEntry& request : Rewards()) {
        if (const auto id = request.headers.find("idempotency-key"); id != request.headers.end())
            ids.insert(id->second);
    }
    EXPECT_EQ(ids.size(), lost.meanwhile == Meanwhile::AnotherOfItsAmount ? 2u : 1u);
    TakeErrors("");
}

// A history that answers every page alike, claiming a million of them, is read no further than it leads: the payment
// waits, unsent.
TEST(OwedRewards, AHistoryThatNeverEndsIsReadNoFurtherThanItLeads) {
    SetSwitch("payment_request_ids off");
    SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    SetSwitch("fail drop-before path limited-achievement nth 1");
    const Task<Payment> payment = OwedRewards::PayThroughService(5, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    const std::string entry =
        R"({"id":"9","type":"REWARD","amount":1,"metadata":{"message":"Another game"},"createdAt":"2026-01-01T00:00:00Z"})";
    SetSwitch("fail status 200 path /currency/activity body {\"success\":true,\"data\":{\"transactions\":[" + entry +
              "],\"pagination\":{\"total\":50000000,\"page\":1,\"limit\":50,\"totalPages\":1000000}}}");
    const std::size_t readsBefore = TheJournal().Requests("/currency/activity").size();
    EXPECT_EQ(Await(payment, 300), Payment::Owed);
    EXPECT_THAT(Rewards(), testing::SizeIs(1));
    // Each judgement reads two pages: the second adds nothing.
    const std::size_t reads = TheJournal().Requests("/currency/activity").size() - readsBefore;
    EXPECT_LE(reads, 2u * OwedRewards::attemptsPerRun);
    TakeErrors("");
}

// A payment stored as sent without the history's newest entry beside it, as an older version stored those that went to
// a service that paid an id once, cannot be told absent: it is never sent again.
TEST(OwedRewards, APaymentSentWithoutTheHistoryReadBeforeIsNeverSentAgain) {
    SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    const Json stored = Json::array({{{"requestId", "3e0f1c2a-0000-4000-8000-000000000001"},
                                      {"amount", 50},
                                      {"reason", "spin"},
                                      {"rewardsUserId", Utils::GetUserDetailsId()},
                                      {"sent", true},
                                      {"keyed", true}}});
    TindraWeb3SDK::Encryption::SetString("OwedRewards", stored.dump());
    OwedRewards::PayAll();
    Seconds(200);
    ASSERT_THAT(OwedRewards::List(), testing::SizeIs(1));
    EXPECT_NE(OwedRewards::List().front().undecidedSince, 0);
    EXPECT_THAT(Rewards(), testing::IsEmpty());
    TakeErrors("");
}

// A request of a run before may still be held by the service when the game starts again: it is judged only once it can
// no longer land, so that a late arrival is not taken for a payment that never went.
TEST(OwedRewards, ARequestOfTheRunBeforeIsJudgedOnlyOnceItCanNoLongerLand) {
    SetSwitch("payment_request_ids off");
    SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    ASSERT_TRUE(TheServers().ledger.History(TheServers().accounts.Player(), Sandbox::Currency::Sats).empty());
    const Json stored = Json::array({{{"requestId", "3e0f1c2a-0000-4000-8000-000000000002"},
                                      {"amount", 50},
                                      {"reason", "spin"},
                                      {"rewardsUserId", Utils::GetUserDetailsId()},
                                      {"sent", true},
                                      {"sentAt", Clock::UnixMilliseconds()},
                                      {"historyRead", true},
                                      {"historyTop", ""}}});
    TindraWeb3SDK::Encryption::SetString("OwedRewards", stored.dump());
    OwedRewards::PayAll();
    Seconds(20);
    EXPECT_THAT(Rewards(), testing::IsEmpty());
    // The request that the run before sent lands now.
    EXPECT_TRUE(Await(ZBDController::Instance()->SendRewardAsync(50)).success);
    ASSERT_TRUE(RunUntil([] { return OwedRewards::List().empty(); },
                         Utils::requestTimeoutSeconds + OwedRewards::settleSeconds + 30));
    EXPECT_EQ(Sats(), before + 50);
    EXPECT_THAT(Rewards(), testing::SizeIs(1));
    TakeErrors("");
}

// One whose answer is lost waits until its request can no longer land, and holds up no payment that comes after it.
TEST(OwedRewards, APaymentThatWaitsHoldsUpNoOther) {
    SetSwitch("payment_request_ids off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    SetSwitch("fail drop-after path limited-achievement nth 1");
    const Task<Payment> waiting = OwedRewards::PayThroughService(50, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    const double asked = Clock::RealTime();
    EXPECT_EQ(Await(OwedRewards::PayThroughService(20, "spin"), 10), Payment::Paid);
    EXPECT_LT(Clock::RealTime() - asked, 5);
    EXPECT_EQ(Sats(), before + 70);
    EXPECT_FALSE(waiting.IsDone());
    EXPECT_EQ(Await(waiting, 300), Payment::Paid);
    EXPECT_EQ(Sats(), before + 70);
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
