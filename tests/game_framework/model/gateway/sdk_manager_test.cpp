/*
 * Runs the gateway for ads, analytics and remote configuration against simulated services, and the
 * privacy policy viewer against a recording address handler. Switches set what the services will
 * answer, StartAds and Manager::Initialize bring the gateway up, and the tests then let simulated
 * time pass and read answers, saved counters and the journal of service calls. An interstitial has
 * to get past several conditions (play time, spacing, frequency, remote switches, blocking, review
 * mode), so each test about one of them first gets the others out of the way.
 */
#include "game_framework/model/gateway/sdk_manager.h"

#include <functional>

#include "base/clock.h"
#include "engine/storage/preferences.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "game_framework/model/gateway/privacy_policy_viewer.h"
#include "support/ads/ads_run.h"
#include "support/engine/hostile_links.h"
#include "support/framework/services_run.h"
#include "support/game_framework/model/model_scene.h"

namespace sw::KVT {
namespace {

using namespace test;
using testing::ElementsAre;
using Ads = SDKManager::Ads;
using Manager = SDKManager::Manager;
using Remote = SDKManager::RemoteConfig;

// Compares the whole details text with the name, so an event logged with parameters, whose details
// go on after the name, is not counted.
int CountEvents(std::string_view name) {
    return static_cast<int>(
        std::ranges::count(TheJournal().Calls("analytics", "logEvent"), name, &Sandbox::CallEntry::details));
}

/// With the time to the first interstitial behind it.
void StartGateway(std::initializer_list<std::string> switches = {}) {
    // The switches come before the services start, so that the first remote configuration already
    // carries them.
    for (const std::string& line : switches) SetSwitch(line);
    StartAds();
    // The first interstitial becomes available at 40 seconds of play, as
    // FromAFreshInstallToReviewMode shows; 100 is well past that.
    Preferences::SetInt("TIME_IN_GAME", 100);
    Await(Manager::Initialize());
    Frames(2);
}

TEST(Gateway, AnswersNoWithoutServices) {
    StartEngine();
    std::vector<bool> answers;
    Ads::ShowInterstitial("I", [&](bool shown) { answers.push_back(shown); });
    Ads::ShowRewardedVideo("RV", [&](bool rewarded) { answers.push_back(rewarded); });
    Ads::showBanner();
    Ads::hideBanner();
    SDKManager::Analytics::LogEvent("early");
    Seconds(2);

    // Both callbacks are answered even though nothing can be shown, so a caller that waits for the
    // answer goes on.
    EXPECT_THAT(answers, ElementsAre(false, false));
    EXPECT_EQ(Manager::TimeInGame(), 0);
    EXPECT_EQ(TakeErrors("Firebase service is not initialized"), 1);
}

TEST(Gateway, FromAFreshInstallToReviewMode) {
    // The first launch has no saved state and a failing configuration download. The second one
    // finds the play time and the first-load mark that this one left.
    Launch([] {
        SetSwitch("remote_config fail");
        EXPECT_FALSE(Ads::IsRewardedVideoAvailable("RV"));
        StartAds();
        EXPECT_TRUE(RunUntil([] { return Mediation().IsBannerUp(); }, 2));
        // The first fetch has ended, with false as its result. The banner is up regardless, so ads
        // do not wait for the configuration.
        EXPECT_FALSE(Remote::isReady || Remote::remoteConfigFetched.GetTask().Result());
        EXPECT_GT(TakeErrors("from remote config"), 0);
        TakeErrors("OnFetchFailed");
        TakeErrors("Downloading Firebase Remote Config failed");

        int fetched = 0;
        const Subscription heard = Remote::onRemoteConfigFetched.Subscribe([&] { ++fetched; });
        SetSwitch("remote_config fresh");
        // The failed download is repeated by itself: not yet after 9 seconds, but done by 10.5.
        Seconds(9);
        EXPECT_FALSE(Remote::isReady);
        Seconds(1.5);
        EXPECT_TRUE(Remote::isReady && Remote::remoteConfigFetched.GetTask().Result());
        EXPECT_TRUE(Remote::FirstLoad() && !Remote::CachedConfigs().empty());
        EXPECT_EQ(CountEvents("First_Load"), 1);
        EXPECT_EQ(fetched, 1);
        // The handler refers to the local counter, so it has to go before the counter does.
        Remote::onRemoteConfigFetched.Unsubscribe(heard);

        // Both sides of the limit: refused at 39 seconds of play, allowed at 40.
        ASSERT_TRUE(RunUntil([] { return Manager::TimeInGame() == 39; }, 40));
        EXPECT_FALSE(Ads::IsInterstitialAvailable("I"));
        ASSERT_TRUE(RunUntil([] { return Manager::TimeInGame() == 40; }));
        bool wasShown = false;
        Ads::ShowInterstitial("I_CLAIM", [&](bool shown) { wasShown = shown; });
        WatchAd();
        WaitForAds();
        EXPECT_TRUE(wasShown);
        EXPECT_THAT(TheJournal().CallLines("mediation", "show"), ElementsAre(testing::EndsWith("I_CLAIM")));
        EXPECT_FALSE(Ads::IsInterstitialAvailable("I"));

        // The count starts at 2 because the interstitial above was the first ad. Skipped videos
        // count as well. The comparison yields 0 up to the fourth ad and 1 from the fifth on, so
        // the event must not repeat at the sixth.
        for (int watched = 2; watched <= 6; ++watched) {
            Ads::ShowRewardedVideo("RV");
            SkipAd();
            WaitForAds();
            EXPECT_EQ(CountEvents("Ads_Watched_5"), watched >= 5);
        }
        EXPECT_EQ(CountEvents("Ads_Watched_6"), 0);
    });
    Launch([] {
        StartSandbox();
        // Review mode applies when the remote version equals that of the running app, and then it
        // turns off interstitials, videos and the banner.
        SetSwitch("remote REVIEW_MODE " + AppInfo::Version());
        StartAds();
        Await(Manager::Initialize());
        Frames(10);
        // Play time continued from the last launch, so the refusal below cannot come from the wait
        // for the first interstitial.
        EXPECT_GT(Manager::TimeInGame(), 40);
        EXPECT_FALSE(Ads::IsInterstitialAvailable("I"));
        EXPECT_FALSE(Ads::IsRewardedVideoAvailable("RV"));
        EXPECT_FALSE(Mediation().IsBannerUp());
        EXPECT_EQ(CountEvents("First_Load"), 0);
    });
}

TEST(Gateway, GoesOnAfterAMalformedReviewVersion) {
    StartGateway({"remote REVIEW_MODE soon"});
    // A value that is no version is reported once and then treated as no review mode, which leaves
    // the ads on.
    EXPECT_EQ(TakeErrors("REVIEW_MODE"), 1);
    EXPECT_TRUE(Mediation().IsBannerUp());
    EXPECT_TRUE(Ads::IsInterstitialAvailable("I"));
}

TEST(Gateway, FrequencyGatePassesEveryNthRequestAndBlockingSparesVideos) {
    StartGateway({"remote AD_FREQUENCY_INTERVAL 3", "remote REVIEW_MODE 99.0"});
    std::vector<bool> answers;
    // Asking is itself a request that the gate counts, so the same question gives different
    // answers: with an interval of 3, the third one passes.
    for (int i = 0; i < 3; ++i) answers.push_back(Ads::IsInterstitialAvailable("I"));
    EXPECT_THAT(answers, ElementsAre(false, false, true));

    // A shown interstitial starts the count again.
    Ads::ShowInterstitial("I");
    WatchAd();
    WaitForAds();
    // Gets past the 30 seconds of spacing, so that the refusals below come from the frequency gate
    // alone.
    Seconds(31);
    answers.clear();
    for (int i = 0; i < 3; ++i) answers.push_back(Ads::IsInterstitialAvailable("I"));
    EXPECT_THAT(answers, ElementsAre(false, false, true));

    Ads::SetAdsBlocked(true);
    EXPECT_FALSE(Ads::IsInterstitialAvailable("I"));
    EXPECT_FALSE(Ads::isBannerAvailable());
    EXPECT_TRUE(Ads::IsRewardedVideoAvailable("RV"));
}

TEST(Gateway, TheRemoteSwitchesTurnInterstitialsAndTheBannerOff) {
    StartGateway({"remote INTERSTITIAL_ACTIVE false", "remote BANNER_ACTIVE false"});
    EXPECT_FALSE(Mediation().IsBannerUp());
    EXPECT_FALSE(Ads::IsInterstitialAvailable("I"));
    EXPECT_FALSE(Ads::isBannerAvailable());
    EXPECT_EQ(CountLogged("isBannerAvailable... not active"), 2);
    EXPECT_TRUE(Ads::IsRewardedVideoAvailable("RV"));

    SetSwitch("remote INTERSTITIAL_ACTIVE true");
    SetSwitch("remote BANNER_ACTIVE true");
    // New values reach the running gateway through the push, without a restart; the settling gives
    // them time to arrive.
    SetSwitch("remote_push");
    SettleServices();
    EXPECT_TRUE(Ads::IsInterstitialAvailable("I"));
    EXPECT_TRUE(Ads::isBannerAvailable());
}

// Any ad that was shown holds the next interstitial back for 30 seconds from its end, a video only while
// "RV_RESET_INT_QUEUE" holds.
TEST(Gateway, AnAdHoldsTheNextInterstitialForTheSpacing) {
    StartGateway();
    // Runs an ad to its end and measures how long the next interstitial is refused. It returns
    // only once one is available again, so each measurement starts with no spacing left over from
    // the one before.
    const auto secondsHeldAfter = [](std::function<void()> show) {
        show();
        // Taken before WaitForAds, so that the time spent there counts as part of the spacing.
        const double closed = Clock::RealTime();
        WaitForAds();
        std::vector<bool> answers;
        Ads::ShowInterstitial("I", [&](bool shown) { answers.push_back(shown); });
        EXPECT_THAT(answers, ElementsAre(false));
        EXPECT_TRUE(RunUntil([] { return Ads::IsInterstitialAvailable("I"); }, 40));
        return Clock::RealTime() - closed;
    };
    EXPECT_NEAR(secondsHeldAfter([] {
                    Ads::ShowInterstitial("I");
                    WatchAd();
                }),
                30, 1);
    EXPECT_NEAR(secondsHeldAfter([] {
                    Ads::ShowRewardedVideo("RV");
                    WatchAd();
                }),
                30, 1);
    EXPECT_NEAR(secondsHeldAfter([] {
                    Ads::ShowRewardedVideo("RV");
                    SkipAd();
                }),
                30, 1);
    // One interstitial, one finished video and one skipped video. The interstitials refused in
    // between add nothing.
    EXPECT_EQ(Ads::TotalAdsWatched(), 3);

    SetSwitch("remote RV_RESET_INT_QUEUE false");
    SetSwitch("remote_push");
    SettleServices();
    Ads::ShowRewardedVideo("RV");
    WatchAd();
    WaitForAds();
    // The helper had waited out the earlier spacing, so this video alone could hold the
    // interstitial back, and with the parameter off it does not.
    EXPECT_TRUE(Ads::IsInterstitialAvailable("I"));
}

TEST(Gateway, LogsTheMilestonesOfAdsWatched) {
    StartGateway();
    struct Case {
        int before;
        const char* logged;
    };
    // The milestone is judged after the counter has gone up: 4 becomes 5 and logs, 5 becomes 6 and
    // does not. Not every round number is one, since 400 becoming 401 and 300 becoming 301 are
    // silent.
    for (const Case& c : {Case{4, "Ads_Watched_5"}, Case{5, nullptr}, Case{249, "Ads_Watched_250"},
                          Case{299, "Ads_Watched_300"}, Case{300, nullptr}, Case{400, nullptr}}) {
        SCOPED_TRACE(c.before);
        const std::size_t eventsBefore = TheJournal().Calls("analytics", "logEvent").size();
        Preferences::SetInt("TOTAL_ADS_WATCHED", c.before);
        Ads::TrackAdsWatched();
        SettleServices();
        EXPECT_EQ(Ads::TotalAdsWatched(), c.before + 1);
        const auto events = TheJournal().Calls("analytics", "logEvent");
        // Stops here on a mismatch, so that back() below is not called on an empty list.
        ASSERT_EQ(events.size(), eventsBefore + (c.logged ? 1 : 0));
        if (c.logged) EXPECT_EQ(events.back().details, c.logged);
    }
}

TEST(Gateway, HandsTheEventsParametersOn) {
    StartGateway();
    SDKManager::Analytics::LogEvent("spin", Platform::ValueMap{{"prize", 5}});
    SDKManager::Analytics::LogEvent("tap");
    SettleServices();
    const auto events = TheJournal().Calls("analytics", "logEvent");
    // The size is unsigned, so with fewer than two events the subtraction below would wrap around.
    ASSERT_GE(events.size(), 2);
    EXPECT_THAT(events[events.size() - 2].details,
                testing::AllOf(testing::StartsWith("spin"), testing::HasSubstr("prize")));
    EXPECT_EQ(events.back().details, "tap");
}

TEST(Gateway, AFailedVideoAnswersOnceCountsNothingAndRestartsTheSpacing) {
    StartGateway({"ad_display fail"});
    std::vector<bool> answers;
    Ads::ShowRewardedVideo("RV", [&](bool rewarded) { answers.push_back(rewarded); });
    Seconds(2);
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(Ads::TotalAdsWatched(), 0);
    // Play time is already past the first wait, so this refusal comes from the spacing that the
    // failed video restarted.
    EXPECT_FALSE(Ads::IsInterstitialAvailable("I"));
}

TEST(Gateway, WaitsForALateBannerWithOneSubscription) {
    SetSwitch("ad_delay 3");
    StartAdServices();
    const std::size_t before = BannerAds().ready.Count();
    Await(Manager::Initialize());
    Ads::showBanner();
    Ads::showBanner();
    // The banner takes 3 seconds to load, and both requests come before that. They must share one
    // handler, or the banner would be shown once for each of them.
    EXPECT_EQ(BannerAds().ready.Count(), before + 1);
    EXPECT_TRUE(RunUntil([] { return Mediation().IsBannerUp(); }, 5));
}

TEST(Gateway, ReadsParametersByTypeAndFollowsUpdates) {
    StartGateway({"remote flag TRUE", "remote count -12", "remote share 0.25"});
    EXPECT_TRUE(Remote::GetParameter("flag", false));
    EXPECT_EQ(Remote::GetParameter("count", 0), -12);
    EXPECT_EQ(Remote::GetParameter("share", 1.0f), 0.25f);
    EXPECT_EQ(Remote::GetParameter("REVIEW_MODE", "default"), "");

    // The type of the default chooses how the text is read. -12 is no bool, 0.25 no integer and
    // TRUE no number, so each call returns its default and logs one parsing error. The defaults
    // differ from the stored values, which makes the fallback visible.
    EXPECT_TRUE(Remote::GetParameter("count", true));
    EXPECT_EQ(Remote::GetParameter("share", 7), 7);
    EXPECT_EQ(Remote::GetParameter("flag", 1.5f), 1.5f);
    EXPECT_EQ(Remote::GetParameter("absent", "default"), "default");
    EXPECT_EQ(TakeErrors("Failed to parse"), 3);
    EXPECT_EQ(TakeErrors("Failed to get absent from remote config"), 1);

    SetSwitch("remote count 5");
    SetSwitch("remote_push");
    SettleServices();
    EXPECT_EQ(Remote::GetParameter("count", 0), 5);
}

TEST(PrivacyPolicyViewer, OpensTheAddressesThatItHas) {
    LoadModelScene(R"(<Object name="Viewer">
      <PrivacyPolicyViewer panel="@Panel" privacyPolicyUrl="http://127.0.0.1/privacy"/><Object name="Panel"/>
    </Object>)");
    std::vector<std::string> opened;
    // Takes the place of opening a real page. emplace_back returns the stored string, so the
    // handler reports success for an address that is not empty.
    AddressOpener::SetHandler([&](const std::string& address) { return !opened.emplace_back(address).empty(); });
    Find<PrivacyPolicyViewer>("Viewer").OpenPrivacyPolicy();
    // The scene gives no address for the terms, so this logs an error and opens nothing.
    Find<PrivacyPolicyViewer>("Viewer").OpenTermsOfService();

    EXPECT_FALSE(Find("Panel").IsActiveSelf());
    EXPECT_THAT(opened, ElementsAre("http://127.0.0.1/privacy"));
    Find<PrivacyPolicyViewer>("Viewer").Show();
    EXPECT_TRUE(Find("Panel").IsActiveSelf());
    Find<PrivacyPolicyViewer>("Viewer").Hide();
    EXPECT_FALSE(Find("Panel").IsActiveSelf());
    EXPECT_EQ(TakeErrors("Was not able to get ToS URL"), 1);
}

TEST(PrivacyPolicyViewer, OpensItsAddressesOnlyAsWebOrStorePages) {
    LoadModelScene(R"(<Object name="Viewer"><PrivacyPolicyViewer panel="@Panel"/><Object name="Panel"/></Object>)");
    PrivacyPolicyViewer& viewer = Find<PrivacyPolicyViewer>("Viewer");
    const std::vector<std::string> opened = AddressesOpenedFor([&](std::string_view link) {
        // Both fields get the same link, so an accepted one is opened twice in a row; the expected
        // list below repeats each link for that reason.
        viewer.privacyPolicyUrl = viewer.termsOfServiceUrl = link;
        viewer.OpenPrivacyPolicy();
        viewer.OpenTermsOfService();
    });
    std::vector<std::string> pages;
    for (const std::string_view link : webAndStoreLinks) pages.insert(pages.end(), 2, std::string(link));
    EXPECT_EQ(opened, pages);
}

}  // namespace
}  // namespace sw::KVT
