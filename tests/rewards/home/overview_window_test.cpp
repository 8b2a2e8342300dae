#include "rewards/home/overview/overview_window.h"

#include <gmock/gmock.h>

#include "base/type_registry.h"
#include "engine/net/http.h"
#include "engine/system/address_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/session/ad_tracker.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

constexpr auto homeWindows = R"(<Include file="rewards/home/overview"/>)";

/// Where the object's own right points on screen, in degrees anticlockwise from the right.
float ScreenAngle(std::string_view name) {
    const Vec3 right = Find(name).Rotation() * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.y, right.x));
}

TEST(OverviewWindow, DrawsTheScoreWhenItComesAfterTheTiers) {
    StartHome();
    SetSwitch("fail delay 2 path /consumer-score/score");
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("consumer_score 34"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    OpenHome();
    EXPECT_EQ(ShownText("ScoreValue"), "34");
    EXPECT_EQ(ShownText("BandLeft"), "SILVER");
    EXPECT_EQ(ShownText("BandRight"), "GOLD");
    EXPECT_EQ(ShownText("Progression"), "Current: 34, Target: 70");
    EXPECT_EQ(ShownText("MedalLevel"), "Silver");
    EXPECT_NEAR(Find<Image>("GaugeFill").fillAmount, 0.34f * 175 / 360, 1e-4);
    // The arc runs clockwise from its top, turned so that its sweep lies evenly about the vertical; the needle points
    // at the end of the fill.
    const float start = ScreenAngle("GaugeTrack") + 90;
    EXPECT_NEAR(ScreenAngle("GaugeFill"), ScreenAngle("GaugeTrack"), 0.01);
    EXPECT_NEAR(start - 180 * Find<Image>("GaugeTrack").fillAmount, 90, 0.5);
    EXPECT_NEAR(ScreenAngle("Needle"), start - 360 * Find<Image>("GaugeFill").fillAmount, 0.5);
}

TEST(OverviewWindow, ShowsWhatTheServerHoldsAfterMoneyMoves) {
    StartHome();
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("consumer_score 20"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    OpenHome();
    EXPECT_EQ(ShownText("ScoreValue"), "20");
    EXPECT_EQ(ShownText("Progression"), "Current: 20, Target: 25");
    EXPECT_EQ(ShownText("MedalLevel"), "Bronze");

    // Ten sats complete a score task, and the score of 30 pays the milestone at 25: the home is open meanwhile.
    Seconds(3);
    SetSwitch("grant 10 sats");
    CurrencyManager::Instance()->RefreshBalanceCacheAsync(true);
    Seconds(8);
    EXPECT_EQ(ShownText("ScoreValue"), "30");
    EXPECT_EQ(ShownText("Progression"), "Current: 30, Target: 70");
    EXPECT_EQ(ShownText("MedalLevel"), "Silver");
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency(CurrencyId::SATS), 15);

    // Five points complete another while the home is hidden; it shows them when it opens.
    WindowManager::Instance()->HideAllWindows();
    Seconds(1);
    SetSwitch("grant 5 points");
    Seconds(4);
    CurrencyManager::Instance()->RefreshBalanceCacheAsync(true);
    Seconds(1);
    OpenHome();
    Seconds(2);
    // The session's own point came too.
    EXPECT_EQ(ShownText("ScoreValue"), "36");
    ScrollTo("PointsText");
    EXPECT_EQ(ShownText("PointsText"), "You've earned 6 CP");
}

TEST(OverviewWindow, ASingleTierIsWarnedOfAndLeavesTheBandAsItWas) {
    StartHome();
    SetSwitch(R"(fail status 200 path /consumer-score/tiers body {"success":true,"data":{"GOLD":70}})");
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("consumer_score 34"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    OpenHome();
    EXPECT_EQ(CountLogged("TierResponse has a single tier"), 1);
    EXPECT_EQ(ShownText("ScoreValue"), "34");
    EXPECT_EQ(ShownText("BandLeft"), "BRONZE");
    EXPECT_EQ(ShownText("BandRight"), "SILVER");
    EXPECT_EQ(ShownText("Progression"), "Current: -, Target: -");
}

TEST(OverviewWindow, OpensTheFeaturedGamesAndListsAReadyChest) {
    StartHome();
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("chest 30 5 sats"); });
    LoadHome(std::string(homeWindows) + R"(<Include file="rewards/featured_games"/>)",
             R"(<Object name="CrossPromoManager"><CrossPromoManager defaultImage="art/icons/star"/></Object>
                <Object name="ChestDropManager"><ChestDropManager falloutRewardSprite="art/icons/gift"
                                                                  falloutChestSprite="art/chest_drops/chest"/></Object>)");
    AwaitHomeSignIn();
    OpenHome();
    ScrollTo("OpenFeaturedGames");
    EXPECT_TRUE(IsShown("FreeChests"));
    Tap("OpenFeaturedGames");
    Seconds(1);
    EXPECT_TRUE(IsShown("GamesIntro"));
}

TEST(DailyStreakSection, ClaimingAllPaysEachWaitingDayOnce) {
    StartHome();
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("checked_in 2"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    OpenHome();
    ScrollTo("ClaimAll");
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claim Rewards!");
    // Today's tile is bold.
    EXPECT_EQ(Find("Day2").FindDescendant("DayNumber")->GetComponent<Text>()->GetText(), "<b>D3</b>");
    EXPECT_EQ(Find("Day1").FindDescendant("Reward")->GetComponent<Text>()->GetText(), "20 ORVs");
    TheJournal().Clear();
    // A read of the balances just before the claims must not stand for the one after them.
    Spawn([] -> Task<> { co_await CurrencyManager::Instance()->RefreshBalanceCacheAsync(false); });

    Tap("ClaimAll");
    EXPECT_FALSE(CanTap("ClaimAll"));
    Seconds(4);
    EXPECT_EQ(TheJournal().Requests("/daily-rewards/claim").size(), 3u);
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency("2"), 60);
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claimed");
    EXPECT_FALSE(IsShown("DialogWindow"));
}

TEST(DailyStreakSection, AfterARefusedClaimASuccessOpensNoDialog) {
    StartHome();
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("checked_in 1"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    OpenHome();
    ScrollTo("ClaimAll");
    SetSwitch("fail status 500 path /daily-rewards/claim nth 1");
    Tap("ClaimAll");
    Seconds(1);
    EXPECT_TRUE(IsShown("DialogWindow"));
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to claim reward. Try again later.");
    Tap("OK");
    Seconds(4);
    // The day that failed waits still, and now goes through.
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claim Rewards!");
    Tap("ClaimAll");
    Seconds(1);
    EXPECT_FALSE(IsShown("DialogWindow"));
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claimed");
    EXPECT_EQ(TheServers().ledger.Balance(TheServers().accounts.Player(), Sandbox::Currency::Orv), 30);
}

// The strip starts before its manager, which comes later; a tile claimed alone still leaves the claim-all's list.
TEST(DailyStreakSection, ATileClaimedAloneIsNotClaimedAgainEvenWithALateManager) {
    StartHome();
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("checked_in 1"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    Find("DailyStreakManager").Destroy();
    Frames(2);
    OpenHome();
    SceneObject::Create("LateStreakManager")->AddComponent<DailyStreakManager>();
    Seconds(2);
    ScrollTo("ClaimAll");
    ASSERT_EQ(ShownText("ClaimAllLabel"), "Claim Rewards!");
    TheJournal().Clear();

    // Yesterday's tile, then the rest at once: only today is left.
    Tap("Day0");
    Seconds(2);
    Tap("ClaimAll");
    Seconds(2);
    const auto claims = TheJournal().Requests("/daily-rewards/claim");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_NE(claims[0].body, claims[1].body);
    EXPECT_FALSE(IsShown("DialogWindow"));
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claimed");
    EXPECT_EQ(TheServers().ledger.Balance(TheServers().accounts.Player(), Sandbox::Currency::Orv), 30);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

TEST(RewardedVideoCredit, AnUnlinkedPlayerIsCreditedByTheServer) {
    OpenHomeWithVideos(false);
    Tap("WatchVideo");
    // A tap while the video plays changes nothing.
    Tap("WatchVideo");
    Seconds(2);
    Tap("WatchVideo");
    Seconds(2);
    EXPECT_EQ(VideoTracker::placements, std::vector<std::string>({"rv_placement", "rv_placement"}));
    const auto credits = TheJournal().Requests("/currency/rv");
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_THAT(credits[0].body, testing::MatchesRegex(R"(\{"payload":"[A-Za-z0-9+/=]+"\})"));
    EXPECT_EQ(SatsOnServer(), 4);
    EXPECT_FALSE(IsShown("DialogWindow"));
}

TEST(RewardedVideoCredit, ALinkedPlayerIsPaidByThePaymentService) {
    OpenHomeWithVideos(true);
    Tap("WatchVideo");
    Seconds(4);
    EXPECT_THAT(TheJournal().Requests("/currency/rv"), testing::IsEmpty());
    EXPECT_EQ(SatsOnServer(), 2);
}

TEST(RewardedVideoCredit, AWindowShownAgainAndAgainKeepsOneRecheck) {
    VideoTracker::isReady = false;
    OpenHomeWithVideos(false);
    for (int shows = 0; shows < 3; ++shows) {
        WindowManager::Instance()->HideAllWindows();
        Frames(2);
        WindowManager::Instance()->ShowWindow("OverviewWindow", true);
        Frames(2);
    }
    TakeErrors("from remote config");
    VideoTracker::availabilityChecks = 0;
    // One chain asks every 3 s, whenever it began; four would ask twelve times.
    Seconds(9);
    EXPECT_THAT(VideoTracker::availabilityChecks, testing::AllOf(testing::Ge(2), testing::Le(4)));
    EXPECT_FALSE(CanTap("WatchVideo"));

    VideoTracker::isReady = true;
    Seconds(3.5);
    ScrollTo("WatchVideo");
    Tap("WatchVideo");
    Seconds(2);
    EXPECT_EQ(VideoTracker::placements.size(), 1u);
    EXPECT_EQ(SatsOnServer(), 2);
}

TEST(RewardedVideoCredit, AVideoClosedEarlySendsNothing) {
    VideoTracker::watchedToTheEnd = false;
    OpenHomeWithVideos(false);
    Tap("WatchVideo");
    Seconds(2);
    EXPECT_THAT(TheJournal().Requests("/currency/rv"), testing::IsEmpty());
    EXPECT_EQ(SatsOnServer(), 0);
}

TEST(RewardedVideoCredit, AFailedCreditIsPaidLaterAndOnlyARefusalForGoodShowsTheDialog) {
    OpenHomeWithVideos(false);
    double paid = 0;
    // "refuse" answers 200 with `success` false; a garbled answer comes after the server has paid.
    for (const char* fault : {"refuse", "status 500", "drop-before", "drop-after", "garbage"}) {
        SetSwitch(std::string("fail ") + fault + " path /currency/rv nth 1");
        Tap("WatchVideo");
        Seconds(5);
        paid += 2;
        EXPECT_EQ(SatsOnServer(), paid) << fault;
        EXPECT_FALSE(IsShown("DialogWindow")) << fault;
    }
    SetSwitch("fail status 400 path /currency/rv nth 1");
    Tap("WatchVideo");
    Seconds(2);
    EXPECT_EQ(ShownText("DialogMessage"), "Failed to add sats from watching ad, try again later");
    Tap("OK");
    Seconds(1);
    EXPECT_FALSE(IsShown("DialogWindow"));
    EXPECT_EQ(SatsOnServer(), paid);
    TakeErrors("");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

TEST(CampaignQuests, ListTheTasksAndOpenTheirPageWithTheCode) {
    SignInHomeGuest(R"(<Include file="rewards/home/overview"/>)");
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    WindowManager::Instance()->ShowWindow("OverviewWindow", true);
    Seconds(1.5);
    TakeErrors("from remote config");
    for (int drags = 0; drags < 12 && !IsShown("StartCampaign"); ++drags) Drag("Body", {0, 250});
    Seconds(2);
    const auto& rows = Find("CampaignQuests").Children();
    ASSERT_EQ(rows.size(), 3u);
    const auto textOf = [&](std::size_t i) {
        return rows[i]->FindDescendant("QuestText")->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(textOf(0), "Install the partner game (<color=orange>+10 SATS</color>)");
    EXPECT_EQ(textOf(1),
              "Finish its tutorial (<s><color=orange>+12 SATS</color></s> >> <color=orange>+15 SATS</color>)");
    EXPECT_FALSE(rows[2]->FindDescendant("Dots")->IsActiveSelf());

    Tap("StartCampaign");
    Seconds(1);
    ASSERT_EQ(opened.size(), 1u);
    // What the platform answers goes into the query encoded.
    EXPECT_THAT(opened[0],
                testing::MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+/campaign/activities\\?tracking=http%3A%2F%2F.*"));
    // The partner's page completes the first task.
    Await(Http::Send({.url = opened[0]}));
    EXPECT_EQ(SatsOnServer(), 10);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
