/*
 * Drives the jar calls against the sandbox server at three levels: the bare API, the manager that
 * keeps the player's jars, and the tester component that writes the answers to the log. A test
 * starts the SDK, arms a server fault with SetSwitch where it needs one, awaits the task, and then
 * reads what the call left behind. The evidence is shared state: the journal of requests and
 * platform events, and the log. Counts therefore depend on when the journal was last cleared, and
 * errors that a test provokes are taken out with TakeErrors.
 */
#include <gmock/gmock.h>

#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/features/jars/jars_api.h"
#include "rewards/features/jars/jars_api_tester.h"
#include "rewards/features/jars/jars_manager.h"
#include "sandbox/servers/servers.h"
#include "support/rewards/core/rewards_run.h"
#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::LockSats {
namespace {

using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Counts the lock events in the journal since it was last cleared: each line that holds the name
// adds one, the others add zero.
int StakeEvents() {
    int count = 0;
    for (const std::string& line : TheJournal().CallLines("platform", "event"))
        count += line.contains("user_staked_sats");
    return count;
}

TEST(JarsApi, NamesTheCurrencyAlikeAndTellsAnEmptyListFromAFailure) {
    StartEarning();
    TheJournal().Clear();
    // Clearing the cache after each fetch makes the next call go to the server although its URL is
    // the same, which the three requests counted below depend on. A failed fetch gives 0, so the
    // expected 4 also proves that there was an answer.
    const auto fetchOptions = [](Task<std::optional<std::vector<StakingOption>>> fetch) {
        const auto options = Await(std::move(fetch));
        RequestHandler::ClearCache();
        return options ? options->size() : 0;
    };
    EXPECT_EQ(fetchOptions(JarsAPI::GetStakingOptionsAsync(1)), 4);
    EXPECT_EQ(fetchOptions(JarsAPI::GetStakingOptionsAsync("1")), 4);
    EXPECT_EQ(fetchOptions(JarsAPI::GetStakingOptionsAsync(CurrencyId::SATS)), 4);
    EXPECT_THAT(TheJournal().RequestLines("/jars/options"), SizeIs(3));
    // The space at the end of the pattern closes the URL, so a longer id such as 10 or a further
    // parameter would not match.
    EXPECT_THAT(TheJournal().RequestLines("/jars/options"),
                Each(HasSubstr("GET /api/web3/jars/options?currencyId=1 ")));

    // A player without jars gets a list that is there but empty. The status 500 further down gives
    // no value at all, and callers can tell the two apart.
    const auto jars = Await(JarsAPI::GetUserJarsAsync("1"));
    ASSERT_TRUE(jars.has_value());
    EXPECT_THAT(*jars, IsEmpty());
    EXPECT_EQ(TheJournal().Requests("/api/web3/jars/").back().body, R"({"currencyId":"1"})");
    SetSwitch("fail status 500 path /api/web3/jars/");
    EXPECT_FALSE(Await(JarsAPI::GetUserJarsAsync("1")).has_value());
    SetSwitch("fail off");
    EXPECT_EQ(TakeErrors("GetUserJars failed: Response was null."), 1);

    // An amount of 0 gives no value, and a lock that did not happen must not be reported as an
    // event.
    EXPECT_FALSE(Await(JarsAPI::StakeAsync(0, "2", "1")).has_value());
    EXPECT_EQ(StakeEvents(), 0);
}

TEST(JarsApi, ALockReportsTheAmountAskedForWithTheAnswersReleaseTime) {
    StartEarning();
    TheJournal().Clear();
    // An answer that tells of another amount than the one sent, as a server that rounds would.
    SetSwitch(R"(fail status 200 path /jars/stake nth 1 body {"message":"Staked","data":{"id":"j-1","amount":99,)"
              R"("stakedAt":"2031-01-01T03:04:05Z","unlockAt":"2031-01-31T03:04:05Z","status":"STAKED"}})");
    const auto stake = Await(JarsAPI::StakeAsync(100, "3", "1"));
    ASSERT_TRUE(stake.has_value());
    EXPECT_EQ(stake->amount, 99);
    // The event need not be in the journal when the task ends, so the test runs on until it
    // appears instead of looking once.
    ASSERT_TRUE(RunUntil([] { return StakeEvents() == 1; }, 10));
    // The event mixes two sources: amount=100 is what the caller asked for, not the 99 of the
    // answer, while the release time is copied from the answer.
    EXPECT_THAT(TheJournal().CallLines("platform", "event"),
                Contains(HasSubstr("user_staked_sats amount=100 optionId=3 unlockAt=2031-01-31T03:04:05Z")));
}

TEST(JarsApiWithoutAProvider, TellsEachErrorWithItsRequestButALockSaysNothing) {
    // Without a selected script there is no login provider, so each call below ends in an
    // exception inside the SDK rather than in an answer of the server.
    StartRewards().iLoginProvider.lastSelectedScriptName.clear();
    // A task runs to its first wait at once, so it is started in here.
    const auto errorsOf = [](auto start) {
        // The log is not cleared. Its length before the call marks where the new lines begin, and
        // only those are returned.
        const std::size_t before = LogLines().size();
        EXPECT_FALSE(Await(start()).has_value());
        std::vector<std::string> lines;
        for (std::size_t i = before; i < LogLines().size(); ++i) lines.push_back(LogLines()[i].text);
        return lines;
    };
    const std::string jars = TindraWeb3Settings::BaseUrl() + "api/web3/jars";
    // The first asks for the provider, which says that there is none.
    EXPECT_THAT(errorsOf([] { return JarsAPI::GetStakingOptionsAsync("1"); }),
                Contains(AllOf(StartsWith("GetStakingOptions exception: Login provider not found\nURL: " + jars +
                                          "/options?currencyId=1\nStackTrace: "),
                               HasSubstr("GetStakingOptionsAsync"))));
    // From here on exactly one line is allowed. Only the first call above also logs the missing
    // script, which is why it is checked with Contains.
    EXPECT_THAT(errorsOf([] { return JarsAPI::GetUserJarsAsync("1"); }),
                ElementsAre(AllOf(StartsWith("GetUserJars exception: Login provider not found\nURL: " + jars +
                                             "/\nPayload: {\"currencyId\":\"1\"}\nStackTrace: "),
                                  HasSubstr("GetUserJarsAsync"))));
    EXPECT_THAT(errorsOf([] { return JarsAPI::UnstakeAsync("7"); }),
                ElementsAre(AllOf(StartsWith("Unstake exception: Login provider not found\nURL: " + jars +
                                             "/unstake\nPayload: {\"jarId\":\"7\"}\nStackTrace: "),
                                  HasSubstr("UnstakeAsync"))));
    // A lock fails with no value like the others but logs nothing, so its caller is the only one
    // who learns of it.
    EXPECT_THAT(errorsOf([] { return JarsAPI::StakeAsync(5, "2", "1"); }), IsEmpty());
    // Three calls log the exception: the options, the jars and the unstake. A fourth would mean
    // that the lock had logged as well.
    EXPECT_EQ(TakeErrors(" exception: Login provider not found"), 3);
    TakeErrors("No script selected for ILoginProvider");
    EXPECT_EQ(StakeEvents(), 0);
}

TEST(JarsManager, FindsAJarByItsOptionAndAFailedRefreshWaitsTheInterval) {
    StartEarning();
    Grant("1000 sats");
    JarsManager& manager = *JarsManager::Instance();
    const auto stake = Await(manager.StakeAsync(100, "3"));
    ASSERT_TRUE(stake.has_value());
    EXPECT_EQ(StakeEvents(), 1);
    // The manager looks a jar up by the option it was locked with, here "3", and not by the jar's
    // own id, which finds nothing below. An expected return of 125 for 100 sats means a multiplier
    // of 1.25.
    ASSERT_TRUE(manager.GetJarById("3").has_value());
    EXPECT_EQ(manager.GetJarById("3")->expectedReturn, 125);
    EXPECT_FALSE(manager.GetJarById(stake->id).has_value());
    EXPECT_FALSE(Await(manager.StakeAsync(100, "3")).has_value()) << "One jar an option.";
    Seconds(1);

    // The 10 asked for is not taken: the interval reads back as 60.
    manager.SetCacheRefreshInterval(10);
    EXPECT_EQ(manager.CacheRefreshInterval(), 60);
    SetSwitch("fail status 500 path /api/web3/jars/");
    TheJournal().Clear();
    // 70 seconds hold one interval of 60 but not two. The single request shows that a failed
    // refresh is not repeated at once but waits for the next interval.
    Seconds(70);
    EXPECT_THAT(TheJournal().RequestLines("/api/web3/jars/"), SizeIs(1));
    EXPECT_TRUE(manager.GetJarById("3").has_value()) << "A failure keeps the jars.";
    TakeErrors("GetUserJars failed");
}

TEST(JarsApiTester, LogsWhatEachEndpointAnswers) {
    StartEarning();
    Grant("1000 sats");
    const Ref<JarsAPITester> tester = Find("Hud").AddComponent<JarsAPITester>();
    // The tester's results are visible only in the log, so the steps are checked by counting
    // lines.
    Await(tester->TestGetStakingOptions());
    EXPECT_EQ(CountLogged("Option ID: 2, Duration: 7, Multiplier: 1.1"), 1);
    Await(tester->TestStake());
    EXPECT_EQ(CountLogged("Stake returned null."), 1) << "The option of the default does not exist.";
    // These fields are read when the test method runs, so changing them between two calls turns
    // the refused lock into one that succeeds and gives the jar listed next.
    tester->stakeOptionId = "1";
    tester->stakeAmount = 100;
    Await(tester->TestStake());
    Await(tester->TestGetUserJars());
    EXPECT_EQ(CountLogged("Jar ID: "), 1);
    Await(tester->TestUnstake());
    EXPECT_EQ(CountLogged("Unstake returned null."), 1);
    TakeErrors("Unstake failed");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::LockSats
