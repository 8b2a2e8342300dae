/*
 * Checks the referral manager, its cache and the web operations beneath it against a sandbox
 * server. Most tests sign in a guest, which fills the cache, and then look in the journal for the
 * requests that follow; balances and other players' views are read from the server itself.
 * Switches make a chosen path fail or give a fixed answer. A fresh cache answers inside the call,
 * while an answer from the server needs some frames, so the places where no frames are run are
 * part of what is tested.
 */
#include <gmock/gmock.h>

#include "rewards/core/network/request_handler.h"
#include "rewards/home/referral/referral_manager.h"
#include "rewards/home/referral/referral_system_api.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Codes are matched with their case: the same letters in lower case are refused further down.
constexpr auto friendCode = "FRIEND01";
// The id used for tokens and the ledger. Players see the name "Sandbox Friend" instead.
constexpr auto friendUser = "sandbox-friend";

// The instance is dereferenced unchecked, so a home has to be loaded before the first call.
ReferralManager& Manager() {
    return *ReferralManager::Instance();
}

/// What the sandbox's seeded friend sees of its referrals.
std::vector<std::string> FriendsReferrals() {
    // A token of the friend's own makes the server answer as it would to the friend. The manager
    // can't be used for this, as it speaks for the signed-in player.
    const std::string token = TheServers().accounts.IssueToken(friendUser);
    const auto response = Await(RequestHandler::DoGet<GetUserReferralsResponse>(
        ReferralSystemAPI::UrlOf("api/web3/referral/referrals?"), BearerHeaders(token), true));
    std::vector<std::string> ids;
    // Both value() calls turn a missing body or list into a failure, so it can't pass for a friend
    // without referrals.
    for (const UserReferralData& referral : response.data.value().data.value()) ids.push_back(referral.id);
    return ids;
}

int AppliedEvents() {
    int count = 0;
    // A request adds at most one, however often its body holds the name, since contains gives just
    // true or false.
    for (const auto& request : TheJournal().Requests("analytics"))
        count += request.body.contains("user_applied_referral_code");
    return count;
}

TEST(ReferralManager, AFirstRunRefreshesAtTheSignIn) {
    int updates = 0;
    // Subscribed before the home is loaded, because the manager is created during the load. From
    // inside this handler the inner subscription is in place before the first refresh, which a
    // later one could miss.
    IReferralManager::InstanceCreated.Subscribe(
        [&] { IReferralManager::Instance->CacheUpdated.Subscribe([&] { ++updates; }); });
    LoadHome();
    Frames();
    // Nobody to ask for yet, and nothing to wait for.
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_THAT(TheJournal().Requests("/referral/"), IsEmpty());
    AwaitSignIn();
    // Exactly one refresh for the whole start: none before the sign-in and one through it.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_TRUE(Manager().IsCacheFresh());
    EXPECT_FALSE(Manager().CachedData().referralCode.value().code.empty());
    // A player without referrals has a list that is empty, not a missing one; value() would fail
    // on the latter.
    EXPECT_THAT(Manager().CachedData().referrals.value(), IsEmpty());
}

TEST(ReferralManager, AnEmptyCacheIsNeverFresh) {
    // Set before the sign-in, since that is when the whole record is fetched.
    SetSwitch("fail status 500 path /referral/all");
    SignInHomeGuest();
    EXPECT_EQ(TakeErrors("[ReferralSystem.GetAllDataAsync] Unable to fetch data from server"), 1);
    // A failed fetch still ends the initialization, so callers aren't held up. The cache merely
    // stays unfresh, and each question below goes to the server by itself.
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_FALSE(Manager().IsCacheFresh());
    TheJournal().Clear();

    std::optional<ReferralEligibilityData> eligibility;
    Manager().CheckReferralEligibility([&](const auto& answer) { eligibility = answer; });
    Frames(2);
    EXPECT_EQ(eligibility.value().requiredSats, 10);
    std::string code;
    Manager().GetUserReferralCode([&](bool ok, const std::string& text) { code = ok ? text : "failed"; });
    Frames(2);
    EXPECT_THAT(code, testing::MatchesRegex("[0-9A-Z]{8}"));
    // One request for the eligibility and one for the code; the failed fetch of the whole record
    // was cleared from the journal above.
    EXPECT_THAT(TheJournal().RequestLines("/referral/"), SizeIs(2));
}

TEST(ReferralManager, AFreshCacheAnswersWithoutRequests) {
    SignInHomeGuest();
    TheJournal().Clear();
    bool answered = false;
    Manager().GetUserReferrals([&](bool ok, const auto& list) { answered = ok && list && list->empty(); });
    // Checked without running a frame: the callback has to be called before GetUserReferrals
    // returns.
    EXPECT_TRUE(answered);
    int eligibilityAnswers = 0;
    Manager().CheckReferralEligibility([&](const auto& answer) { eligibilityAnswers += answer.has_value(); });
    SetSwitch("grant 3 sats");
    Await(CurrencyManager::Instance()->RefreshBalanceCacheAsync());
    // Still the one answer from the cache, although the balance has changed since.
    EXPECT_EQ(eligibilityAnswers, 1);
    EXPECT_THAT(TheJournal().RequestLines("/referral/"), IsEmpty());

    // Once stale, a balance change asks again.
    Seconds(31);
    Await(CurrencyManager::Instance()->RefreshBalanceCacheAsync());
    Frames(2);
    // A single request, for the eligibility alone; the rest of the record isn't fetched again.
    EXPECT_THAT(TheJournal().RequestLines("/referral/"), ElementsAre(testing::HasSubstr("/referral/eligibility")));
}

TEST(ReferralManager, ApplyingACodeNamesTheNewReferrer) {
    const User player = SignInHomeGuest();

    std::vector<std::string> answers;
    // Puts the outcome before the text, so that one string shows both, as in "ok FRIEND01".
    const auto note = [&](bool ok, const std::string& text) { answers.push_back((ok ? "ok " : "failed ") + text); };
    std::string ownCode;
    // No frames are run before the code is used, so this relies on the fresh cache filling ownCode
    // within the call.
    Manager().GetUserReferralCode([&](bool, const std::string& code) { ownCode = code; });
    // Three refusals with the same message: the player's own code, an unknown one, and the
    // friend's in the wrong case.
    Manager().ApplyReferralCode(ownCode, note);
    Manager().ApplyReferralCode("NOSUCHCODE", note);
    Manager().ApplyReferralCode("friend01", note);
    Frames(3);
    EXPECT_THAT(answers,
                ElementsAre("failed Unable to add code", "failed Unable to add code", "failed Unable to add code"));
    // Refused codes are not reported to the analytics; the accepted one below is, once.
    EXPECT_EQ(AppliedEvents(), 0);

    // Seen once, so that the cache holds a referrer to be dropped.
    Manager().GetUserReferrer({});
    Frames(2);
    Manager().ApplyReferralCode(friendCode, note);
    Frames(2);
    EXPECT_EQ(answers.back(), std::string("ok ") + friendCode);
    EXPECT_EQ(TheJournal().Requests("/referral/apply").back().body, R"({"code":"FRIEND01"})");
    EXPECT_EQ(AppliedEvents(), 1);

    std::string referrer;
    Manager().GetUserReferrer([&](const auto& found) { referrer = found ? found->username : "none"; });
    Frames(2);
    EXPECT_EQ(referrer, "Sandbox Friend");
    // The server's side of the link: the friend now has this player, and nobody else, as a
    // referral.
    EXPECT_THAT(FriendsReferrals(), ElementsAre(player.id));

    // A change of mind is allowed, and pays the first referrer nothing more.
    Manager().ApplyReferralCode(friendCode, note);
    Frames(2);
    EXPECT_EQ(TheServers().ledger.Balance(friendUser, Sandbox::Currency::Orv), 25);
}

TEST(ReferralManager, AChangeOfReferrerIsShownAtOnceThoughTheCacheIsFresh) {
    SignInHomeGuest();
    // Gives the id of a second account, which then gets a name and a code straight in the
    // database, so that there is another valid code to change to.
    const std::string second = TheServers().accounts.SignIn("test:second-referrer");
    TheServers().db.Run("UPDATE users SET username = 'Second Referrer' WHERE id = ?", second);
    TheServers().db.Run(R"(INSERT INTO referral_codes(user, id, code, createdAt, updatedAt)
                           VALUES(?, 'second-code', 'SECOND01', '2026-01-01', '2026-01-01'))",
                        second);
    std::string referrer;
    const auto readReferrer = [&] {
        Manager().GetUserReferrer([&](const auto& found) { referrer = found ? found->username : "none"; });
        Frames(2);
    };

    Manager().ApplyReferralCode(friendCode);
    Frames(2);
    readReferrer();
    ASSERT_EQ(referrer, "Sandbox Friend");
    // Guards the meaning of the test: with a stale cache the new name would be fetched anyway, and
    // the last check would prove nothing about the apply dropping the old referrer.
    ASSERT_TRUE(Manager().IsCacheFresh());
    Manager().ApplyReferralCode("SECOND01");
    Frames(2);
    readReferrer();
    EXPECT_EQ(referrer, "Second Referrer");
}

TEST(ReferralManager, UninitializedCallsSubscribeToTheBalancesOnce) {
    SignInHomeGuest();
    // From here on each call finds the manager uninitialized and has to see to its own
    // subscription to the balances.
    Manager().Deinitialize();
    for (int calls = 0; calls < 3; ++calls) Manager().CheckReferralEligibility({});
    Frames(2);
    // Cleared after the three calls, whose own requests are not to be counted.
    TheJournal().Clear();
    SetSwitch("grant 3 sats");
    Seconds(4);
    Await(CurrencyManager::Instance()->RefreshBalanceCacheAsync(true));
    Frames(2);
    // One balance change, one request. A subscription for each call would give three.
    EXPECT_THAT(TheJournal().RequestLines("/referral/eligibility"), SizeIs(1));
}

TEST(ReferralManager, OpensItsPagesOnlyAsWebPages) {
    LoadHome();
    // The two links differ in their scheme, and just the https one may reach the browser; the
    // other leaves a line in the log instead.
    Manager().learnMoreLink = "javascript:alert(1)";
    Manager().termsAndConditionsLink = "https://sandbox.example/terms";
    Manager().ShowMoreInfoExternally();
    Manager().ShowTermsAndConditionsExternally();
    EXPECT_THAT(TheJournal().CallLines("browser", "open"), ElementsAre(testing::HasSubstr("/terms")));
    EXPECT_EQ(CountLogged(R"(Refused to open an address of scheme "javascript")"), 1);
}

/// Every request to `path` is answered with `body`.
void AnswerWith(std::string_view path, std::string_view body) {
    // Drops the answer set before, so that one fixed answer is in force at a time.
    SetSwitch("fail off");
    // With status 200 the switch doesn't break the request but passes the given body off as the
    // server's regular answer.
    SetSwitch(std::string("fail status 200 path ") + std::string(path) + " body " + std::string(body));
}

TEST(ReferralSystemAPI, HandsOverWhatEachOperationPromises) {
    SignInHomeGuest();
    // A refusal of the whole record is nothing; the same of a generate or an apply is handed on whole.
    AnswerWith("/referral/all", R"({"success":false,"data":{"referrals":[]}})");
    // Empty although the body carries data: for the whole record, success decides.
    EXPECT_FALSE(Await(ReferralSystemAPI::GetAllDataAsync()));
    EXPECT_EQ(TakeErrors("[ReferralSystem.GetAllDataAsync] Unable to fetch data from server"), 1);
    AnswerWith("/referral/generate", R"({"success":false,"data":{"code":"SPARE001"}})");
    const auto generated = Await(ReferralSystemAPI::GenerateReferralCodeAsync());
    // Ends the test when either level is empty, as the lines below dereference both.
    ASSERT_TRUE(generated && generated->data);
    EXPECT_FALSE(generated->success);
    EXPECT_EQ(generated->data->code, "SPARE001");
    AnswerWith("/referral/apply", R"({"success":false,"data":{"code":"FRIEND01"}})");
    const auto applied = Await(ReferralSystemAPI::ApplyReferralCodeAsync(" friend01 "));
    ASSERT_TRUE(applied && applied->data);
    EXPECT_FALSE(applied->success);
    // As typed.
    EXPECT_EQ(TheJournal().Requests("/referral/apply").back().body, R"({"code":" friend01 "})");

    // A success without data counts as no answer here, and is logged as an error.
    AnswerWith("/referral/eligibility", R"({"success":true})");
    EXPECT_FALSE(Await(ReferralSystemAPI::CheckReferralEligibilityAsync()));
    EXPECT_EQ(TakeErrors("[ReferralSystem] Error fetching data on checking eligibility. response.data is null"), 1);
    AnswerWith("/referral/referrals", R"({"success":true,"data":[]})");
    const auto referrals = Await(ReferralSystemAPI::GetUserReferralsAsync());
    // In contrast to missing data, an empty list is an answer and is handed over as such.
    ASSERT_TRUE(referrals && referrals->data);
    EXPECT_THAT(*referrals->data, IsEmpty());
}

// A fresh cache answers for what it holds; a code or a referrer without a name is asked for.
TEST(ReferralManager, AFreshCacheServesOnlyWhatItHolds) {
    SignInHomeGuest();
    // The code is empty and the referrer has an id but no username, so these two entries count as
    // not held. The others are complete, even where they are empty or zero.
    AnswerWith("/referral/all", R"({"success":true,"data":{"referralCode":{"code":""},"referrer":{"id":"r1"},
        "referrals":[],"rewards":{"totalRewards":0,"rewards":[]},
        "eligibility":{"isEligible":false,"totalSatsEarned":3,"requiredSats":10}}})");
    bool refreshed = false;
    Manager().UpdateCache([&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(RunUntil([&] { return refreshed; }));
    // Switched off only after the refresh has succeeded, so that the cache keeps the fixed record
    // while later requests reach the sandbox again.
    SetSwitch("fail off");
    TheJournal().Clear();

    std::vector<std::string> answers;
    Manager().CheckReferralEligibility(
        [&](const auto& found) { answers.push_back("eligibility " + std::to_string(found.value().totalSatsEarned)); });
    Manager().GetUserReferrals(
        [&](bool ok, const auto& list) { answers.push_back(ok && list->empty() ? "none" : "?"); });
    Manager().GetUserReferralRewards([&](const auto& list) { answers.push_back(list ? "no rewards" : "?"); });
    // All three answers came inside their calls and in the order asked; the 3 is totalSatsEarned
    // from the fixed record.
    EXPECT_THAT(answers, ElementsAre("eligibility 3", "none", "no rewards"));
    EXPECT_THAT(TheJournal().RequestLines("/referral/"), IsEmpty());

    std::string code;
    Manager().GetUserReferralCode([&](bool ok, const std::string& text) { code = ok ? text : "failed"; });
    std::string referrer;
    Manager().GetUserReferrer([&](const auto& found) { referrer = found ? found->id : "none"; });
    Frames(3);
    EXPECT_THAT(code, testing::MatchesRegex("[0-9A-Z]{8}"));
    // The sandbox's player has nobody yet.
    EXPECT_EQ(referrer, "");
    // Both requests are under way together, so their order is left open.
    EXPECT_THAT(TheJournal().RequestLines("/referral/"),
                UnorderedElementsAre(testing::HasSubstr("/referral/code"), testing::HasSubstr("/referral/referrer")));
    // The fetched code is written back into the cache in place of the empty one.
    EXPECT_EQ(Manager().CachedData().referralCode.value().code, code);
}

TEST(ReferralManager, AFailedFetchKeepsItsEntryExceptTheEligibility) {
    SignInHomeGuest();
    // Makes the cache stale; otherwise the questions below would be answered from it and never
    // meet the failing server.
    Seconds(31);
    SetSwitch("fail status 500 path /referral/");
    std::vector<std::string> answers;
    const auto text = [&](bool ok, const std::string& said) { answers.push_back((ok ? "ok " : "failed ") + said); };
    Manager().GenerateReferralCode(text);
    Manager().GetUserReferralCode(text);
    Manager().GetUserReferrer([&](const auto& found) { answers.push_back(found ? "referrer" : "no referrer"); });
    // A question mark stands for an outcome that must not happen, here a success or a list in
    // spite of the failure.
    Manager().GetUserReferrals([&](bool ok, const auto& list) { answers.push_back(ok || list ? "?" : "no list"); });
    Manager().GetUserReferralRewards([&](const auto& list) { answers.push_back(list ? "?" : "no rewards"); });
    Manager().CheckReferralEligibility([&](const auto& found) { answers.push_back(found ? "?" : "no eligibility"); });
    Frames(3);
    // A request that failed gives no text after "failed ", unlike the refusal further down, which
    // brings a message.
    EXPECT_THAT(answers,
                UnorderedElementsAre("failed ", "failed ", "no referrer", "no list", "no rewards", "no eligibility"));
    TakeErrors("");
    const ReferralMetadata& cache = Manager().CachedData();
    // The entries fetched at the sign-in outlive the failures, although the callbacks reported
    // nothing found. The eligibility alone is cleared.
    EXPECT_FALSE(cache.referralCode.value().code.empty());
    EXPECT_TRUE(cache.referrer && cache.referrals && cache.rewards);
    EXPECT_FALSE(cache.eligibility);

    // An answer that says no is told apart from none.
    AnswerWith("/referral/code", R"({"success":false,"data":{"code":"NOTYOURS"}})");
    Manager().GetUserReferralCode(text);
    Frames(3);
    EXPECT_EQ(answers.back(), "failed Unable to get code");
    // The code in a refusing answer must not replace the cached one.
    EXPECT_NE(cache.referralCode.value().code, "NOTYOURS");
}

TEST(ReferralManager, DebugSatsReachThePlayerAndTheReferrer) {
    SignInHomeGuest();
    // The friend has to be the referrer first, as the sats below go to the player and to whoever
    // referred the player.
    Manager().ApplyReferralCode(friendCode);
    Frames(3);
    Manager().DebugAddSatsToAccountAndRefereeAccount(12);
    // The balances are read again.
    EXPECT_TRUE(RunUntil([] { return CurrencyManager::Instance()->GetBalanceForCurrency("1") == 12; }, 10));
    // The friend gets the same 12 as the player, not a share of them.
    EXPECT_EQ(TheServers().ledger.Balance(friendUser, Sandbox::Currency::Sats), 12);
}

TEST(ReferralSystemAPI, AfterTheQuitNothingIsSent) {
    SignInHomeGuest();
    // After this, each of the nine operations has to come back with an empty result. None may wait
    // for an answer, throw, or leave a line in the journal.
    ReferralSystemAPI::OnQuit();
    TheJournal().Clear();
    EXPECT_FALSE(Await(ReferralSystemAPI::GetAllDataAsync()));
    EXPECT_FALSE(Await(ReferralSystemAPI::GenerateReferralCodeAsync()));
    EXPECT_FALSE(Await(ReferralSystemAPI::ApplyReferralCodeAsync(friendCode)));
    EXPECT_FALSE(Await(ReferralSystemAPI::GetUserReferralCodeAsync()));
    EXPECT_FALSE(Await(ReferralSystemAPI::GetUserReferrerAsync()));
    EXPECT_FALSE(Await(ReferralSystemAPI::GetUserReferralsAsync()));
    EXPECT_FALSE(Await(ReferralSystemAPI::GetUserReferralRewardsAsync()));
    EXPECT_FALSE(Await(ReferralSystemAPI::CheckReferralEligibilityAsync()));
    EXPECT_FALSE(Await(ReferralSystemAPI::DebugAddSatsToAccountAndRefereeAccount(5)));
    EXPECT_THAT(TheJournal().RequestLines("/referral/"), IsEmpty());
}

TEST(ReferralSystemAPI, AnUnreadableEligibilityIsNothing) {
    SignInHomeGuest();
    SetSwitch("fail garbage path /referral/eligibility");
    EXPECT_FALSE(Await(ReferralSystemAPI::CheckReferralEligibilityAsync()));
    // The unreadable body is logged twice, once by the JSON reader and once by the operation. The
    // second text speaks of a null response, where a readable body without data is told as a null
    // response.data.
    EXPECT_EQ(TakeErrors("The JSON text is malformed"), 1);
    EXPECT_EQ(TakeErrors("checking eligibility. Response is null"), 1);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
