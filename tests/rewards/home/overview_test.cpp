/*
 * Checks how the overview's answers are parsed and how its manager loads, caches and announces
 * them. Some tests parse a body directly or have the server give a chosen one; others subscribe to
 * the manager's events, trigger a fetch, let frames or seconds pass, and compare the recorded
 * events, the request journal and the logged errors. The first argument of the manager's getters
 * picks the path: true goes to the server, false prefers what is already held.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/core/session/global_data.h"
#include "rewards/home/overview/overview_api.h"
#include "rewards/home/overview/overview_manager.h"
#include "support/engine_run.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Looks the instance up on each call, so after a test destroys the manager and adds another, the
// same call reaches the new one. An instance has to exist, since the pointer is dereferenced here.
OverviewManager& Manager() {
    return *OverviewManager::Instance();
}

void SignIn() {
    SignInHomeGuest();
}

TEST(OverviewAPI, TiersAreReadAsJson) {
    StartHome();
    const std::string pretty =
        "{\n  \"success\": true,\n  \"data\": {\n    \"BRONZE\": 0,\n    \"SILVER\": 25,\n"
        "    \"GOLD\": \"70\",\n    \"PLATINUM\": 90.5,\n    \"DIAMOND\": 95\n  }\n}";
    // Only whole JSON numbers survive: GOLD is a string and PLATINUM has a fraction, so five
    // entries become three without failing the answer. The entries come out ordered by key,
    // DIAMOND before SILVER.
    EXPECT_THAT(OverviewAPI::ReadTiers(pretty).value().data.data,
                ElementsAre(Pair("BRONZE", 0), Pair("DIAMOND", 95), Pair("SILVER", 25)));
    EXPECT_THAT(OverviewAPI::ReadTiers(R"({"success":true,"data":{}})").value().data.data, IsEmpty());

    // A body that does not say it succeeded has failed, whatever its data.
    EXPECT_FALSE(OverviewAPI::ReadTiers(R"({"success":false,"data":{"GOLD":70}})"));
    // A missing flag counts as a false one, so this body and the one before it make up the two
    // errors expected below.
    EXPECT_FALSE(OverviewAPI::ReadTiers(R"({"data":{"GOLD":70}})"));
    EXPECT_FALSE(OverviewAPI::ReadTiers(R"({"success":true})"));
    EXPECT_FALSE(OverviewAPI::ReadTiers(R"({"success":true,"data":[1]})"));
    EXPECT_EQ(TakeErrors("API returned success=false"), 2);
    EXPECT_EQ(TakeErrors("No 'data' field"), 1);
    EXPECT_EQ(TakeErrors("Malformed 'data' JSON"), 1);
}

TEST(OverviewManager, LoadsTheHomeOnceAfterTheSignIn) {
    StartHome();
    SetSwitch("fail delay 2 path /consumer-score/score");
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("consumer_score 34"); });
    std::vector<std::string> events;
    // The manager comes to life during LoadHome, so the handlers are attached from
    // InstanceCreated; subscribing after the load could miss its first events.
    OverviewManager::InstanceCreated.Subscribe([&] {
        OverviewManager::Instance()->AvailabilityChanged.Subscribe([&](OverviewSection section, bool available) {
            if (section == OverviewSection::Score) events.push_back(available ? "score shown" : "score hidden");
        });
        OverviewManager::Instance()->ConsumerScoreUpdated.Subscribe(
            [&](const ConsumerScoreData& data) { events.push_back("score " + std::to_string(data.score)); });
    });
    LoadHome();
    Frames();
    EXPECT_FALSE(Manager().IsInitialized());
    AwaitHomeSignIn();
    EXPECT_TRUE(Manager().IsInitialized());
    // The session's consumer point moves the balances after the sign-in, and so fetches the score again.
    EXPECT_THAT(events, ElementsAre("score 34", "score shown", "score 34", "score shown"));

    std::optional<TierResponse> tiers;
    // The optional is read right after the call with no frame between, so a cached answer has to
    // reach the callback before the getter returns.
    Manager().GetLatestTierData(false, [&](const auto& answer) { tiers = answer; });
    EXPECT_THAT(tiers.value().data.data, ElementsAre(Pair("BRONZE", 0), Pair("GOLD", 70), Pair("SILVER", 25)));
    std::optional<TaskProgressData> tasks;
    Manager().GetLatestTaskData(false, [&](const auto& answer) { tasks = answer; });
    EXPECT_EQ(tasks.value().tier, "SILVER");
    EXPECT_EQ(tasks.value().requirements.size(), 4u);
    std::optional<CampaignProgressResponse> campaigns;
    Manager().GetCampaignData(false, [&](const auto& answer) { campaigns = answer; });
    EXPECT_EQ(campaigns.value().items.size(), 1u);
    // Two requests match the two pairs of events above. Milestones are not part of the initial
    // load; they wait until someone asks.
    EXPECT_EQ(TheJournal().Requests("/consumer-score/score").size(), 2u);
    EXPECT_THAT(TheJournal().Requests("/consumer-score/milestones"), IsEmpty());

    // A second sign-in loads nothing again.
    TheJournal().Clear();
    // Raised by hand, the event comes again without a real sign-in; a manager that is already
    // initialised must not load because of it.
    GlobalData::OnUserLoggedIn.Raise(UniversalLoginProvider::CurrentUser());
    Frames(2);
    EXPECT_THAT(TheJournal().Requests("/consumer-score/"), IsEmpty());
}

TEST(OverviewManager, AFailedFetchKeepsWhatWasCached) {
    SignIn();
    int updates = 0;
    Manager().ConsumerScoreUpdated.Subscribe([&](const ConsumerScoreData&) { ++updates; });
    SetSwitch("fail status 500 path /consumer-score/score");
    Seconds(4);
    std::vector<std::string> answers;
    // Forced, so it goes to the server and meets the 500. The callback then gets nothing, not the
    // older score.
    Manager().GetConsumerScore(true, [&](const auto& score) { answers.push_back(score ? "score" : "nothing"); });
    Frames(2);
    EXPECT_EQ(TakeErrors("[Overview.GetConsumerScoreAsync] Failed to get data from server. 500"), 1);
    // Unforced, the same getter still has the score from before, which shows that a failed fetch
    // does not overwrite the cache.
    Manager().GetConsumerScore(false, [&](const auto& score) { answers.push_back(score ? "score" : "nothing"); });
    EXPECT_THAT(answers, ElementsAre("nothing", "score"));
    EXPECT_EQ(updates, 0);

    SetSwitch("fail off");
    std::optional<std::vector<MilestoneData>> milestones;
    // Nothing has asked for milestones yet, so even the unforced call goes to the server and needs
    // frames to answer. The repeat below finds them in memory and sends no request.
    Manager().GetMilestones(false, [&](const auto& answer) { milestones = answer; });
    Frames(2);
    EXPECT_EQ(milestones.value().size(), 3u);
    TheJournal().Clear();
    Manager().GetMilestones(false, [&](const auto& answer) { milestones = answer; });
    EXPECT_THAT(TheJournal().Requests("/milestones"), IsEmpty());
}

TEST(OverviewManager, SectionsNeedAnEntryAndTheirService) {
    SignIn();
    for (const OverviewSection shown : {OverviewSection::Currencies, OverviewSection::DailyRewards,
                                        OverviewSection::Learn, OverviewSection::Score, OverviewSection::FreeChest}) {
        EXPECT_TRUE(Manager().CanDisplaySection(shown)) << EnumName(shown);
    }
    // These tests' scene has no profile manager.
    EXPECT_FALSE(Manager().CanDisplaySection(OverviewSection::PlayerProfile));
    EXPECT_FALSE(Manager().CanDisplaySection(OverviewSection::ConsumerScore));
    // With no entries left, reporting a section available is not enough to show it. The subsection
    // checked next does not depend on this list.
    Manager().allowedSections.entries.clear();
    Manager().UpdateAvailability(OverviewSection::ArcadeCentre, true);
    EXPECT_FALSE(Manager().CanDisplaySection(OverviewSection::ArcadeCentre));
    EXPECT_TRUE(Manager().CanDisplaySubsection(OverviewSubsection::DailyPoll));

    // Neither a mail address nor an empty string counts as a link. The third learn link keeps its
    // value, and one usable link is enough for AnyLearnLinkAvailable.
    Manager().orvWebsite = "mailto:someone";
    Manager().contactLink = "";
    EXPECT_FALSE(Manager().ExternalLinkAvailable(LearnExternalLinkType::OrvWebsite));
    EXPECT_FALSE(Manager().ExternalLinkAvailable(LearnExternalLinkType::ContactLink));
    EXPECT_TRUE(Manager().AnyLearnLinkAvailable());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(OverviewAPI, ReadsEachAnswerAsItsRecordAndTellsAScoreWithoutData) {
    SignInHomeGuest();
    Seconds(4);
    AnswerWith("/consumer-score/score", R"({"success":true})");
    // Status 200 does not save a score without data: the caller gets nothing, and the error is
    // logged with that status.
    EXPECT_FALSE(Await(OverviewAPI::GetConsumerScoreAsync()));
    EXPECT_EQ(TakeErrors("[Overview.GetConsumerScoreAsync] Failed to get data from server. 200"), 1);
    // The body's own flag is not what decides.
    AnswerWith("/consumer-score/score", R"({"success":false,"data":{"score":7,"tier":"BRONZE"}})");
    EXPECT_EQ(Await(OverviewAPI::GetConsumerScoreAsync()).value().score, 7);

    AnswerWith("/consumer-score/task-progress", R"({"success":true})");
    // Tasks and milestones without data also come back empty, but silently; the sum of their log
    // counts further down has to be zero.
    EXPECT_FALSE(Await(OverviewAPI::GetConsumerScoreTasksAsync()));
    AnswerWith("/consumer-score/task-progress", R"({"success":true,"data":{"tier":"GOLD","requirements":[]}})");
    const TaskProgressData tasks = Await(OverviewAPI::GetConsumerScoreTasksAsync()).value();
    EXPECT_EQ(tasks.tier, "GOLD");
    EXPECT_THAT(tasks.requirements, IsEmpty());
    AnswerWith("/consumer-score/milestones", R"({"success":true})");
    EXPECT_FALSE(Await(OverviewAPI::GetMilestoneAsync()));
    EXPECT_EQ(CountLogged("[Overview.GetConsumerScoreTasksAsync]") + CountLogged("[Overview.GetMilestoneAsync]"), 0);
    AnswerWith("/consumer-score/milestones", R"({"success":true,"data":[{"milestoneScore":40,"satsReward":9}]})");
    const std::vector<MilestoneData> milestones = Await(OverviewAPI::GetMilestoneAsync()).value();
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0].milestoneScore, 40);
    EXPECT_EQ(milestones[0].satsReward, 9);

    // The history lies at the top of its body.
    AnswerWith("/consumer-score/history", R"({"data":{"history":[{"id":"a","newScore":3}]}})");
    // The answer itself is present and only its `history` is empty, because the reader does not
    // look inside `data`.
    EXPECT_FALSE(Await(OverviewAPI::GetConsumerScoreHistoryAsync()).value().history);
    AnswerWith("/consumer-score/history", R"({"history":[{"id":"a","newScore":3}]})");
    const auto history = Await(OverviewAPI::GetConsumerScoreHistoryAsync()).value().history.value();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].newScore, 3);
    SetSwitch("fail off");
}

TEST(OverviewManager, AnswersBeforeItTellsAndEndsEveryLoadingItSignals) {
    SignIn();
    Seconds(4);
    std::vector<std::string> events;
    Manager().ConsumerScoreUpdated.Subscribe([&](const ConsumerScoreData&) { events.push_back("updated"); });
    OverviewManager::onContentLoadedUpdate.Subscribe([&](OverviewSection section, bool loaded) {
        events.push_back(std::string(EnumName(section)) + (loaded ? " loaded" : " loading"));
    });
    const auto note = [&](std::string_view what) {
        // `what` is captured by value because the returned callback outlives this call, so a
        // reference to the parameter would dangle. The view stays valid since the callers pass
        // string literals.
        return [&events, what](const auto& answer) { events.push_back((answer ? "" : "no ") + std::string(what)); };
    };
    Manager().GetConsumerScore(true, note("score"));
    Seconds(1);
    // The caller's own callback runs before the subscribers hear of the update, and a score fetch
    // signals no loading.
    EXPECT_THAT(events, ElementsAre("score", "updated"));

    events.clear();
    Manager().GetLatestTierData(false, note("tiers"));
    // Cached tiers still signal the start and the end of loading, all within the call. The end
    // comes before the answer, and the failed fetch below has to send it too, or a listener would
    // wait forever.
    EXPECT_THAT(events, ElementsAre("ConsumerScore loading", "ConsumerScore loaded", "tiers"));
    events.clear();
    SetSwitch("fail status 500 path /consumer-score/tiers nth 1");
    Manager().GetLatestTierData(true, note("tiers"));
    Seconds(1);
    EXPECT_THAT(events, ElementsAre("ConsumerScore loading", "ConsumerScore loaded", "no tiers"));
    EXPECT_EQ(TakeErrors("Failed GET: "), 1);

    events.clear();
    SetSwitch("fail status 500 path /activity/progress nth 1");
    Manager().GetCampaignData(true, note("campaigns"));
    Seconds(1);
    // Campaigns signal only the end of loading, even when the fetch fails.
    EXPECT_THAT(events, ElementsAre("Campaign loaded", "no campaigns"));
    EXPECT_EQ(TakeErrors("failed to get campaign data"), 1);
    events.clear();
    Manager().GetCampaignData(false, note("campaigns"));
    Manager().GetLatestTierData(false, note("tiers"));
    // Cached campaigns answer without a signal, cached tiers with both. Both answers are there, so
    // the two failures above left the caches alone.
    EXPECT_THAT(events, ElementsAre("campaigns", "ConsumerScore loading", "ConsumerScore loaded", "tiers"));
    TakeErrors("");
}

TEST(OverviewManager, ASecondManagerRemovesItselfAndLeavesTheFirst) {
    SignIn();
    const Ref<OverviewManager> first = OverviewManager::Instance();
    int created = 0;
    OverviewManager::InstanceCreated.Subscribe([&] { ++created; });
    const Ref<SceneObject> second = SceneObject::Create("SecondOverview");
    second->AddComponent<OverviewManager>();
    Frames(2);
    // The reference turns false once its object is destroyed, so the duplicate takes its whole
    // object with it, not just its component.
    EXPECT_FALSE(second);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(OverviewManager::Instance(), first);
}

TEST(OverviewManager, WatchesTheCurrenciesForTwoAndAHalfSeconds) {
    // The negative value stands for a currency manager that never comes; 1.2 brings one between
    // the checks at 1 and 1.5 s.
    for (const double lateBy : {-1.0, 1.2}) {
        Launch([lateBy] {
            SignIn();
            Seconds(4);
            // A manager of its own, on a scene whose currency manager is gone.
            Find("OverviewManager").Destroy();
            const Ref<CurrencyManager> currencies = CurrencyManager::Instance();
            currencies->Object().Destroy();
            Frames(2);
            SceneObject::Create("Overview")->AddComponent<OverviewManager>([](OverviewManager& manager) {
                manager.allowedSections.entries = {{OverviewSection::Currencies, true}};
            });
            std::vector<std::pair<double, bool>> changes;
            const double start = Clock::RealTime();
            Manager().AvailabilityChanged.Subscribe([&](OverviewSection section, bool available) {
                if (section == OverviewSection::Currencies) changes.emplace_back(Clock::RealTime() - start, available);
            });
            Manager().Initialize();
            EXPECT_FALSE(Manager().CanDisplaySection(OverviewSection::Currencies));
            if (lateBy > 0) {
                Seconds(lateBy);
                SceneObject::Create("LateCurrencies")->AddComponent<CurrencyManager>();
            }
            Seconds(4);
            // Failed checks in between are not announced, so each case sees one change: true at
            // 1.5 s for the late manager, or a final false at 2.5 s. A failed ASSERT leaves only
            // this lambda, which keeps `changes[0]` from being read in an empty list.
            ASSERT_EQ(changes.size(), 1u) << lateBy;
            // Checked at 0, 0.5, 1, 1.5 and 2 s, and once more at the end.
            EXPECT_NEAR(changes[0].first, lateBy > 0 ? 1.5 : 2.5, 0.05) << lateBy;
            EXPECT_EQ(changes[0].second, lateBy > 0) << lateBy;
            EXPECT_EQ(Manager().CanDisplaySection(OverviewSection::Currencies), lateBy > 0);
            TakeErrors("");
        });
    }
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
