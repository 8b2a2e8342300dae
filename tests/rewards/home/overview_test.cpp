#include <gmock/gmock.h>

#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/core/session/global_data.h"
#include "rewards/home/overview/overview_api.h"
#include "rewards/home/overview/overview_manager.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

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
    EXPECT_THAT(OverviewAPI::ReadTiers(pretty).value().data.data,
                ElementsAre(Pair("BRONZE", 0), Pair("DIAMOND", 95), Pair("SILVER", 25)));
    EXPECT_THAT(OverviewAPI::ReadTiers(R"({"success":true,"data":{}})").value().data.data, IsEmpty());

    // A body that does not say it succeeded has failed, whatever its data.
    EXPECT_FALSE(OverviewAPI::ReadTiers(R"({"success":false,"data":{"GOLD":70}})"));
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
    Manager().GetLatestTierData(false, [&](const auto& answer) { tiers = answer; });
    EXPECT_THAT(tiers.value().data.data, ElementsAre(Pair("BRONZE", 0), Pair("GOLD", 70), Pair("SILVER", 25)));
    std::optional<TaskProgressData> tasks;
    Manager().GetLatestTaskData(false, [&](const auto& answer) { tasks = answer; });
    EXPECT_EQ(tasks.value().tier, "SILVER");
    EXPECT_EQ(tasks.value().requirements.size(), 4u);
    std::optional<CampaignProgressResponse> campaigns;
    Manager().GetCampaignData(false, [&](const auto& answer) { campaigns = answer; });
    EXPECT_EQ(campaigns.value().items.size(), 1u);
    EXPECT_EQ(TheJournal().Requests("/consumer-score/score").size(), 2u);
    EXPECT_THAT(TheJournal().Requests("/consumer-score/milestones"), IsEmpty());

    // A second sign-in loads nothing again.
    TheJournal().Clear();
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
    Manager().GetConsumerScore(true, [&](const auto& score) { answers.push_back(score ? "score" : "nothing"); });
    Frames(2);
    EXPECT_EQ(TakeErrors("[Overview.GetConsumerScoreAsync] Failed to get data from server. 500"), 1);
    Manager().GetConsumerScore(false, [&](const auto& score) { answers.push_back(score ? "score" : "nothing"); });
    EXPECT_THAT(answers, ElementsAre("nothing", "score"));
    EXPECT_EQ(updates, 0);

    SetSwitch("fail off");
    std::optional<std::vector<MilestoneData>> milestones;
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
    Manager().allowedSections.entries.clear();
    Manager().UpdateAvailability(OverviewSection::ArcadeCentre, true);
    EXPECT_FALSE(Manager().CanDisplaySection(OverviewSection::ArcadeCentre));
    EXPECT_TRUE(Manager().CanDisplaySubsection(OverviewSubsection::DailyPoll));

    Manager().orvWebsite = "mailto:someone";
    Manager().contactLink = "";
    EXPECT_FALSE(Manager().ExternalLinkAvailable(LearnExternalLinkType::OrvWebsite));
    EXPECT_FALSE(Manager().ExternalLinkAvailable(LearnExternalLinkType::ContactLink));
    EXPECT_TRUE(Manager().AnyLearnLinkAvailable());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
