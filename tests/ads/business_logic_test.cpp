/*
 * Feeds ad revenue, ad clicks, install data and purchases into the business logic service and
 * checks what the SDKs are sent and what the preferences keep. A test sets its switches, starts
 * the ads, then shows an ad, taps or raises an event, and reads the recorded calls back from the
 * shared journal. Recorded calls stay there until the journal is cleared, so a test clears it
 * before a phase whose calls it wants to see alone. Tests of persistence run in two launches, the
 * second of which finds the preferences of the first.
 */
#include <thread>

#include <gmock/gmock.h>

#include "ads/business_logic/business_logic_foldout.h"
#include "ads/business_logic/business_logic_service.h"
#include "base/type_registry.h"
#include "engine/storage/preferences.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "support/ads/ads_run.h"
#include "support/engine/ui.h"
#include "support/framework/tester_section.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::Halvex::BusinessLogic {
namespace {

using namespace sw::test;
using namespace ::testing;

// Sells nothing itself: a test raises the interface's purchase events on it directly. It has to be
// in the type registry before the services start.
class Store final : public CoreService, public IInAppPurchasesService {
public:
    static void Describe(TypeBuilder<Store>& type) { DescribeService<IInAppPurchasesService>(type).Requires<>(); }

private:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// Dereferences without a check, so call it only once Start has run.
BusinessLogicService& Service() {
    return *Core::GetService<BusinessLogicService>();
}

/// The details of the SDK's calls that start with `prefix`.
std::vector<std::string> Sent(std::string_view sdk, std::string_view prefix) {
    std::vector<std::string> sent;
    // The journal's order is kept, which lets callers compare with ElementsAre.
    for (const auto& call : TheJournal().Calls(sdk)) {
        if (call.details.starts_with(prefix)) sent.push_back(call.details);
    }
    return sent;
}

void Start(std::initializer_list<const char*> switches = {}, std::string_view config = {}) {
    // The switches come before the ads start, so that remote values and ad behaviour are already
    // in place during the start; the second that follows lets the start settle.
    for (const char* line : switches) SetSwitch(line);
    StartAds(config);
    Seconds(1);
}

// Reports an impression straight to the service without showing an ad, so the revenue can be
// chosen freely for each call.
void Earn(double revenue) {
    Service().TrackCustomAdImpression(
        CustomAdImpressionInfo(AdRevenueMediation::LevelPlay, "place", revenue, "net", "format", "unit"));
}

void WatchInterstitial() {
    WaitForAds();
    InterstitialAds().Show("I_X");
    WatchAd();
}

TEST(BusinessLogicTest, RevenueMilestonesFireOnceAcrossRestarts) {
    Launch([] {
        // 0.125 is exact in binary, so two ads add up to exactly 0.25. The first ad passes 0.1 and
        // the second passes 0.2.
        Start({"ad_revenue 0.125"});
        WatchInterstitial();
        WatchInterstitial();
        EXPECT_EQ(Preferences::GetString("MV_LIFETIME_REVENUE"), "0.25");
        EXPECT_THAT(Sent("analytics", "ad_revenue"), ElementsAre("ad_revenue_over_0_1", "ad_revenue_over_0_2"));
        EXPECT_THAT(Sent("facebook", "ad_revenue"), ElementsAre("ad_revenue_0_10_usd", "ad_revenue_0_20_usd"));
        EXPECT_THAT(Sent("analytics", "ad_impression").at(0),
                    "ad_impression ad_platform=appLovinMAX ad_source=Sandbox ad_format=INTERSTITIAL ad_unit_name=I_X "
                    "currency=USD value=0.125");
        EXPECT_THAT(Sent("attribution", "Sandbox"), AllOf(SizeIs(2), Each(HasSubstr("ad_unit=INTERSTITIAL"))));
    });
    Launch([] {
        // The stored 0.25 grows to 0.375, which newly passes 0.3 alone. If the total were not
        // restored, the 0.1 milestone would be sent again.
        Start({"ad_revenue 0.125"});
        WatchInterstitial();
        EXPECT_THAT(Sent("analytics", "ad_revenue"), ElementsAre("ad_revenue_over_0_3"));
        EXPECT_THAT(Sent("facebook", "ad_revenue"), ElementsAre("ad_revenue_0_30_usd"));
        EXPECT_THAT(Sent("attribution", "ad_revenue"), IsEmpty());
    });
}

TEST(BusinessLogicTest, RemoteValuesSteerTheMilestonesAndFollowUpdates) {
    // The install source is "organic", so the blacklist silences the Facebook milestones. The
    // values also check that mixed case and a blank after the comma are accepted.
    Start({"remote AF_TRACKING_IMPRESSION True", "remote FB_REVENUE_BLACKLIST other, organic",
           "remote AD_REVENUE_DYNAMIC_MMP true", "remote AD_REVENUE_DYNAMIC_THRESHOLD 0.35"});
    EXPECT_EQ(Preferences::GetString("MOVRA_ad_source"), "organic");
    Earn(0.1);
    EXPECT_THAT(Sent("analytics", "ad_revenue"), IsEmpty()) << "0.1f is a little more than 0.1";
    // Reports from another thread, which the join waits for; the events are looked for after two
    // more frames. The total is now 0.45, past the milestones 0.3 and 0.4 and the dynamic
    // threshold of 0.35.
    std::jthread([] { Earn(0.35); }).join();
    Frames(2);
    EXPECT_THAT(Sent("attribution", "ad_revenue"),
                ElementsAre("ad_revenue_over_0_3", "ad_revenue_over_0_4", "ad_revenue_dynamic_mmp"));
    EXPECT_THAT(Sent("facebook", "ad_revenue"), IsEmpty());

    // The roles swap: Facebook is no longer blocked, while the attribution whitelist does not name
    // "organic". The total goes from 0.45 to 0.55, so Facebook gets the 0.50 milestone, and those
    // passed while it was blocked are not made up for.
    SetSwitch("remote_remove FB_REVENUE_BLACKLIST");
    SetSwitch("remote AF_REVENUE_WHITELIST other");
    SetSwitch("remote_push");
    Seconds(1);
    TheJournal().Clear();
    Earn(0.1);
    EXPECT_THAT(Sent("facebook", "ad_revenue"), ElementsAre("ad_revenue_0_50_usd"));
    EXPECT_THAT(Sent("attribution", "ad_revenue"), IsEmpty());
}

TEST(BusinessLogicTest, CountsOneClickPerFullscreenAdAndEveryBannerClick) {
    // The local configuration turns the Facebook click events on and the remote value turns them
    // off; the remote value wins.
    Start({"remote MEDIATION_CLICK_MMP TRUE", "remote MEDIATION_CLICK_FB false"},
          R"({"businessLogic": {"facebookMediationClickedEvents": true}})");
    BannerAds().Show();
    RewardedAds().Show();
    WaitForFullscreenAd();
    // Each tap takes the player to the advertiser's page, and back.
    const auto clickThrice = [](const char* button) {
        for (int click = 0; click < 3; ++click) {
            Tap(button);
            Tap("BrowserClose");
        }
    };
    clickThrice("AdActionButton");
    // The full-screen ad has to go before the banner can be tapped. Its three clicks count once
    // and the banner's three count singly, which makes four.
    SkipAd();
    clickThrice("AdBannerActionButton");
    EXPECT_THAT(Sent("attribution", "mediation_click"), SizeIs(4));
    EXPECT_THAT(Sent("facebook", "mediation_click"), IsEmpty());
}

TEST(BusinessLogicTest, CopiesTheInstallSourceAndDescribesTheBuild) {
    Start();
    EXPECT_THAT(Sent("attribution", "ads="), ElementsAre("ads=1.0.0 af=1.0.0 movra=1.0.0 AL"));
    TheJournal().Clear();

    using namespace std::string_literals;
    BasicAnalyticsTracking& tracking = *Service().analyticsTracking;
    // An organic status outweighs the media source, and an empty af_ad sends no creative.
    tracking.ConversionDataReceived({{"af_status", "Organic"s}, {"media_source", "blog"s}, {"af_ad", {}}});
    tracking.ConversionDataReceived({{"af_status", "Non-organic"s}, {"media_source", "blog"s}});
    // Without a status or media source no ad_network is sent, and a number is accepted as the
    // creative.
    tracking.ConversionDataReceived({{"campaign", "spring"s}, {"af_ad", 7}});
    // A failure reports an unknown network but leaves the stored source at "blog".
    tracking.ConversionDataFail("lost");
    EXPECT_THAT(Sent("analytics", ""), ElementsAre("ad_network=organic", "ad_network=blog", "campaign=spring",
                                                   "creative=7", "ad_network=unknown"));
    EXPECT_EQ(Preferences::GetString("MOVRA_ad_source"), "blog");
}

TEST(BusinessLogicTest, TracksOnlyRealPurchasesAndRemembersTheLast) {
    Launch([] {
        TypeRegistry::Global().Add<Store>();
        // The entries "x", "0" and the blank one yield no event, which leaves 4.99 and 10.
        Start({"remote IAP_REVENUE_MMP_THRESHOLD_LIST 4.99, x, 0,, 10"});
        Store& store = *Core::GetService<Store>();
        using enum ProductType;
        // None of these four counts: one is restored, one is pending, and the last two arrive
        // through the event that belongs to the other product type.
        store.purchaseUpdated.Raise({"restored", Consumable, PurchaseState::Succeeded, true, "50"});
        store.purchaseUpdated.Raise({"pending", Consumable, PurchaseState::Pending, false, "50"});
        store.purchaseUpdated.Raise({"pass", Subscription, PurchaseState::Succeeded, false, "50"});
        store.subscriptionRenewed.Raise({"gems", Consumable, PurchaseState::Succeeded, false, "50"});
        EXPECT_FALSE(Service().PurchaseStatus()->WasPurchaseMade());

        // Exactly 4.99 already reaches the first threshold, and 5.5 more makes 10.49, past 10.
        store.purchaseUpdated.Raise({"gems", Consumable, PurchaseState::Succeeded, false, "4.99"});
        store.subscriptionRenewed.Raise({"pass", Subscription, PurchaseState::Succeeded, false, "5.5"});
        // The clock is set before the last purchase, because the second launch reads the month of
        // that purchase back. The custom purchase updates the time and sends its event, but its 99
        // does not enter the lifetime revenue.
        Time().SetWall(std::chrono::sys_days(std::chrono::year(2026) / 3 / 4) + std::chrono::hours(12));
        Service().TrackCustomPurchase(99, "USD", "custom");
        EXPECT_EQ(Preferences::GetString("MV_LIFETIME_IAP_REVENUE"), "10.49");
        EXPECT_THAT(Sent("attribution", "iap_"), ElementsAre("iap_revenue_over_4_990_mmp", "iap_revenue_over_10_mmp"));
        EXPECT_THAT(Sent("facebook", "custom_iap_fb_sdk"), SizeIs(3));

        Service().Deinitialize();
        // After the shutdown the service no longer listens to the store; otherwise the total would
        // become 11.49.
        store.purchaseUpdated.Raise({"gems", Consumable, PurchaseState::Succeeded, false, "1"});
        EXPECT_EQ(Preferences::GetString("MV_LIFETIME_IAP_REVENUE"), "10.49");
    });
    Launch([] {
        Start();
        EXPECT_TRUE(Service().PurchaseStatus()->WasPurchaseMade());
        EXPECT_EQ(Service().PurchaseStatus()->LastPurchaseTime().ToString("yyyy-MM"), "2026-03");
        Service().iapRevenueTracking->ClearPurchaseStatus();
        // Fails if either key is left, since both must go together.
        EXPECT_FALSE(Preferences::HasKey("HVXWasPurchaseMade") || Preferences::HasKey("HVXLastPurchaseTime"));
    });
}

TEST(BusinessLogicTest, TheTesterSectionFeedsTheTrackersAndShowsTheirLastEvents) {
    Start();
    const auto factory = ShowSection();
    // The foldout is a temporary that is gone after this statement, so the content has to work
    // without it.
    BusinessLogicFoldout().FillContent(*factory);
    Frames();
    Tap("Track Ad Impression");
    // The button reports 0.1 as a float, which widens to this double.
    EXPECT_EQ(Preferences::GetString("MV_LIFETIME_REVENUE"), "0.100000001490116");

    // Three entries are in the log by now, and 22 more make 25. The log keeps 20 and reports the
    // other 5 as removed; impressions without revenue are logged too.
    for (int event = 3; event < 25; ++event) Earn(0);
    Tap("Ad Impression Tracking Event Log (25)");
    EXPECT_TRUE(IsShown("(5 earlier entries removed)"));
}

}  // namespace
}  // namespace sw::Halvex::BusinessLogic
