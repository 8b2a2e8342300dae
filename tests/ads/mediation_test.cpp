/*
 * Runs the ad controllers and the mediation providers against the sandbox's mediation SDK and
 * checks SDK calls, consent flags, screen contents and show results. Switches decide about
 * consent, fill and display; some are set before the start and others in mid-run to change the
 * SDK's behaviour. The test then lets time pass, or taps as the player would, and reads the
 * journal or the collected results. Several tests depend on the SDK being initialised once,
 * whatever happens to the services or to the consent.
 */
#include <gmock/gmock.h>

#include "ads/applovin_max/almax_config.h"
#include "ads/applovin_max/almax_fullscreen_providers.h"
#include "ads/register_types.h"
#include "framework/privacy/consent.h"
#include "support/ads/ads_run.h"
#include "support/ads/scripted_provider.h"
#include "support/engine/ui.h"
#include "support/framework/services_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::Halvex::Advertisements {
namespace {

using namespace sw::test;
using namespace ::testing;

using Promo = ScriptedCrossPromo<IInterstitialAdResult, InterstitialAdResult>;

// Keeps the three kinds from loading by themselves, so the test decides which request comes first
// and when.
constexpr const char* withoutAutoPrepare = R"({"AdvertisementsConfigNode": {"adUnitConfigs": [
        {"adUnitResultType": "IInterstitialAdResult", "autoPrepare": false},
        {"adUnitResultType": "IRewardedAdResult", "autoPrepare": false},
        {"adUnitResultType": "IBannerAdResult", "autoPrepare": false}]}})";

class MediationTest : public Test {
protected:
    // Works for any ad kind through the common base, so one list can hold the results of all of
    // them.
    void Show(IAdUnitControllerBase& ads, std::string placement) {
        ads.ShowAny([this](AdResultPtr result) { results.push_back(result); }, std::move(placement));
    }
    // Throws if there is no such show or its result is not of the rewarded kind, which fails the
    // test instead of reading something wrong.
    bool WasRewarded(std::size_t show) const { return dynamic_cast<IRewardedAdResult&>(*results.at(show)).wasRewarded; }

    // A failed assertion leaves this helper, not the test that called it.
    static void ShowBanner() {
        ASSERT_TRUE(RunUntil([] { return BannerAds().IsReady(); }));
        BannerAds().Show();
        ASSERT_TRUE(RunUntil([] { return IsShown("AdBannerProduct"); }, 1));
    }
    static std::vector<std::string> Events() { return TheJournal().CallLines("analytics", "logEvent"); }

    std::vector<AdResultPtr> results;
};

TEST_F(MediationTest, StartsTheSdkOnceAfterTheUserIdAndTheConsentFlags) {
    // The second run finds the consent stored.
    for (int run = 0; run < 2; ++run) {
        Launch([] {
            StartAds();
            EXPECT_TRUE(RunUntil([] { return BannerAds().IsReady(); }, 1));

            std::vector<std::string> calls = TheJournal().CallLines("mediation");
            EXPECT_THAT(calls, Contains("mediation.initialize").Times(1));
            // Cuts the list off at the start call, so the check below accepts only calls made
            // before the SDK was started.
            calls.erase(std::ranges::find(calls, "mediation.initialize"), calls.end());
            EXPECT_THAT(calls, IsSupersetOf({"mediation.setUserId", "mediation.setHasUserConsent on",
                                             "mediation.setDoNotSell off", "mediation.setDataProcessingOptions",
                                             "mediation.setExtraParameter disable_all_logs=true"}));
            EXPECT_EQ(Mediation().sdkKey, "sandbox-mediation-key");
        });
    }
}

TEST_F(MediationTest, AFreshStartWithoutConsentTellsTheSdkSoAndStillLoadsAds) {
    // Set before the start, so the first flags the SDK hears are already the refusal.
    SetSwitch("consent deny");
    StartAds();
    EXPECT_TRUE(RunUntil([] { return BannerAds().IsReady(); }, 1));
    EXPECT_EQ(Mediation().hasUserConsent, false);
    EXPECT_EQ(Mediation().doNotSell, true);
    EXPECT_EQ(TheJournal().Calls("mediation", "initialize").size(), 1u);
}

TEST_F(MediationTest, ABannerThatIsPreparedWhileTheSdkStartsStillLoads) {
    StartAdServices(withoutAutoPrepare);
    Seconds(1);
    // No frame passes between the two requests, so the banner's meets an SDK that is still
    // starting and must not get lost.
    InterstitialAds().Prepare();
    BannerAds().Show();
    EXPECT_TRUE(RunUntil([] { return Mediation().IsBannerUp(); }, 1));
}

TEST_F(MediationTest, PassesOnAWithdrawalOfConsentAndStillLoadsAds) {
    StartAdServices(withoutAutoPrepare);
    Seconds(1);
    RewardedAds().Prepare();
    EXPECT_EQ(Mediation().hasUserConsent, true);

    SetSwitch("consent deny");
    // The switch answers the consent screen, so the task can be awaited; the flags are checked
    // once it has finished.
    Await(Core::GetService<IConsentService>()->OpenConsentManagementAsync());
    EXPECT_EQ(Mediation().hasUserConsent, false);
    EXPECT_EQ(Mediation().doNotSell, true);
    InterstitialAds().Prepare();
    WaitForAds();
    // The changed flags reach the running SDK without a second initialisation.
    EXPECT_EQ(TheJournal().Calls("mediation", "initialize").size(), 1u);
}

TEST_F(MediationTest, FollowsTheServicesThroughRestartsBeforeAndAfterItsStart) {
    RegisterTypes(TypeRegistry::Global());
    BeginServices();
    SettleServices();
    // This restart comes while the consent question is still open, so the new services have to
    // take it up again.
    RestartServices();
    AcceptConsent();
    WaitForAds();

    // The new provider finds the ad that the old one has loaded.
    RestartServices();
    Show(RewardedAds(), "RV_X");
    WatchAd();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(WasRewarded(0));

    // Not awaited, because the task cannot end before DenyConsent answers the screen.
    Core::GetService<IConsentService>()->OpenConsentManagementAsync();
    DenyConsent();
    EXPECT_EQ(Mediation().hasUserConsent, false);
    EXPECT_EQ(TheJournal().Calls("mediation", "initialize").size(), 1u);
}

TEST_F(MediationTest, AWatchedRewardedAdCoversTheBannerAndRewardsOnce) {
    StartAds();
    ShowBanner();
    std::vector<bool> covers;
    AdService().fullscreenAdShown.Subscribe([&](bool isUp) { covers.push_back(isUp); });
    // Drops the loads of the start, so the load check further down sees new ones alone.
    TheJournal().Clear();

    Show(RewardedAds(), "RV_X");
    WaitForFullscreenAd();
    EXPECT_FALSE(Mediation().IsBannerUp());
    // Refused at once while the first ad is up. Its result therefore comes first, and the watched
    // show ends up at index 1.
    Show(RewardedAds(), "RV_SECOND");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]->wasSuccess);
    Tap("AdActionButton");
    // The advertiser's page comes to the front, with the ad beneath it.
    EXPECT_THAT(TheJournal().CallLines("browser"), Contains(MatchesRegex("browser.open https://.*\\.example/")));
    EXPECT_FALSE(CanTap("AdCloseButton"));
    Tap("BrowserClose");
    WatchAd();

    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1]->wasSuccess && results[1]->wasClicked && WasRewarded(1));
    // Compares addresses, which works because a type has one descriptor.
    EXPECT_EQ(results[1]->providerType, &TypeOf<AlMaxRewardedProvider>());
    EXPECT_THAT(covers, ElementsAre(true, false));
    EXPECT_TRUE(Mediation().IsBannerUp());
    EXPECT_THAT(Events(), IsSupersetOf({"analytics.logEvent ad ad_type=rewarded ad_location=RV_X",
                                        "analytics.logEvent ad_video ad_location=RV_X"}));
    // The next load is delayed after a show: at 0.4 seconds nothing has been requested, and at
    // 0.65 the new ad is ready.
    Seconds(0.4);
    EXPECT_THAT(TheJournal().Calls("mediation", "load"), IsEmpty());
    Seconds(0.25);
    EXPECT_TRUE(RewardedAds().IsReady());

    Show(RewardedAds(), "RV_X");
    // Leaving early still counts as a successful show, but without the reward.
    SkipAd();
    Seconds(6);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[2]->wasSuccess);
    EXPECT_FALSE(WasRewarded(2));
}

TEST_F(MediationTest, CrossPromotionFillsInAndARetryFindsTheFillAgain) {
    SetSwitch("ads no-fill");
    TypeRegistry::Global().Add<Promo>();
    StartAdServices();
    ASSERT_TRUE(RunUntil([] { return InterstitialAds().IsReady(); }));
    Promo& promo = ProviderOf<Promo>(InterstitialAds());
    Show(InterstitialAds(), "I_REWARD_CLAIM");
    EXPECT_THAT(promo.shownPlacements, ElementsAre("I_REWARD_CLAIM"));
    EXPECT_EQ(promo.trackingParameters["af_sub3"], "internal-fill");
    // Set before the close, so the cross promotion cannot reload and the next show finds neither
    // source filled.
    promo.onPrepare = Answer::Fail;
    promo.Close();

    Show(InterstitialAds(), "I_EMPTY");
    Seconds(5);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1]->errorDescription, "No provider available");
    // Retries may go on in the background, but the failed show is reported to the analytics once.
    EXPECT_THAT(Events(), Contains("analytics.logEvent ad_fail ad_type=interstitial ad_location=I_EMPTY").Times(1));

    SetSwitch("ads fill");
    // Nothing asks for a load here; the controller's own retry has to find the new fill.
    WaitForAds();
    Show(InterstitialAds(), "I_FILLED");
    WaitForFullscreenAd();
    EXPECT_FALSE(CanTap("AdCloseButton"));
    WatchAd();
    EXPECT_TRUE(results.at(2)->wasSuccess);
}

TEST_F(MediationTest, AShowEndsOnceWhenTheSdkFailsFallsSilentOrHasNoAd) {
    TypeRegistry::Global().Add<Promo>();
    // An interval of -1 rules cross promotion out. Without that it would step in for the failing
    // mediation and the shows would succeed.
    StartAds(R"({"MovraSelectorConfigNode": {"interstitialConfiguration": {"cpAdInterval": -1}}})");
    ShowBanner();
    for (const std::string trouble : {"ad_display fail", "ad_display silent", "ads no-fill"}) {
        SetSwitch(trouble);
        // An ad loaded earlier would still be shown despite the missing fill, so it is used up
        // first, with the display working again.
        if (trouble == "ads no-fill") {
            SetSwitch("ad_display ok");
            Show(InterstitialAds(), "I");
            WatchAd();
        }
        results.clear();
        Show(InterstitialAds(), "I");
        // Covers the time-out of the silent display; the trouble must yield one result and give
        // the banner back.
        Seconds(12);
        ASSERT_EQ(results.size(), 1u) << trouble;
        EXPECT_THAT(results[0]->errorDescription, EndsWith("Provider was: AlMaxInterstitialProvider")) << trouble;
        EXPECT_TRUE(Mediation().IsBannerUp()) << trouble;
    }
}

TEST_F(MediationTest, TheBannerCyclesUntilItIsHiddenAndThenStaysHidden) {
    StartAds();
    int cycles = 0;
    int showings = 0;
    int clicks = 0;
    // Counted from before the banner is shown, so no cycle is missed.
    BannerAds().finished.Subscribe([&] { ++cycles; });
    BannerAds().showing.Subscribe([&] { ++showings; });
    BannerAds().clicked.Subscribe([&] { ++clicks; });
    ShowBanner();
    Tap("AdBannerActionButton");
    EXPECT_EQ(showings, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(BannerAds().CurrentProvider()->AnyCurrentResult()->wasClicked);
    // One cycle ends in the first 24 seconds and two more in the next 27, without another call to
    // Show.
    Seconds(24);
    EXPECT_EQ(cycles, 1);
    Seconds(27);
    EXPECT_EQ(cycles, 3);

    BannerAds().Hide();
    // RunUntil returns false only if the banner stays away for the whole of four reload periods.
    EXPECT_FALSE(RunUntil([] { return Mediation().IsBannerUp(); }, 4 * Sandbox::MediationStandIn::bannerReloadSeconds));
    EXPECT_EQ(cycles, 3);

    BannerAds().Destroy();
    // Destroying the banner is not final: a new Show brings one up again.
    BannerAds().Show();
    EXPECT_TRUE(RunUntil([] { return Mediation().IsBannerUp(); }, 1));
}

TEST_F(MediationTest, ABannerThatLoadsAfterAFailureReportsReady) {
    SetSwitch("ads no-fill");
    StartAdServices();
    Seconds(1);
    const AdProviderPtr banner = BannerAds().Providers().at(0);
    EXPECT_EQ(banner->State(), AdState::PrepareFailed);
    SetSwitch("ads fill");
    // The test requests no load after the failure, so the provider has to notice the later one by
    // itself.
    EXPECT_TRUE(RunUntil([&] { return banner->State() == AdState::Ready; }, 31));
    // Ready does not mean visible, since nobody has asked for the banner to be shown.
    EXPECT_FALSE(Mediation().IsBannerUp());
}

TEST_F(MediationTest, TheAppOpenProviderNeedsItsAdUnit) {
    StartAds();
    // Used directly, without a controller, so the test makes the calls in order itself. A prepare
    // before Initialize finds no ad unit and logs an error.
    AlmaxAppOpenProvider provider;
    provider.Prepare("start");
    EXPECT_EQ(TakeErrors("AppOpenId is not set"), 1);

    provider.Initialize();
    provider.Prepare("start");
    ASSERT_TRUE(RunUntil([&] { return provider.IsReady(); }));
    provider.Show("start");
    WatchAd();
    EXPECT_EQ(provider.State(), AdState::Finished);
    EXPECT_TRUE(provider.CurrentResult()->wasSuccess);
}

TEST_F(MediationTest, ListsItsAdaptersAndOpensTheDebugger) {
    // The debugger opens during the start, so its close button is there without another call.
    StartAds(R"({"AlmaxConfigNode": {"showMediationDebugOnStart": true}})");
    EXPECT_EQ(AlMaxAdapterVersionInfo::AdapterList().at(0).version, "1.2.0.0");
    Tap("MediationCloseButton");
    EXPECT_FALSE(IsShown("Mediation debugger"));
}

}  // namespace
}  // namespace sw::Halvex::Advertisements
