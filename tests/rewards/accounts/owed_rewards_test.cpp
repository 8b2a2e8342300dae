#include "rewards/accounts/payment/owed_rewards.h"

#include <map>
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "rewards/accounts/activity/activity_api.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/session/login_provider.h"
#include "rewards/core/settings.h"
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

std::vector<std::string> Entries() {
    return ActivityEntries(TheServers());
}

void GrantMany(int entries, std::string_view message) {
    for (int entry = 0; entry < entries; ++entry) {
        TheServers().ledger.Grant(TheServers().accounts.Player(), 1, Sandbox::Currency::Sats, message);
    }
}

/// Serves `page` for the requests of the activity whose address holds `path`: all of them, or only the `nth` next.
void ServePage(std::string_view path, const std::string& page, int nth = 0) {
    SetSwitch(Format("fail status 200 path {0}{1} body {2}", path, nth > 0 ? Format(" nth {0}", nth) : "", page));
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
    /// 50 other entries land, so that the payment's entry heads the second page; while the first page is read, the
    /// newest of them leaves the history, which moves the payment's entry up onto the page already read.
    EntryLeavesBetweenPages,
    /// The same, on a platform whose pages tell nothing of their pagination.
    EntryLeavesBetweenUnnumberedPages,
    /// Every read of the history shows `entry` alone, of the payment's amount.
    OnlyEntry,
    /// 975 other entries: the entry kept before the request is on the last page that is read, the 20th.
    TopOnTheLastPageRead,
    /// 1000: it is on the 21st, which is not read.
    TopBeyondTheLastPageRead,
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
    /// For `OnlyEntry`.
    const char* entry = nullptr;
};

/// Entries that the service might have written for a payment of 5 sats, but otherwise than it does: nothing can tell
/// that the payment is absent.
constexpr auto lowerCaseType = R"({"id":"x1","type":"reward","amount":5,"metadata":{"message":"Game reward"}})";
constexpr auto otherCaseMessage = R"({"id":"x1","type":"REWARD","amount":5,"metadata":{"message":"game  reward"}})";
constexpr auto noMessage = R"({"id":"x1","type":"REWARD","amount":5})";
constexpr auto noType = R"({"id":"x1","amount":5,"metadata":{"message":"Game reward"}})";
constexpr auto textAmount = R"({"id":"x1","type":"REWARD","amount":"5","metadata":{"message":"Game reward"}})";
constexpr auto otherType = R"({"id":"x1","type":"TRANSFER","amount":5,"metadata":{"message":"Game reward"}})";
/// And one that is plainly of something else.
constexpr auto otherMessage = R"({"id":"x1","type":"REWARD","amount":5,"metadata":{"message":"Another game"}})";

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
    // A walk over pages that changed under it could miss the entry: it is never taken as proof that it is absent.
    {"MovedUpByAnEntryThatLeft", "drop-after", false, false, Meanwhile::EntryLeavesBetweenPages, Payment::Paid, 5, 1},
    {"MovedUpByAnEntryThatLeftWithKeys", "drop-after", false, true, Meanwhile::EntryLeavesBetweenPages, Payment::Paid,
     5, 1},
    {"MovedUpOnUnnumberedPages", "drop-after", false, false, Meanwhile::EntryLeavesBetweenUnnumberedPages,
     Payment::Paid, 5, 1},
    {"MovedUpOnUnnumberedPagesWithKeys", "drop-after", false, true, Meanwhile::EntryLeavesBetweenUnnumberedPages,
     Payment::Paid, 5, 1},
    // Absent only where every entry since is plainly something else.
    {"BesideALowerCaseType", "drop-before", false, false, Meanwhile::OnlyEntry, Payment::Owed, 0, 1, nullptr,
     lowerCaseType},
    {"BesideAMessageWrittenOtherwise", "drop-before", false, false, Meanwhile::OnlyEntry, Payment::Owed, 0, 1, nullptr,
     otherCaseMessage},
    {"BesideAnEntryWithoutMessage", "drop-before", false, true, Meanwhile::OnlyEntry, Payment::Owed, 0, 1, nullptr,
     noMessage},
    {"BesideAnEntryWithoutType", "drop-before", false, false, Meanwhile::OnlyEntry, Payment::Owed, 0, 1, nullptr,
     noType},
    {"BesideAnAmountInText", "drop-before", false, true, Meanwhile::OnlyEntry, Payment::Owed, 0, 1, nullptr,
     textAmount},
    {"BesideAnotherType", "drop-before", false, false, Meanwhile::OnlyEntry, Payment::Owed, 0, 1, nullptr, otherType},
    {"BesideAnotherMessage", "drop-before", false, false, Meanwhile::OnlyEntry, Payment::Paid, 5, 2, nullptr,
     otherMessage},
    // The kept entry is looked for on the first 20 pages, and no further.
    {"KeptEntryOnThe20thPage", "drop-before", false, false, Meanwhile::TopOnTheLastPageRead, Payment::Paid, 5, 2},
    {"KeptEntryOnThe21stPage", "drop-before", false, false, Meanwhile::TopBeyondTheLastPageRead, Payment::Owed, 0, 1},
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
    // An entry before the request, to keep, where the rows need one.
    const std::set<Meanwhile> keepEntry{Meanwhile::EntryLeavesBetweenPages,
                                        Meanwhile::EntryLeavesBetweenUnnumberedPages, Meanwhile::TopOnTheLastPageRead,
                                        Meanwhile::TopBeyondTheLastPageRead};
    if (keepEntry.contains(lost.meanwhile)) GrantMany(1, "Before");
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
        case Meanwhile::BusyHistory: GrantMany(120, "Another game"); break;
        case Meanwhile::EntryLeavesBetweenPages:
        case Meanwhile::EntryLeavesBetweenUnnumberedPages: {
            GrantMany(50, "Another game");
            // Read after the first page of the judgement: the newest entry has gone, and the one kept before the
            // request heads the second page.
            const std::vector<std::string> entries = Entries();
            ASSERT_THAT(entries, testing::SizeIs(52));
            const bool isNumbered = lost.meanwhile == Meanwhile::EntryLeavesBetweenPages;
            ServePage("page=2", ActivityAnswer({entries.back()}, 2, isNumbered ? std::optional(51) : std::nullopt), 1);
            break;
        }
        case Meanwhile::OnlyEntry: ServePage("/currency/activity", ActivityAnswer({lost.entry}, 1, 1)); break;
        case Meanwhile::TopOnTheLastPageRead: GrantMany(975, "Another game"); break;
        case Meanwhile::TopBeyondTheLastPageRead: GrantMany(1000, "Another game"); break;
    }
    EXPECT_EQ(Await(payment, 300), lost.outcome);
    const std::map<Meanwhile, double> othersOf{{Meanwhile::BusyHistory, 120},
                                               {Meanwhile::EntryLeavesBetweenPages, 50},
                                               {Meanwhile::EntryLeavesBetweenUnnumberedPages, 50},
                                               {Meanwhile::TopOnTheLastPageRead, 975},
                                               {Meanwhile::TopBeyondTheLastPageRead, 1000}};
    const double others = othersOf.contains(lost.meanwhile) ? othersOf.at(lost.meanwhile) : 0;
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
    EXPECT_LE(reads, 2u * OwedRewards::attemptsBeforeTold);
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

/// A payment of 50 sats that a run before sent, `sentAgo` seconds before this start by the wall clock, and whose
/// request lands `landsAt` seconds after the start, if at all.
struct RunBefore {
    const char* name;
    double sentAgo;
    std::optional<double> landsAt;
};

const RunBefore runsBefore[] = {
    // The service may still hold it when the game starts again: it is judged only once it can no longer land, so that
    // a late arrival is not taken for a payment that never went.
    {"LandingLate", 0, 66},
    // Set back after the request went, the wall clock would hold it for as long: this run's clock holds it no longer
    // than a request may take to land.
    {"ClockSetBackAnHour", -3600, {}},
    // Set forward, it would be judged at once: never before a request's own time-out.
    {"ClockSetForwardADay", 24 * 3600, 10},
};

class AStoredRequestOfTheRunBefore : public testing::TestWithParam<RunBefore> {};

INSTANTIATE_TEST_SUITE_P(Payments, AStoredRequestOfTheRunBefore, testing::ValuesIn(runsBefore),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AStoredRequestOfTheRunBefore, IsJudgedOnceItCanNoLongerLandByThisRunsClock) {
    const RunBefore& run = GetParam();
    SetSwitch("payment_request_ids off");
    SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    ASSERT_TRUE(TheServers().ledger.History(TheServers().accounts.Player(), Sandbox::Currency::Sats).empty());
    const auto sentAt = Clock::UnixMilliseconds() - static_cast<std::int64_t>(run.sentAgo * 1000);
    const Json stored = Json::array({{{"requestId", "3e0f1c2a-0000-4000-8000-000000000002"},
                                      {"amount", 50},
                                      {"reason", "spin"},
                                      {"rewardsUserId", Utils::GetUserDetailsId()},
                                      {"sent", true},
                                      {"sentAt", sentAt},
                                      {"historyRead", true},
                                      {"historyTop", ""}}});
    TindraWeb3SDK::Encryption::SetString("OwedRewards", stored.dump());
    const double started = Clock::RealTime();
    OwedRewards::PayAll();
    if (run.landsAt) {
        Seconds(*run.landsAt);
        EXPECT_THAT(Rewards(), testing::IsEmpty());
        // The request that the run before sent lands now.
        EXPECT_TRUE(Await(ZBDController::Instance()->SendRewardAsync(50)).success);
    }
    // Once it can no longer land, and once more a minute after that, since the history may show it late.
    const double longest = Utils::requestTimeoutSeconds + 2 * OwedRewards::settleSeconds;
    ASSERT_TRUE(RunUntil([] { return OwedRewards::List().empty(); }, longest + 30 - (Clock::RealTime() - started)));
    EXPECT_LT(Clock::RealTime() - started, longest + 10);
    EXPECT_EQ(Sats(), before + 50);
    EXPECT_THAT(Rewards(), testing::SizeIs(1));
    TakeErrors("");
}

/// Stores these payments as a run before would have left them, long enough ago that they can no longer land.
void StoreOwed(Json payments) {
    for (Json& payment : payments) {
        payment.emplace("reason", "spin");
        payment.emplace("rewardsUserId", Utils::GetUserDetailsId());
        payment.emplace("sent", true);
        payment.emplace("sentAt", Clock::UnixMilliseconds() - 3'600'000);
        payment.emplace("historyRead", true);
    }
    TindraWeb3SDK::Encryption::SetString("OwedRewards", payments.dump());
}

std::string NewestEntryId() {
    return TheServers().ledger.History(TheServers().accounts.Player(), Sandbox::Currency::Sats).at(0)["id"];
}

/// A history of the service's own rewards beside a payment, most of them as the run before left them: each time, the
/// history pays the payment and nothing is sent again, or it shows nothing of it and it is sent again, once.
class AJudgedPayment : public testing::Test {
protected:
    void SetUp() override {
        SetSwitch("payment_request_ids off");
        SetSwitch("history_keys off");
        StartWallet(WalletPlayer::LinkedGuest);
    }

    void Reward(int sats) {
        TheServers().ledger.Grant(TheServers().accounts.Player(), sats, Sandbox::Currency::Sats, "Game reward");
    }

    /// Pays what is stored, and gives the sats that the store sent.
    double PayAll() {
        const double before = Sats();
        OwedRewards::PayAll();
        EXPECT_TRUE(RunUntil([] { return OwedRewards::List().empty(); }, 60));
        TakeErrors("");
        return Sats() - before;
    }
};

// The entry kept before the request is the newest of the history: an earlier reward of the amount is not its.
TEST_F(AJudgedPayment, TakesNoEntryBeforeTheOneKeptForIt) {
    GrantMany(1, "Older");
    Reward(5);
    const double before = Sats();
    SetSwitch("fail drop-before path limited-achievement nth 1");
    EXPECT_EQ(Await(OwedRewards::PayThroughService(5, "spin"), 300), Payment::Paid);
    EXPECT_EQ(Sats(), before + 5);
    EXPECT_THAT(Rewards(), testing::SizeIs(2));
    TakeErrors("");
}

// The entry is its own, since no payment of that amount but it could have made it.
TEST_F(AJudgedPayment, IsNotRobbedOfItsEntryByAPaymentOfAnotherAmount) {
    Reward(5);
    StoreOwed(Json::array({{{"requestId", "a"}, {"amount", 3}, {"historyTop", ""}, {"booked", true}},
                           {{"requestId", "b"}, {"amount", 5}, {"historyTop", ""}}}));
    EXPECT_EQ(PayAll(), 0);
    EXPECT_THAT(Rewards(), testing::IsEmpty());
}

// A confirmed payment of the amount may have made either of two entries; the lost one only the newer: each gets one.
TEST_F(AJudgedPayment, GetsTheOnlyEntryThatItCouldHaveMadeFromAnotherThatCouldHaveMadeTwo) {
    Reward(5);
    const std::string confirmedEntry = NewestEntryId();
    Reward(5);
    StoreOwed(Json::array({{{"requestId", "a"}, {"amount", 5}, {"historyTop", ""}, {"booked", true}},
                           {{"requestId", "b"}, {"amount", 5}, {"historyTop", confirmedEntry}}}));
    EXPECT_EQ(PayAll(), 0);
    EXPECT_THAT(Rewards(), testing::IsEmpty());
}

// Sats go only to the account whose history is read: a payment of another is not sent while that one is signed in.
TEST_F(AJudgedPayment, OfAnotherAccountIsNotSent) {
    StoreOwed(
        Json::array({{{"requestId", "a"}, {"amount", 5}, {"rewardsUserId", "another-account"}, {"sent", false}}}));
    OwedRewards::PayAll();
    Seconds(120);
    EXPECT_THAT(OwedRewards::List(), testing::SizeIs(1));
    EXPECT_THAT(Rewards(), testing::IsEmpty());
    TakeErrors("");
}

// One entry that the client cannot read holds up no payment: the newest entry's id is all that a request needs.
TEST(OwedRewards, AnEntryThatCannotBeReadHoldsUpNoPayment) {
    SetSwitch("payment_request_ids off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    ServePage(
        "/currency/activity",
        ActivityAnswer({R"({"id":"x1","type":"REWARD","amount":"5","metadata":{"message":"Another game"}})"}, 1, 1));
    EXPECT_EQ(Await(OwedRewards::PayThroughService(500, "spin"), 10), Payment::Paid);
    EXPECT_EQ(Sats(), before + 500);
    EXPECT_THAT(Rewards(), testing::SizeIs(1));
    TakeErrors("");
}

/// Entries of another game, "o<first>" on.
std::vector<std::string> Others(int first, int count) {
    std::vector<std::string> entries;
    for (int entry = first; entry < first + count; ++entry) {
        entries.push_back(
            Format(R"({{"id":"o{0}","type":"REWARD","amount":1,"metadata":{{"message":"Another game"}}}})", entry));
    }
    return entries;
}

/// A page of the activity with pagination of its own.
std::string PageOf(const std::vector<std::string>& entries, int page, int total, int totalPages) {
    return Format(
        R"({{"success":true,"data":{{"transactions":[{0}],"pagination":{{"total":{1},"page":{2},"limit":50,"totalPages":{3}}}}}}})",
        Join(entries, ","), total, page, totalPages);
}

/// Serves these pages for every read of the history: the first for the first page, the others for theirs.
void ServePages(const std::vector<std::string>& pages) {
    ServePage("/currency/activity", pages.at(0));
    for (std::size_t page = 1; page < pages.size(); ++page) ServePage(Format("page={0}", page + 1), pages[page]);
}

/// Serves the history as it is, with the newest entry changed by `change`.
void ServeWinAs(void (*change)(Json& win), bool withKeys) {
    std::vector<std::string> entries = ActivityEntries(TheServers(), withKeys);
    Json win = Json::parse(entries.at(0));
    change(win);
    entries[0] = win.dump();
    ServePage("/currency/activity", ActivityAnswer(entries, 1, static_cast<int>(entries.size())));
}

/// A platform that writes its history a little otherwise than the sandbox: what it serves after the answer to a
/// payment of 5 sats was lost, on a history that was empty before it.
struct Otherwise {
    const char* name;
    const char* fault;
    bool historyKeys;
    /// Given whether the platform shows the keys.
    void (*serve)(bool withKeys);
    Payment outcome;
    double paid;
    int requests;
    /// Seconds after the lost answer at which the served pages make way for the history as it is.
    double servedFor = 0;
    /// Entries of another game that land after the payment's.
    int others = 0;
};

/// The 61 entries on two pages whose pagination says that there is one, of 50.
void EndClaimedAfterAFullPage(bool) {
    std::vector<std::string> entries = Entries();
    ASSERT_THAT(entries, testing::SizeIs(61));
    ServePages({PageOf({entries.begin(), entries.begin() + 50}, 1, 50, 1),
                PageOf({entries.begin() + 50, entries.end()}, 2, 50, 1)});
}

/// The win listed one place below the entry that was the newest before its request, as a platform does that orders by
/// a creation time of whole seconds.
void ListedBelowTheKeptEntry(bool) {
    std::vector<std::string> entries = Entries();
    ASSERT_THAT(entries, testing::SizeIs(2));
    std::swap(entries[0], entries[1]);
    ServePage("/currency/activity", ActivityAnswer(entries, 1, 2));
}

void WithoutTheWin(bool) {
    std::vector<std::string> entries = Entries();
    entries.erase(entries.begin());
    ServePage("/currency/activity", ActivityAnswer(entries, 1, static_cast<int>(entries.size())));
}

/// Two histories by turns, for the next forty reads, each of one entry of another game.
void AlternatingPages(bool) {
    for (int read = 1; read <= 40; ++read) ServePage("/currency/activity", PageOf(Others(read % 2, 1), 1, 1, 1), read);
}

const Otherwise otherwise[] = {
    // A key names its request however it is written.
    {"KeyInCapitals", "drop-after", true, [](bool keys) { ServeWinAs(KeyInCapitals, keys); }, Payment::Paid, 5, 1},
    {"KeyInBraces", "drop-after", true, [](bool keys) { ServeWinAs(KeyInBraces, keys); }, Payment::Paid, 5, 1},
    // A full page is not the end because its pagination says so.
    {"EndClaimedAfterAFullPage", "drop-after", true, EndClaimedAfterAFullPage, Payment::Paid, 5, 1, 0, 60},
    {"EndClaimedAfterAFullPageWithoutKeys", "drop-after", false, EndClaimedAfterAFullPage, Payment::Paid, 5, 1, 0, 60},
    // The newest entries in another order.
    {"ListedBelowTheKeptEntry", "drop-after", false, ListedBelowTheKeptEntry, Payment::Paid, 5, 1, 0, -1},
    // An amount less than a sat away could be the payment's.
    {"AmountAHairOff", "drop-after", false, [](bool keys) { ServeWinAs(AmountAHairOff, keys); }, Payment::Owed, 5, 1},
    {"AmountAHairOffWithKeys", "drop-after", true, [](bool keys) { ServeWinAs(AmountAHairOff, keys); }, Payment::Paid,
     5, 1},
    // An entry that the platform shows a while after the payment is seen by the second walk.
    {"ShownLate", "drop-after", true, WithoutTheWin, Payment::Paid, 5, 1, 100},
    {"ShownLateWithoutKeys", "drop-after", false, WithoutTheWin, Payment::Paid, 5, 1, 100},
    // The same wrong pages every time: the second walk is no help, only the check of the pages.
    {"RepeatThatDidNotEndThePageBefore", "drop-before", false,
     [](bool) {
         ServePages({PageOf(Others(1, 50), 1, 52, 2),
                     PageOf({Others(1, 1)[0], Others(51, 1)[0], Others(52, 1)[0]}, 2, 53, 2)});
     },
     Payment::Owed, 0, 1},
    {"IdTwiceOnAPage", "drop-before", false,
     [](bool) {
         std::vector<std::string> first = Others(1, 49);
         first.push_back(first.front());
         ServePages({PageOf(first, 1, 50, 2), PageOf(Others(50, 1), 2, 50, 2)});
     },
     Payment::Owed, 0, 1},
    {"ShortPageBeforeMore", "drop-before", false,
     [](bool) {
         ServePages(
             {PageOf(Others(1, 50), 1, 52, 3), PageOf(Others(51, 1), 2, 52, 3), PageOf(Others(52, 1), 3, 52, 3)});
     },
     Payment::Owed, 0, 1},
    {"TotalThatMovedOtherwise", "drop-before", false,
     [](bool) { ServePages({PageOf(Others(1, 50), 1, 53, 2), PageOf(Others(51, 2), 2, 52, 2)}); }, Payment::Owed, 0, 1},
    {"EntriesThatDoNotAddUpToTheTotal", "drop-before", false,
     [](bool) { ServePages({PageOf(Others(1, 50), 1, 60, 2), PageOf(Others(51, 2), 2, 60, 2)}); }, Payment::Owed, 0, 1},
    {"MoreAfterThePageSaidToBeTheLast", "drop-before", false,
     [](bool) { ServePages({PageOf(Others(1, 50), 1, 52, 1), PageOf(Others(51, 2), 2, 52, 1)}); }, Payment::Owed, 0, 1},
    {"EmptyPageBeforeTheLast", "drop-before", false,
     [](bool) { ServePages({PageOf(Others(1, 50), 1, 50, 3), PageOf({}, 2, 50, 3)}); }, Payment::Owed, 0, 1},
    {"AnotherPageThanAsked", "drop-before", false,
     [](bool) { ServePages({PageOf(Others(1, 50), 1, 52, 2), PageOf(Others(51, 2), 1, 52, 2)}); }, Payment::Owed, 0, 1},
    // Two walks that each find it absent but do not agree with each other, every time: the one shows an entry that the
    // other does not, and neither the win that did land.
    {"WalksThatDisagree", "drop-after", false, AlternatingPages, Payment::Owed, 5, 1},
};

class APlatformThatWritesOtherwise : public testing::TestWithParam<Otherwise> {};

INSTANTIATE_TEST_SUITE_P(Payments, APlatformThatWritesOtherwise, testing::ValuesIn(otherwise),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(APlatformThatWritesOtherwise, NeverPaysTwice) {
    const Otherwise& row = GetParam();
    SetSwitch("payment_request_ids off");
    if (!row.historyKeys) SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    // A row with a negative count has one entry before the request, which it keeps.
    if (row.others < 0) GrantMany(1, "Before");
    const double before = Sats();
    SetSwitch(std::string("fail ") + row.fault + " path limited-achievement nth 1");
    const Task<Payment> payment = OwedRewards::PayThroughService(5, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    if (row.others > 0) GrantMany(row.others, "Another game");
    row.serve(row.historyKeys);
    if (row.servedFor > 0) {
        Seconds(row.servedFor);
        SetSwitch("fail off");
    }
    // Walks that disagree leave it undecided at every attempt until the caller is told.
    EXPECT_EQ(Await(payment, 900), row.outcome);
    EXPECT_EQ(Sats(), before + row.paid + std::max(row.others, 0));
    EXPECT_THAT(Rewards(), testing::SizeIs(row.requests));
    EXPECT_THAT(OwedRewards::List(), testing::SizeIs(row.outcome == Payment::Owed ? 1 : 0));
    TakeErrors("");
}

// Another payment of its kind that goes and lands while the first walk waits for the account: the walk would take its
// entry for the first payment's, which never landed.
TEST(OwedRewards, AnotherOfItsKindThatLandsDuringTheWalkIsNotTakenForIt) {
    SetSwitch("payment_request_ids off");
    SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    SetSwitch("fail drop-before path limited-achievement nth 1");
    const Task<Payment> lost = OwedRewards::PayThroughService(5, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    // The walk begins once the request can no longer land, with a look at the account, which is slow this time.
    Seconds(OwedRewards::settleSeconds - 5);
    SetSwitch("fail delay 8 path api/web3/me nth 1");
    Seconds(6);
    ASSERT_THAT(TheJournal().Requests("api/web3/me"), testing::Not(testing::IsEmpty()));
    EXPECT_EQ(Await(OwedRewards::PayThroughService(5, "other"), 10), Payment::Paid);
    EXPECT_EQ(Await(lost, 400), Payment::Paid);
    EXPECT_EQ(Sats(), before + 10);
    EXPECT_THAT(Rewards(), testing::SizeIs(3));
    TakeErrors("");
}

/// An outage that holds a payment for two minutes, and its end.
struct Outage {
    const char* name;
    const char* from;
    const char* to;
};

const Outage outages[] = {
    {"HistoryFails", "fail status 500 path /currency/activity", "fail off"},
    {"Offline", "offline on", "offline off"},
};

class APaymentThatWaits : public testing::TestWithParam<Outage> {};

INSTANTIATE_TEST_SUITE_P(Payments, APaymentThatWaits, testing::ValuesIn(outages),
                         [](const auto& info) { return std::string(info.param.name); });

// It is told in the wallet, tried for the whole run at a pace that costs little however often the rest of the platform
// answers meanwhile, and goes soon after the platform answers again, though nothing but its own attempts reads the
// history.
TEST_P(APaymentThatWaits, IsToldAndGoesOnceThePlatformIsBack) {
    SetSwitch("payment_request_ids off");
    SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    TapAndWait("Rewards");
    const double before = Sats();
    const std::size_t reads = TheJournal().Requests("/currency/activity").size();
    SetSwitch(GetParam().from);
    const double started = Clock::RealTime();
    const Task<Payment> payment = OwedRewards::PayThroughService(500, "spin");
    EXPECT_EQ(Await(payment, 120), Payment::Owed);
    // Ten minutes and a little more, which is no whole number of its attempts, while the player's account is read
    // again and again.
    while (Clock::RealTime() - started < 625) {
        (void)TindraWeb3SDK::TindraWeb3Settings::LoginProvider().GetCurrentUser(true);
        Seconds(7);
    }
    EXPECT_LE(TheJournal().Requests("/currency/activity").size() - reads, 18u) << "More than about a read a minute.";
    EXPECT_EQ(Sats(), before);
    EXPECT_EQ(ShownText("OwedSats"), "500 sats are on their way to you.");
    Screenshot(ShotPath("wallet_sats_on_their_way"));

    SetSwitch(GetParam().to);
    const double back = Clock::RealTime();
    ASSERT_TRUE(RunUntil([] { return OwedRewards::List().empty(); }, 90));
    EXPECT_LT(Clock::RealTime() - back, 62);
    EXPECT_EQ(Sats(), before + 500);
    EXPECT_THAT(Rewards(), testing::SizeIs(1));
    EXPECT_FALSE(IsShown("OwedSats"));
    TakeErrors("");
}

// Within its first attempts it goes as soon as a read of the history succeeds again, not at its next attempt.
TEST(OwedRewards, AWaitingPaymentGoesAsSoonAsTheHistoryAnswersAgain) {
    SetSwitch("payment_request_ids off");
    StartWallet(WalletPlayer::LinkedGuest);
    const double before = Sats();
    SetSwitch("fail status 500 path /currency/activity");
    const Task<Payment> payment = OwedRewards::PayThroughService(500, "spin");
    // Its attempts at 0, 2, 6, 14 and 30 s failed; the next is due at 46 s.
    Seconds(33);
    EXPECT_THAT(Rewards(), testing::IsEmpty());
    SetSwitch("fail off");
    // The wallet's own read.
    (void)TindraWeb3SDK::ActivityAPI::ReadPage("1", 1);
    const double back = Clock::RealTime();
    EXPECT_EQ(Await(payment, 30), Payment::Paid);
    EXPECT_LT(Clock::RealTime() - back, 5) << "It waited for its next attempt.";
    EXPECT_EQ(Sats(), before + 500);
    TakeErrors("");
}

// However often the history comes back, after its first attempts a payment that waits reads it no more than once a
// minute.
TEST(OwedRewards, AWaitingPaymentReadsTheHistoryNoMoreThanOnceAMinute) {
    SetSwitch("payment_request_ids off");
    SetSwitch("history_keys off");
    StartWallet(WalletPlayer::LinkedGuest);
    SetSwitch("fail drop-before path limited-achievement nth 1");
    const Task<Payment> payment = OwedRewards::PayThroughService(5, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    // Every walk finds an entry that could be it: nothing can tell.
    ServePage("/currency/activity", ActivityAnswer({lowerCaseType}, 1, 1));
    EXPECT_EQ(Await(payment, 300), Payment::Owed);
    const std::size_t reads = TheJournal().Requests("/currency/activity").size();
    std::size_t ownReads = 0;
    // Five minutes, with a failed read of the history and a good one every ten seconds.
    for (int wake = 0; wake < 30; ++wake) {
        SetSwitch("fail status 500 path /currency/activity nth 1");
        (void)Await(TindraWeb3SDK::ActivityAPI::ReadPage("1", 1));
        (void)Await(TindraWeb3SDK::ActivityAPI::ReadPage("1", 1));
        ownReads += 2;
        Seconds(10);
    }
    EXPECT_LE(TheJournal().Requests("/currency/activity").size() - reads - ownReads, 6u);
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
    EXPECT_FALSE(IsShown("OwedSats"));
    SetSwitch("fail drop-after path limited-achievement nth 1");
    const Task<Payment> payment = OwedRewards::PayThroughService(50, "test");
    ASSERT_TRUE(RunUntil([] { return !Rewards().empty(); }));
    SetSwitch("fail status 500 path /currency/activity");
    EXPECT_EQ(Await(payment, 300), Payment::Owed);
    EXPECT_THAT(ShownText("OwedSats"), testing::StartsWith("Whether 50 sats reached you can't be told yet"));
    Screenshot(ShotPath("wallet_undecided_sats"));
    const std::string key = OwedRewards::List().at(0).requestId;

    // Looked at again within the run, however long it lasts, and at the next start.
    Time().SetWall(Time().Wall() + std::chrono::days(OwedRewards::undecidedDays - 1));
    OwedRewards::PayAll();
    Seconds(400);
    ASSERT_THAT(OwedRewards::List(), testing::SizeIs(1));
    Time().SetWall(Time().Wall() + std::chrono::days(1));
    Seconds(400);
    EXPECT_TRUE(OwedRewards::List().empty());
    EXPECT_FALSE(IsShown("OwedSats"));
    EXPECT_THAT(Rewards(), testing::SizeIs(1));
    EXPECT_EQ(TakeErrors(key), 1);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::ZBD
