/*
 * Drives the home's window as a player does, with taps, scrolls and drags against a sandbox
 * server, and reads back the resulting texts, images, requests and balances. A test usually sets
 * the server's switches, signs in, opens the home and lets seconds pass; new server data reaches
 * the screen only after a fetch and, in several tests, after the home is hidden and shown again.
 * Besides the score gauge and its tier band, the tests cover daily claims, rewarded videos,
 * campaign quests and links that leave the app. Several payments are checked on the server, where
 * a double one would show.
 */
#include "rewards/home/overview/overview_window.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "base/type_registry.h"
#include "engine/net/http.h"
#include "engine/system/address_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/ad_tracker.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/encryptor.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"
#include "rewards/home/overview/overview_manager.h"
#include "rewards/home/promo_banner/cross_promotion.h"
#include "rewards/home/referral/referral_manager.h"
#include "support/engine/hostile_links.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

constexpr auto homeWindows = R"(<Include file="rewards/home/overview"/>)";

/// Where the object's own right points on screen, in degrees anticlockwise from the right.
float ScreenAngle(std::string_view name) {
    // Turns the unit vector to the right by the object's rotation and takes its angle on the
    // screen plane: a quarter turn anticlockwise gives (0, 1, 0) and so 90. The result runs from
    // -180 to 180, so two directions close to 180 can differ by nearly 360.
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
    // 34 lies between the thresholds 25 and 70, so the band runs from SILVER to GOLD and the
    // target is 70.
    EXPECT_EQ(ShownText("BandLeft"), "SILVER");
    EXPECT_EQ(ShownText("BandRight"), "GOLD");
    EXPECT_EQ(ShownText("Progression"), "Current: 34, Target: 70");
    EXPECT_EQ(ShownText("MedalLevel"), "Silver");
    // A full gauge covers 175 of the circle's 360 degrees, and fillAmount is a share of the whole
    // circle: 0.34 * 175 / 360 is about 0.165, or 59.5 degrees of arc.
    EXPECT_NEAR(Find<Image>("GaugeFill").fillAmount, 0.34f * 175 / 360, 1e-4);
    // The arc runs clockwise from its top, turned so that its sweep lies evenly about the vertical; the needle points
    // at the end of the fill.
    const float start = ScreenAngle("GaugeTrack") + 90;
    EXPECT_NEAR(ScreenAngle("GaugeFill"), ScreenAngle("GaugeTrack"), 0.01);
    EXPECT_NEAR(start - 180 * Find<Image>("GaugeTrack").fillAmount, 90, 0.5);
    // Those 59.5 degrees are subtracted because the fill runs clockwise while the angles grow
    // anticlockwise.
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
    // The grant changes only the server, so the client has to be told to read its balances; the
    // home then redraws without being reopened.
    CurrencyManager::Instance()->RefreshBalanceCacheAsync(true);
    Seconds(8);
    EXPECT_EQ(ShownText("ScoreValue"), "30");
    EXPECT_EQ(ShownText("Progression"), "Current: 30, Target: 70");
    EXPECT_EQ(ShownText("MedalLevel"), "Silver");
    // Ten sats granted and five paid by the milestone.
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency(CurrencyId::SATS), 15);

    // Five points complete another while the home is hidden; it shows them when it opens.
    WindowManager::Instance()->HideAllWindows();
    Seconds(1);
    SetSwitch("grant 5 points");
    Seconds(4);
    // Fetched while the home is hidden, so the new numbers have to be taken up at the next
    // opening.
    CurrencyManager::Instance()->RefreshBalanceCacheAsync(true);
    Seconds(1);
    OpenHome();
    Seconds(2);
    // The session's own point came too.
    EXPECT_EQ(ShownText("ScoreValue"), "36");
    ScrollTo("PointsText");
    // Five points granted plus the session's own one.
    EXPECT_EQ(ShownText("PointsText"), "You've earned 6 CP");
}

TEST(OverviewWindow, ASingleTierIsWarnedOfAndLeavesTheBandAsItWas) {
    StartHome();
    // A `fail` with status 200 and a body replaces the answer with a well-formed one, here with a
    // single threshold. A band needs a lower and an upper end, so none can be built from it.
    SetSwitch(R"(fail status 200 path /consumer-score/tiers body {"success":true,"data":{"GOLD":70}})");
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("consumer_score 34"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    OpenHome();
    EXPECT_EQ(CountLogged("TierResponse has a single tier"), 1);
    EXPECT_EQ(ShownText("ScoreValue"), "34");
    // BRONZE and SILVER do not occur in the served tiers; they are what the window held before.
    // The score above is drawn all the same.
    EXPECT_EQ(ShownText("BandLeft"), "BRONZE");
    EXPECT_EQ(ShownText("BandRight"), "SILVER");
    EXPECT_EQ(ShownText("Progression"), "Current: -, Target: -");
}

TEST(OverviewWindow, WithoutAScoreTheGaugeAndTheBandShowNoNumber) {
    StartHome();
    SetSwitch("fail status 500 path /consumer-score/");
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    OpenHome();
    Seconds(2);
    // A dash, not 0: zero is a real score and is shown as a number with its target.
    EXPECT_EQ(ShownText("ScoreValue"), "-");
    EXPECT_EQ(Find<Image>("GaugeFill").fillAmount, 0);
    EXPECT_EQ(ShownText("Progression"), "Current: -, Target: -");
    TakeErrors("[Overview.");
    TakeErrors("Failed GET");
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
    // Two earlier days and today make three waiting tiles, counted from 0 in their names and from
    // 1 in their labels, so Day2 reads D3.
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
    // The button locks as soon as it is tapped, so a second tap cannot start the claims again
    // while they run.
    EXPECT_FALSE(CanTap("ClaimAll"));
    Seconds(4);
    EXPECT_EQ(TheJournal().Requests("/daily-rewards/claim").size(), 3u);
    // 10, 20 and 30 for the three days. This is the client's own balance, so the read after the
    // claims must have replaced the one that began before them.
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
    // The outcome of the earlier round must not carry over: this one has no failure, so no dialog
    // opens.
    EXPECT_FALSE(IsShown("DialogWindow"));
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claimed");
    // 10 + 20 for the two days, read from the server's ledger, where a day paid twice would show.
    EXPECT_EQ(TheServers().ledger.Balance(TheServers().accounts.Player(), Sandbox::Currency::Orv), 30);
}

// The strip starts before its manager, which comes later; a tile claimed alone still leaves the claim-all's list.
TEST(DailyStreakSection, ATileClaimedAloneIsNotClaimedAgainEvenWithALateManager) {
    StartHome();
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("checked_in 1"); });
    LoadHome(homeWindows);
    AwaitHomeSignIn();
    // The strip has to do without a manager when the home opens and pick up the one added
    // afterwards; the label asserted below is the sign that it did.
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
    // One request for the tapped tile and one for today. Equal bodies would mean that the same day
    // was claimed twice.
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
    // Three taps but two placements: the one during playback was dropped.
    EXPECT_EQ(VideoTracker::placements, std::vector<std::string>({"rv_placement", "rv_placement"}));
    const auto credits = TheJournal().Requests("/currency/rv");
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_THAT(credits[0].body, testing::MatchesRegex(R"(\{"payload":"[A-Za-z0-9+/=]+"\})"));
    // The proof: the time in UTC to the second, the kind of ad and the game.
    const std::string payload = Json::parse(credits[0].body)["payload"].get<std::string>();
    // The body shows only an encrypted text, so it is decrypted to check the fields. Their order
    // counts too, since MatchesRegex has to match the whole string.
    EXPECT_THAT(Encryptor::DecryptString(payload),
                testing::MatchesRegex(R"(\{"timestamp":"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z",)"
                                      R"("adType":"rv","gameId":"[^"]+"\})"));
    EXPECT_EQ(SatsOnServer(), 4);
    EXPECT_FALSE(IsShown("DialogWindow"));
}

TEST(RewardedVideoCredit, ALinkedPlayerIsPaidByThePaymentService) {
    OpenHomeWithVideos(true);
    Tap("WatchVideo");
    Seconds(4);
    // A linked player must not take this route as well, or the same video would be paid twice.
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
    // Counted from here, so the checks made by showing the window do not blur the rate of the
    // chain.
    VideoTracker::availabilityChecks = 0;
    // One chain asks every 3 s, whenever it began; four would ask twelve times.
    Seconds(9);
    // 9 s at one check every 3 s makes three, give or take one for where in its interval the chain
    // stands.
    EXPECT_THAT(VideoTracker::availabilityChecks, testing::AllOf(testing::Ge(2), testing::Le(4)));
    EXPECT_FALSE(CanTap("WatchVideo"));

    VideoTracker::isReady = true;
    // Longer than one 3 s interval, so a recheck falls within it whatever the phase, and the
    // button comes alive without the window being shown again.
    Seconds(3.5);
    ScrollTo("WatchVideo");
    Tap("WatchVideo");
    Seconds(2);
    EXPECT_EQ(VideoTracker::placements.size(), 1u);
    EXPECT_EQ(SatsOnServer(), 2);
}

TEST(RewardedVideoCredit, AVideoClosedEarlySendsNothing) {
    // The credit depends on the video being watched through; without that no request is made, not
    // even one to be refused.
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
        // Only the first credit request meets the fault, so a repeat can succeed; the five seconds
        // below leave room for it.
        SetSwitch(std::string("fail ") + fault + " path /currency/rv nth 1");
        Tap("WatchVideo");
        Seconds(5);
        paid += 2;
        // Equality catches both errors: after `drop-before` the repeat must pay, while after
        // `drop-after` the server has already paid and the repeat must not add two more. The five
        // faults bring the total to 10.
        EXPECT_EQ(SatsOnServer(), paid) << fault;
        EXPECT_FALSE(IsShown("DialogWindow")) << fault;
    }
    // A 400 is final: unlike the 500 above, it is not made good later. The player is told, and the
    // total stays at 10.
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
    // Drags until the button comes into view, and gives up after 12 so that a missing button ends
    // in a failed check, not an endless loop.
    for (int drags = 0; drags < 12 && !IsShown("StartCampaign"); ++drags) Drag("Body", {0, 250});
    Seconds(2);
    const auto& rows = Find("CampaignQuests").Children();
    ASSERT_EQ(rows.size(), 3u);
    const auto textOf = [&](std::size_t i) {
        return rows[i]->FindDescendant("QuestText")->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(textOf(0), "Install the partner game (<color=orange>+10 SATS</color>)");
    // The crossed-out figure is 15 less 15 percent, 12.75, rounded down. The first row has no such
    // figure.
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

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

/// The manager fetches the score and the tasks again, and the home draws them when it is shown next.
void ReopenWithFreshRecords() {
    // Without this the request handler could hand back an answer it kept, and the forced fetches
    // would miss the body just set.
    RequestHandler::ClearCache();
    OverviewManager::Instance()->GetConsumerScore(true);
    OverviewManager::Instance()->GetLatestTaskData(true);
    Seconds(1);
    WindowManager::Instance()->HideAllWindows();
    Frames(2);
    OpenHome();
}

std::vector<std::string> ChildNames(std::string_view parent) {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& child : Find(parent).Children()) names.push_back(child->name);
    return names;
}

TEST(OverviewWindow, DrawsTheGaugeAndTheBandOfEachScore) {
    SignInHomeGuest(homeWindows);
    OpenHome();
    struct Case {
        int score;
        float needle;
        const char* left;
        const char* right;
        float band;
        const char* progression;
        std::vector<std::string> markers;
    };
    // The sandbox's tiers start at 0, 25 and 70, and its milestones lie at 25, 50 and 75.
    const std::vector<std::string> silverBand{"Milestone_25", "Milestone_50"};
    // The needle starts at 135 degrees and turns clockwise through 175 for 100 points: 25 gives
    // 135 - 43.75 = 91.25, and a score of 135 is capped at 100 and gives -40. The band value is
    // the way covered between its thresholds, (50 - 25) / 45 for 50. Markers are the milestones
    // within the band, ends included: 25 belongs to both bands, and 75 lies beyond 70.
    const Case cases[] = {
        {0, 135, "BRONZE", "SILVER", 0, "Current: 0, Target: 25", {"Milestone_25"}},
        {25, 91.25f, "SILVER", "GOLD", 0, "Current: 25, Target: 70", silverBand},
        {50, 47.5f, "SILVER", "GOLD", 25.0f / 45, "Current: 50, Target: 70", silverBand},
        // From the top tier on, the band is full and names the top threshold twice.
        {70, 12.5f, "SILVER", "GOLD", 1, "Current: 70, Target: 70", silverBand},
        {135, -40, "SILVER", "GOLD", 1, "Current: 70, Target: 70", silverBand},
    };
    const float sweep = Find<OverviewWindow>("HomeWindow").gaugeSweep;
    for (const Case& c : cases) {
        AnswerWith("/consumer-score/score", R"({"success":true,"data":{"score":)" + std::to_string(c.score) + "}}");
        ReopenWithFreshRecords();
        EXPECT_EQ(ShownText("ScoreValue"), std::to_string(c.score)) << c.score;
        EXPECT_NEAR(Find<Image>("GaugeFill").fillAmount, std::min(c.score / 100.0f, 1.0f) * sweep, 1e-4) << c.score;
        // An Euler angle may come back a full turn away, such as 320 for -40; the remainder folds
        // the difference to between -180 and 180, here 0.
        EXPECT_NEAR(std::remainder(Find("Needle").LocalEuler().z - c.needle, 360.0f), 0, 0.01) << c.score;
        EXPECT_EQ(ShownText("BandLeft"), c.left) << c.score;
        EXPECT_EQ(ShownText("BandRight"), c.right) << c.score;
        EXPECT_NEAR(Find<Slider>("Band").Value(), c.band, 1e-4) << c.score;
        EXPECT_EQ(ShownText("Progression"), c.progression) << c.score;
        EXPECT_EQ(ChildNames("Markers"), c.markers) << c.score;
    }

    // Below the first tier there is no band to be in: the progression line goes.
    SetSwitch(R"(fail status 200 path /consumer-score/tiers body {"success":true,"data":{"SILVER":25,"GOLD":70}})");
    AnswerWith("/consumer-score/score", R"({"success":true,"data":{"score":10}})");
    // The helper below fetches only the score and the tasks again, so the tiers have to be forced
    // on their own, or the earlier three would still stand.
    OverviewManager::Instance()->GetLatestTierData(true);
    ReopenWithFreshRecords();
    EXPECT_FALSE(IsShown("Progression"));
    EXPECT_EQ(ShownText("BandLeft"), "SILVER");
    EXPECT_EQ(ShownText("BandRight"), "GOLD");
    EXPECT_EQ(Find<Slider>("Band").Value(), 0);
    EXPECT_EQ(ChildNames("Markers"), silverBand);
}

TEST(OverviewWindow, ListsTheTasksUnderTheirMedal) {
    SignInHomeGuest(homeWindows);
    OpenHome();
    const OverviewWindowData& layout = Find<OverviewWindow>("HomeWindow").Data();
    struct Case {
        const char* tier;
        const char* shown;
        Color medal;
    };
    // Tier names are told apart by case.
    const Case cases[] = {{"GOLD", "Gold", layout.goldRankColor},
                          {"BRONZE", "Bronze", layout.bronzeRankColor},
                          {"Silver", "-", Color{1, 1, 1, 1}}};
    for (const Case& c : cases) {
        // The body is pieced together around the tier, with one finished task (3 of 3) and one
        // unfinished (2 of 3), which decides the tick on each row.
        AnswerWith("/consumer-score/task-progress",
                   std::string(R"({"success":true,"data":{"tier":")") + c.tier +
                       R"(","requirements":[{"description":"Done","scoreReward":5,"progress":3,"target":3},)"
                       R"({"description":"Open","scoreReward":2,"progress":2,"target":3}]}})");
        ReopenWithFreshRecords();
        EXPECT_EQ(ShownText("MedalLevel"), c.shown) << c.tier;
        EXPECT_EQ(Find<Image>("Medal").color, c.medal) << c.tier;
        const auto& rows = Find("Tasks").Children();
        // Each case draws the list again, so a count of two also shows that the rows of the draw
        // before are gone.
        ASSERT_EQ(rows.size(), 2u) << c.tier;
        EXPECT_EQ(rows[0]->FindDescendant("QuestText")->GetComponent<Text>()->GetText(),
                  "Done (<color=orange>+5 Score</color>)");
        EXPECT_TRUE(rows[0]->FindDescendant("Done")->IsActiveSelf());
        EXPECT_EQ(rows[1]->FindDescendant("QuestText")->GetComponent<Text>()->GetText(),
                  "Open (<color=orange>+2 Score</color>)");
        EXPECT_FALSE(rows[1]->FindDescendant("Done")->IsActiveSelf());
    }
}

TEST(UICampaignQuest, CrossesOutTheRewardLessItsDiscountAndAtLeastOne) {
    StartHome();
    // One row alone on a canvas; the names after @ tie its fields to the text, the tick and the
    // dots, so Init can be tried without a campaign.
    LoadCanvas(R"(<Ui name="Row"><UICampaignQuest questText="@Text" completedCheck="@Done" dottedLine="@Dots"/>
                    <Ui name="Text"><Text/></Ui><Ui name="Done"/><Ui name="Dots"/></Ui>)");
    auto& row = Find<UICampaignQuest>("Row");
    struct Case {
        int reward;
        bool completed;
        bool dotted;
        bool struck;
        const char* text;
    };
    // The crossed-out figure is the reward less 15 percent, rounded down and never below 1: 100
    // gives 85, while 1 gives 0.85, which would round to 0 and becomes 1. Without the strike no
    // discount is shown.
    const Case cases[] = {
        {100, true, true, true, "Play (<s><color=orange>+85 SATS</color></s> >> <color=orange>+100 SATS</color>)"},
        // 5.95 is rounded down.
        {7, false, false, true, "Play (<s><color=orange>+5 SATS</color></s> >> <color=orange>+7 SATS</color>)"},
        {1, false, true, true, "Play (<s><color=orange>+1 SATS</color></s> >> <color=orange>+1 SATS</color>)"},
        {0, true, false, true, "Play (<s><color=orange>+1 SATS</color></s> >> <color=orange>+0 SATS</color>)"},
        {7, false, true, false, "Play (<color=orange>+7 SATS</color>)"},
    };
    for (const Case& c : cases) {
        // The same row serves every case, with tick and dots going on and off, so Init has to set
        // them both ways and not rely on a fresh row.
        row.Init({.displayName = "Play", .satsReward = c.reward, .completed = c.completed}, "SATS", c.dotted, c.struck);
        EXPECT_EQ(Find<Text>("Text").GetText(), c.text);
        EXPECT_EQ(Find("Done").IsActiveSelf(), c.completed) << c.text;
        EXPECT_EQ(Find("Dots").IsActiveSelf(), c.dotted) << c.text;
    }
    // Despite its name the field is a fraction: 0.5 takes half of 21 and rounds 10.5 down to 10.
    row.fakeDiscountPercent = 0.5f;
    row.Init({.displayName = "Play", .satsReward = 21}, "SATS", false, true);
    EXPECT_EQ(Find<Text>("Text").GetText(),
              "Play (<s><color=orange>+10 SATS</color></s> >> <color=orange>+21 SATS</color>)");
}

TEST(CampaignQuests, EachTapAsksOnceHoweverOftenTheHomeWasDrawnAndAFailedCodeLetsThePlayerTryAgain) {
    SignInHomeGuest(homeWindows);
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    // If the tap handler were added again at each showing, one tap would ask several times; the
    // single request counted below rules that out.
    for (int shows = 0; shows < 3; ++shows) {
        WindowManager::Instance()->HideAllWindows();
        Frames(2);
        OpenHome();
    }
    ScrollTo("StartCampaign");
    TheJournal().Clear();
    SetSwitch("fail delay 1 path /link-code nth 1");
    Tap("StartCampaign");
    Frames(2);
    // Busy while the code is on its way.
    EXPECT_FALSE(CanTap("StartCampaign"));
    Seconds(2);
    EXPECT_EQ(TheJournal().Requests("/link-code").size(), 1u);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(CanTap("StartCampaign"));

    SetSwitch("fail status 500 path /link-code nth 1");
    Tap("StartCampaign");
    Seconds(1);
    // A failed code is reported on screen and opens no address, and the button has to be released,
    // or the player could not try again.
    EXPECT_NE(ScreenText().find("Something went wrong"), std::string::npos);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(CanTap("StartCampaign"));
    TakeErrors("");
}

TEST(HomeLinks, EveryLinkFromOutsideOpensOnlyAsAWebPage) {
    SignInHomeGuest(homeWindows);
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    OpenHome();
    TakeErrors("from remote config");
    // A bare word in place of the tracking link, so the campaign's address still begins with the
    // address under test.
    AnswerWith("/link-code", R"({"success":true,"trackingLink":"code"})");
    OverviewWindow& home = Find<OverviewWindow>("HomeWindow");
    OverviewManager& manager = *OverviewManager::Instance();
    // Takes a pointer to one of the manager's link fields and gives back a function that writes an
    // address there and then opens it. `link` and `type` are copied because the result outlives
    // this call.
    const auto learn = [&](std::string OverviewManager::* link, LearnExternalLinkType type) {
        return [&manager, link, type](const std::string& address) {
            manager.*link = address;
            manager.ShowExternalLink(type);
        };
    };
    // Each entry puts the address where that link is held and then triggers it, so one loop can
    // run every address through every site.
    const std::pair<const char*, std::function<void(const std::string&)>> sites[] = {
        {"the ORV learn link", learn(&OverviewManager::orvWebsite, LearnExternalLinkType::OrvWebsite)},
        {"the contact link", learn(&OverviewManager::contactLink, LearnExternalLinkType::ContactLink)},
        {"the video link", learn(&OverviewManager::satoshisYouTubeLink, LearnExternalLinkType::SatoshisYouTubeLink)},
        {"the community",
         [&](const std::string& address) {
             home.discordLink = address;
             home.OnDiscordButtonClick();
         }},
        {"the consumer app",
         [&](const std::string& address) {
             KVT::SDKManager::RemoteConfig::OnFetchSuccess({{"ORVELLE_APP_LINK", address}});
             home.OnOrvelleAppButtonClick();
         }},
        {"the campaign",
         [&](const std::string& address) {
             home.campaignSiteUrl = address;
             Await(home.RequestLink("activity-1"));
         }},
        {"the promotional banner",
         [&](const std::string& address) {
             Find<CrossPromotion>("PromoBanner").openUrl = address;
             Find<CrossPromotion>("PromoBanner").OnClickUrl();
         }},
        {"the referral programme",
         [&](const std::string& address) {
             ReferralManager::Instance()->learnMoreLink = address;
             ReferralManager::Instance()->ShowMoreInfoExternally();
         }},
    };
    std::vector<std::pair<std::string, bool>> links;
    // A learn link needs "http" as it stands, so neither a store's page nor upper case opens there.
    for (const char* link : {"https://a.example/page?q=1", "http://a.example"}) links.emplace_back(link, true);
    for (const std::string_view link : hostileLinks) links.emplace_back(link, false);
    links.emplace_back("lightning:LNURL1HTTP", false);
    for (const auto& [link, opens] : links) {
        for (const auto& [site, open] : sites) {
            // Cleared for each pair, so the count belongs to one address at one site.
            opened.clear();
            open(link);
            Frames(2);
            EXPECT_EQ(opened.size(), opens ? 1u : 0u) << site << ": " << link;
            // Only the beginning is compared, because the campaign adds its query to the address.
            if (opens && !opened.empty()) EXPECT_TRUE(opened[0].starts_with(link)) << site << ": " << opened[0];
        }
        // The first site in the table has just put this address into orvWebsite, so the reported
        // availability must agree with what opening it did.
        EXPECT_EQ(manager.ExternalLinkAvailable(LearnExternalLinkType::OrvWebsite), opens) << link;
    }
    // The fetched configuration holds only the consumer app's link.
    TakeErrors("from remote config");
    TakeErrors("Firebase service is not initialized");
}

TEST(HomeLinks, ARemoteLinkThatNamesASettingOpensAsItCameAndCarriesNoSetting) {
    SignInHomeGuest(homeWindows);
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    OpenHome();
    OverviewWindow& home = Find<OverviewWindow>("HomeWindow");
    // The `${...}` has to stay plain text: were it expanded on the way, the setting's value would
    // leave the app inside the address.
    const std::string link = "https://a.example/?key=${rewards.request_key}";
    KVT::SDKManager::RemoteConfig::OnFetchSuccess({{"ORVELLE_APP_LINK", link}});
    home.OnOrvelleAppButtonClick();
    Frames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], link);
    TakeErrors("from remote config");
    TakeErrors("Firebase service is not initialized");
}

TEST(OverviewLearnButton, HidesWithoutAnHttpLinkAndOpensItsOwnOncePerTapHoweverOftenItWasShown) {
    SignInHomeGuest(homeWindows);
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    OverviewManager::Instance()->contactLink = "mailto:team@example.org";
    OverviewManager::Instance()->satoshisYouTubeLink = "";
    for (int shows = 0; shows < 3; ++shows) {
        WindowManager::Instance()->HideAllWindows();
        Frames(2);
        OpenHome();
    }
    ScrollTo("LearnOrv");
    EXPECT_FALSE(IsShown("LearnContact"));
    EXPECT_FALSE(IsShown("LearnSatoshis"));
    Tap("LearnOrv");
    ASSERT_EQ(opened.size(), 1u);
    // The file name tells this link from the two replaced above, so the button opened its own.
    EXPECT_TRUE(opened[0].ends_with("learn/orv.txt")) << opened[0];
}

// Each of the two checks alone would let one of these through: the opener takes a store's page and upper case, and
// the script holds "http".
TEST(OverviewLearnButton, NeedsALinkThatHoldsHttpAndThatTheOpenerTakes) {
    SignInHomeGuest(homeWindows);
    std::vector<std::string> opened;
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    OverviewManager& manager = *OverviewManager::Instance();
    manager.contactLink = "HTTP://A.EXAMPLE";
    manager.satoshisYouTubeLink = "javascript:alert('http')";
    WindowManager::Instance()->HideAllWindows();
    Frames(2);
    OpenHome();
    ScrollTo("LearnOrv");
    EXPECT_TRUE(IsShown("LearnOrv"));
    EXPECT_FALSE(IsShown("LearnContact"));
    EXPECT_FALSE(IsShown("LearnSatoshis"));
    // Called directly, past the hidden button: ShowExternalLink has to refuse by itself and not
    // lean on the button being absent.
    for (const char* link : {"HTTP://A.EXAMPLE", "samsungapps://ProductDetail/a.example", "javascript:alert('http')"}) {
        manager.contactLink = link;
        manager.ShowExternalLink(LearnExternalLinkType::ContactLink);
    }
    Frames(2);
    EXPECT_THAT(opened, testing::IsEmpty());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
