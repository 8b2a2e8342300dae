/*
 * Drives the interstitial, rewarded and banner providers through Prepare, Show and Hide, and
 * checks the states they publish, the lines they log and the calls that reach the sandbox's
 * journal. In the fixture's tests the services start before the provider is made, and a switch
 * that shapes the sandbox is set before that start. Record collects the published states in the
 * fixture's vector, while RunUntil, Seconds and Frames let the waits and the web view make
 * progress. The last test leaves the providers aside and reaches the service through the tester
 * foldout's buttons.
 */
#include <gmock/gmock.h>

#include "cross_promo/ads_provider/cross_promo_providers.h"
#include "cross_promo/ads_provider/cross_promo_tester_foldout.h"
#include "cross_promo/register_types.h"
#include "sandbox/cross_promo/web_view_stand_in.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/engine/ui.h"
#include "support/framework/tester_section.h"
#include "support/sandbox/sandbox_run.h"

// The providers that ad mediation would drive, driven by hand over the sandbox's server and web view.
namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace Halvex::Advertisements;
using namespace Halvex::Advertisements::CrossPromoProvider;
using namespace ::testing;

Sandbox::WebViewStandIn& WebView() {
    return StartSandbox().Get<Sandbox::WebViewStandIn>();
}

void StartWithSource() {
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    StartServices();
}

class CrossPromoProviderTest : public Test {
protected:
    void SetUp() override { ShowInfoLines(); }

    // Subscribing does not replay the present state, so the vector holds what is published from
    // here on, repeats included. The callback keeps a pointer to the fixture, which is why the
    // tests make their providers locals of the test body: those are gone before the fixture is.
    void Record(IAdState& provider) {
        provider.stateChanged.Subscribe([this](AdState state) { states.push_back(state); });
    }
    // A failed ASSERT_TRUE leaves only this helper, so the calling test still goes on to its own
    // checks. The three frames after the tap let the close reach the provider before its states
    // are read.
    static void CloseAd() {
        ASSERT_TRUE(RunUntil([] { return CanTap("AdCloseButton"); }, 10));
        Tap("AdCloseButton");
        Frames(3);
    }

    std::vector<AdState> states;
};

TEST_F(CrossPromoProviderTest, WaitsForAReadyAdInHalfSecondPollsAndRunsOneWaitAtATime) {
    // The pages arrive six seconds after they are asked for.
    SetSwitch("fail delay 6 path /files/cross_promo/");
    StartWithSource();
    CrossPromoInterstitialProvider provider;
    Record(provider);
    provider.Prepare("default");
    EXPECT_EQ(provider.State(), AdState::Preparing);
    // A prepare during a wait publishes Preparing again and logs that it is still waiting, but
    // starts no second task. The single Ready in the list further down comes from the first wait.
    provider.Prepare("default");
    EXPECT_EQ(
        CountLogged("[CrossPromoInterstitialProvider:CrossPromoInterstitialProvider:Prepare] Wait for Ad task was "
                    "not null (still waiting)."),
        1);
    ASSERT_TRUE(RunUntil([&] { return provider.State() == AdState::Ready; }, 20));
    EXPECT_EQ(
        CountLogged("[CrossPromoInterstitialProvider:CrossPromoInterstitialProvider:StartWaitTask] Starting task."), 1);
    // Far more than four polls passed: only the second and the fourth say so.
    EXPECT_EQ(CountLogged("[CrossPromoInterstitialProvider:WaitForAdReady] Waiting for ad."), 2);
    EXPECT_THAT(states, ElementsAre(AdState::Preparing, AdState::Preparing, AdState::Ready));

    // Ready now: a prepare answers at once.
    provider.Prepare("default");
    EXPECT_THAT(states, ElementsAre(AdState::Preparing, AdState::Preparing, AdState::Ready, AdState::Ready));
    EXPECT_EQ(CountLogged("Starting task."), 1);
}

TEST_F(CrossPromoProviderTest, HandsTheTrackingParametersToTheNextShownAdOnly) {
    StartWithSource();
    CrossPromoInterstitialProvider provider;
    Record(provider);
    const auto impressions = [] { return TheJournal().Requests("/cp/track/impression"); };
    for (const bool tagged : {true, false}) {
        SCOPED_TRACE(tagged);
        provider.Prepare("default");
        ASSERT_TRUE(RunUntil([&] { return provider.State() == AdState::Ready; }, 20));
        if (tagged) {
            provider.AddTrackingParameter("sub", "first");
            // The same key is set twice: the later value replaces the earlier, so the request must
            // hold x1 and not "first".
            provider.AddTrackingParameter("sub", "x1");
        }
        states.clear();
        // The journal still holds the first round's impression, so the second round waits for one
        // more than there were at this point, not for a total of one.
        const std::size_t before = impressions().size();
        provider.Show("default");
        ASSERT_TRUE(RunUntil([] { return WebView().IsFullscreenAdUp(); }, 10));
        ASSERT_TRUE(RunUntil([&] { return impressions().size() == before + 1; }, 5));
        // The parameter travels inside an encoded value, where the equals sign of sub=x1 reads
        // %3D. In the second round tagged is false, so the same line then checks that the first
        // show used the parameter up.
        EXPECT_EQ(impressions().back().path.contains("sub%3Dx1"), tagged);
        EXPECT_FALSE(impressions().back().path.contains("first"));
        CloseAd();
        EXPECT_THAT(states, ElementsAre(AdState::WillShow, AdState::Showing, AdState::Finished));
        ASSERT_TRUE(provider.CurrentResult());
        EXPECT_TRUE(provider.CurrentResult()->wasSuccess);
    }
}

TEST_F(CrossPromoProviderTest, AShowWithoutAnAdFailsAndTheResultCarriesThePlacement) {
    SetSwitch("cross_promo_no_fill on");
    StartWithSource();
    CrossPromoRewardedProvider provider;
    Record(provider);
    provider.Show("RV_X");
    EXPECT_THAT(states, ElementsAre(AdState::ShowFailed));
    EXPECT_EQ(provider.CurrentResult()->placement, "RV_X");
    EXPECT_FALSE(provider.CurrentResult()->wasSuccess);
    EXPECT_EQ(TakeErrors("[CrossPromoRewardedProvider:CrossPromoRewardedProvider:Show] No ad to show"), 1);
}

TEST_F(CrossPromoProviderTest, AWaitEndsWhenTheFrameworkStopsAndTheStateStays) {
    SetSwitch("cross_promo_no_fill on");
    StartWithSource();
    CrossPromoInterstitialProvider provider;
    provider.Prepare("default");
    Seconds(1);
    ASSERT_EQ(provider.State(), AdState::Preparing);
    RestartServices();
    EXPECT_EQ(CountLogged("[CrossPromoInterstitialProvider:WaitForAdReady] Cancellation requested"), 1);
    EXPECT_EQ(provider.State(), AdState::Preparing);

    // The cancellation holds: a later wait ends at once, without a change.
    Record(provider);
    provider.Prepare("default");
    Frames(3);
    EXPECT_EQ(CountLogged("[CrossPromoInterstitialProvider:WaitForAdReady] Cancellation requested"), 2);
    // Nothing is published, not even the second Preparing that a repeated prepare gives while a
    // wait is still running.
    EXPECT_THAT(states, IsEmpty());
}

TEST_F(CrossPromoProviderTest, ABannerHiddenBeforeItHasShownIsHiddenWhenItShows) {
    StartWithSource();
    CrossPromoBannerProvider banner;
    banner.Prepare("default");
    ASSERT_TRUE(RunUntil([&] { return banner.State() == AdState::Ready; }, 20));
    banner.Show("default");
    EXPECT_EQ(banner.State(), AdState::Showing);
    EXPECT_TRUE(banner.CurrentResult()->wasSuccess);
    // No frame runs between Show and Hide, so the hide can come before the web view has put the
    // banner up. A single hide call would then miss it, which is why the journal must hold at
    // least two.
    banner.Hide();
    EXPECT_FALSE(WebView().IsBannerUp());
    Frames(5);
    EXPECT_FALSE(WebView().IsBannerUp());
    EXPECT_GE(TheJournal().Calls("webview", "HideBanner").size(), 2u);
}

// Only the additional queue "later" holds an ad, so the answer tells which placement was asked about.
TEST(CrossPromoTesterSectionTest, OffersTheQueuesAsPlacementsAndAsksAboutTheChosenOne) {
    ShowInfoLines();
    StartSandbox();
    const auto section = ShowSection();
    StartCrossPromo(CrossPromoConfig(R"("additionalQueues": ["later"])"));
    for (const char* file : {"g1.mp4", "g1.html"}) ServeCreative(file);
    CrossPromo().GetAdUnitController(AdUnit::Interstitial)->SetWaterfallsData({EntryFor("g1", "later", true)});
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::Interstitial, "later"); }, 5));
    CrossPromoTesterGUIFoldout foldout;
    foldout.FillContent(*section);
    Frames(2);

    Tap("Is Available Interstitial");
    EXPECT_EQ(CountLogged("[CrossPromo] Interstitial available? False"), 1);
    // The answer above was for "default", the choice at the start. Tapping it brings up the other
    // queues, and once "later" is chosen the same button answers True.
    Tap("default");
    EXPECT_THAT(ScreenText(), AllOf(HasSubstr("offline"), HasSubstr("later")));
    Tap("later");
    Tap("Is Available Interstitial");
    EXPECT_EQ(CountLogged("[CrossPromo] Interstitial available? True"), 1);

    Tap("Show Interstitial");
    EXPECT_TRUE(RunUntil([] { return CountLogged("[CrossPromoTesterGUI] Interstitial Shown") == 1; }, 5));
    ASSERT_TRUE(RunUntil([] { return CanTap("AdCloseButton"); }, 10));
    Tap("AdCloseButton");
    Frames(3);
    EXPECT_THAT(ScreenText(), AllOf(HasSubstr("[CrossPromoTesterGUI] Interstitial Shown"),
                                    HasSubstr("[CrossPromoTesterGUI] Interstitial Hidden")));
}

}  // namespace
}  // namespace sw::test
