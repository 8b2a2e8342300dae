/*
 * Follows cross-promotion ads from the first query to the store page and back: consent, queues,
 * downloads, display, clicks, rewards, banners, the More Games page and the offline cache. Tests
 * start the services, wait for an ad, act on it by tapping buttons on the screen, and then read
 * the results, the tracking requests and the plug-in calls. Most ads are asked for through the
 * advertisement service, with mediation set to have no fill so that cross-promotion supplies them.
 * An ad's result arrives only after it is closed, so the order of show, wait and close matters
 * throughout.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ads/ad_service.h"
#include "ads/register_types.h"
#include "base/format.h"
#include "base/json.h"
#include "cross_promo/ads_provider/cross_promo_tester_foldout.h"
#include "cross_promo/icons/interactive_icons.h"
#include "cross_promo/more_games/more_games_page.h"
#include "cross_promo/network/network_handler.h"
#include "cross_promo/register_types.h"
#include "cross_promo/units/fullscreen_units.h"
#include "cross_promo/units/web_view_bridge.h"
#include "cross_promo/waterfall/cross_promo_waterfall_source.h"
#include "engine/settings.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "framework/utility/file_utility.h"
#include "sandbox/cross_promo/web_view_stand_in.h"
#include "support/ads/ads_run.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/engine/ui.h"
#include "support/framework/tester_section.h"
#include "support/sandbox/sandbox_run.h"

// Whole journeys over the sandbox's cross-promotion server and web view, with the packaged configuration.
namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace Halvex::Advertisements;
using namespace ::testing;

// Puts the selector for cross-promotion on the interstitial and the rewarded unit only. Tests pair
// it with the no-fill switch to get a promoted game instead of a mediated ad.
constexpr const char* crossPromoLast = R"({"AdvertisementsConfigNode": {"adUnitConfigs": [
    {"adUnitName": "Interstitial", "adUnitResultType": "IInterstitialAdResult",
     "selectorType": "Halvex.Advertisements.Selectors.CrossPromoLastSelector`1"},
    {"adUnitName": "Rewarded", "adUnitResultType": "IRewardedAdResult",
     "selectorType": "Halvex.Advertisements.Selectors.CrossPromoLastSelector`1"}]}})";

Sandbox::WebViewStandIn& WebView() {
    return StartSandbox().Get<Sandbox::WebViewStandIn>();
}

// Covers all queues in the order of sending, so the index tells which queue was asked first.
std::vector<Json> QueueQueries() {
    std::vector<Json> bodies;
    for (const auto& request : TheJournal().Requests("/api/runtime/queue")) bodies.push_back(Json::parse(request.body));
    return bodies;
}

// The cast throws for a unit whose controller is not a fullscreen one, so a wrong unit stops the
// test instead of reading foreign data.
const WebViewFullscreenController& Controller(AdUnit unit) {
    return dynamic_cast<const WebViewFullscreenController&>(*CrossPromo().GetAdUnitController(unit));
}

// False while the placement has no queue yet, which lets it be polled from the start. A queue
// without ads counts as downloaded, because all_of is true for an empty range.
bool AllDownloaded(AdUnit unit, const std::string& placement) {
    const auto& queues = Controller(unit).Queues();
    const auto found = queues.find(placement);
    if (found == queues.end()) return false;
    // An ad needs both its host and its content on the device before it can be shown without a
    // network.
    return std::ranges::all_of(found->second->Ads(),
                               [](const AdDataPtr& ad) { return ad->HostAssetReady() && ad->ContentAssetReady(); });
}

void StartPromotion(std::string_view config = {}) {
    Halvex::Advertisements::RegisterTypes(TypeRegistry::Global());
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    StartServices(config);
}

class PromotionTest : public Test {
protected:
    void Show(IAdUnitControllerBase& ads, std::string placement) {
        // The result is appended when the ad reports it. The callback captures the fixture, so
        // results of several shows gather in one list in order.
        ads.ShowAny([this](AdResultPtr result) { results.push_back(result); }, std::move(placement));
    }
    static void WaitForAd() {
        // A failure here leaves only this helper and the test continues, so later checks may fail
        // as a consequence.
        ASSERT_TRUE(RunUntil([] { return WebView().IsFullscreenAdUp(); }, 20)) << "No cross-promotion ad appeared.";
    }
    static void CloseAd() {
        // The close button may appear some time after the ad, or be covered by a browser page, so
        // the tap waits until it can be reached.
        ASSERT_TRUE(RunUntil([] { return CanTap("AdCloseButton"); }, 10));
        Tap("AdCloseButton");
        // Lets the closing pass through the plug-in's events to the result before the caller looks
        // at it.
        Frames(3);
    }
    /// Those that the server answered: a dropped connection is in the journal too.
    static int Hits(std::string_view kind) {
        const auto requests = TheJournal().Requests(std::string("/cp/track/") + std::string(kind));
        return static_cast<int>(
            std::ranges::count_if(requests, [](const auto& request) { return request.status != 0; }));
    }

    std::vector<AdResultPtr> results;
};

TEST_F(PromotionTest, QueriesTheDefaultQueueOnlyOnceConsentAllowsIt) {
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    // Starts without accepting the consent, unlike StartPromotion, so that the time before the
    // answer can be examined.
    BeginServices();
    SettleServices();
    std::vector<Json> queries = QueueQueries();
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0]["queueName"], "offline");
    // The offline queue does not wait for consent, and so must go out without an advertising id.
    EXPECT_EQ(queries[0]["idfa"], CrossPromoService::NoAdvertisingId);

    // Accepting leads to the second query, for the default queue, which now carries the id in both
    // of its fields.
    AcceptConsent();
    ASSERT_TRUE(RunUntil([] { return QueueQueries().size() == 2; }, 5));
    const Json query = QueueQueries()[1];
    EXPECT_EQ(query["queueName"], "default");
    EXPECT_NE(query["idfa"], CrossPromoService::NoAdvertisingId);
    EXPECT_EQ(query["gaid"], query["idfa"]);
    EXPECT_EQ(query["osType"], "android");
    EXPECT_EQ(query["supportedClickTargets"], Json::parse(R"(["android", "web"])"));
    // Sent as null here, while the advertising id is filled in: this is the Android form of the
    // query.
    EXPECT_TRUE(query["idfv"].is_null());
    EXPECT_EQ(query["deviceMemory"], 0);

    EXPECT_TRUE(RunUntil([] { return AllDownloaded(AdUnit::Interstitial, "offline"); }, 10));
    EXPECT_EQ(Controller(AdUnit::Interstitial).Queues().at("offline")->Size(), 3);
    const auto cached =
        Halvex::FileUtility::ReadTextFile(WaterfallSource::CrossPromoWaterfallSource::CacheFileName("offline"),
                                          Halvex::TargetDirectory::PersistentDataPath);
    ASSERT_TRUE(cached.has_value());
    // The file and the copy in memory must hold the same text, as the next launch has only the
    // file to go by.
    EXPECT_EQ(cached, WaterfallSource::CrossPromoWaterfallSource::CachedWaterfallsResponsesDict()["offline"]);
}

TEST_F(PromotionTest, ShowsAnInterstitialWhenMediationHasNoFillAndPromotesTheNextGameAfter) {
    SetSwitch("ads no-fill");
    StartPromotion(crossPromoLast);
    std::vector<AdState> states;
    // Subscribed before the show, so that neither state is missed and their order can be checked.
    InterstitialAds().willShow.Subscribe([&] { states.push_back(AdState::WillShow); });
    InterstitialAds().showing.Subscribe([&] { states.push_back(AdState::Showing); });
    ASSERT_TRUE(RunUntil([] { return InterstitialAds().IsReady(); }, 20));
    EXPECT_TRUE(CrossPromo().IsAdAvailable<Interstitial>("I_REWARD_CLAIM"));
    // The type parameter must stand for an ad unit, and AdData does not. InteractiveIcon does, so
    // asking about it is allowed whether or not an icon is ready.
    EXPECT_THROW(CrossPromo().IsAdAvailable<AdData>(), ArgumentError);
    EXPECT_NO_THROW(CrossPromo().IsAdAvailable<InteractiveIcon>());

    Show(InterstitialAds(), "I_REWARD_CLAIM");
    WaitForAd();
    EXPECT_TRUE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());
    Frames(3);
    EXPECT_THAT(states, ElementsAre(AdState::WillShow, AdState::Showing));
    // The impression is counted when the ad appears, before it is closed.
    EXPECT_EQ(Hits("impression"), 1);
    EXPECT_THAT(TheJournal().Requests("/cp/track/impression")[0].path, HasSubstr("game=orbit-orchard"));
    EXPECT_EQ(ScreenText().find("Orbit Orchard") != std::string::npos, true);

    CloseAd();
    // One result for one show, delivered only by closing.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]->wasSuccess);
    EXPECT_FALSE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());

    ASSERT_TRUE(RunUntil([] { return InterstitialAds().IsReady(); }, 20));
    Show(InterstitialAds(), "I_REWARD_CLAIM");
    WaitForAd();
    Frames(3);
    // The queue has moved on after the first show, so the second offers another game and brings
    // the impressions to two.
    EXPECT_THAT(ScreenText(), HasSubstr("Lantern Lane"));
    EXPECT_EQ(Hits("impression"), 2);
}

TEST_F(PromotionTest, AShowThatThePlugInCannotTakeFailsAtOnce) {
    StartPromotion();
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::Interstitial); }, 20));
    // The ad is taken while the plug-in still works, so the failure can only come from showing it.
    const AdPtr ad = CrossPromo().GetAd(AdUnit::Interstitial);
    ASSERT_TRUE(ad);
    int failures = 0;
    ad->showFailed.Subscribe([&] { ++failures; });
    // A plug-in without its methods, as on a phone that lacks the publisher's library.
    Platform::PluginClass::Register(webViewInterstitialClass);
    ad->Show();
    // Checked without a frame in between: the failure has to be raised inside Show, exactly once.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(TakeErrors("[CP] Could not show the interstitial"), 1);
}

TEST_F(PromotionTest, RewardsARewardedAdOnlyWhenWatchedThrough) {
    SetSwitch("ads no-fill");
    StartPromotion(crossPromoLast);
    // The watched ad comes first, so results[0] is the one that earns the reward and results[1]
    // the one closed early.
    for (const bool watch : {true, false}) {
        ASSERT_TRUE(RunUntil([] { return RewardedAds().IsReady(); }, 20));
        Show(RewardedAds(), "RV_X");
        WaitForAd();
        // A tenth of a second past the required time, so that the reward is due before the ad is
        // closed.
        if (watch) Seconds(Sandbox::WebViewStandIn::rewardedSeconds + 0.1);
        CloseAd();
    }
    ASSERT_EQ(results.size(), 2u);
    // Success means that the ad was shown, so it holds for both; the reward is a separate answer.
    for (const AdResultPtr& result : results) EXPECT_TRUE(result->wasSuccess);
    EXPECT_TRUE(dynamic_cast<IRewardedAdResult&>(*results[0]).wasRewarded);
    EXPECT_FALSE(dynamic_cast<IRewardedAdResult&>(*results[1]).wasRewarded);
}

TEST_F(PromotionTest, AClickLeadsThroughTheTrackerToTheStoreAndAnInstalledGameIsNotOfferedAgain) {
    SetSwitch("ads no-fill");
    StartPromotion(crossPromoLast);
    ASSERT_TRUE(RunUntil([] { return InterstitialAds().IsReady(); }, 20));
    Show(InterstitialAds(), "I_REWARD_CLAIM");
    WaitForAd();
    Tap("AdActionButton");
    // The store opens only after the tracker has replied, so the call arrives some frames after
    // the tap.
    ASSERT_TRUE(RunUntil([] { return !TheJournal().Calls("webview", "OpenDeeplinkWithIntent").empty(); }, 5));
    EXPECT_EQ(Hits("click"), 1);
    // The address expected at the end of the tracker's redirects. The host comes from the
    // settings, so the test follows the sandbox's configuration.
    const std::string store =
        "https://" + Settings::Get("cross_promo.google_play_host") + "/store/apps/details?id=com.sandbox.orbitorchard";
    // Expects a single call with the store's package, the address, the flag and this game's own
    // package id.
    EXPECT_THAT(
        TheJournal().CallLines("webview", "OpenDeeplinkWithIntent"),
        ElementsAre("webview.OpenDeeplinkWithIntent com.android.vending " + store + " False " + AppInfo::PackageId()));
    // The store comes to the front at once, and the ad waits beneath it.
    Frames(2);
    EXPECT_TRUE(CanTap("BrowserClose"));
    EXPECT_FALSE(CanTap("AdCloseButton"));
    // The store page covers the ad's close button, so it has to be closed first.
    Tap("BrowserClose");
    Frames(2);
    CloseAd();
    ASSERT_EQ(results.size(), 1u);
    // The click is remembered until the ad closes and is then reported with the result.
    EXPECT_TRUE(results[0]->wasClicked);

    // Installed only now, in the middle of the session, so the check has to be made when an ad is
    // chosen and not just when the queue arrives.
    SetSwitch("installed com.sandbox.orbitorchard");
    // The queue moves on after each show, so a single show could miss the installed game by
    // chance. Three make that less likely to go unnoticed.
    for (int show = 0; show < 3; ++show) {
        ASSERT_TRUE(RunUntil([] { return InterstitialAds().IsReady(); }, 20));
        Show(InterstitialAds(), "I_REWARD_CLAIM");
        WaitForAd();
        Frames(3);
        EXPECT_THAT(ScreenText(), Not(HasSubstr("Orbit Orchard")));
        CloseAd();
    }
}

TEST_F(PromotionTest, RefusesABannerUnderAFullscreenAdAndShowsItAfter) {
    SetSwitch("ads no-fill");
    StartPromotion(crossPromoLast);
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::Banner) && InterstitialAds().IsReady(); }, 20));
    // The same ad object is used for both attempts, which shows that a refusal does not spend it.
    const AdPtr banner = CrossPromo().GetAd(AdUnit::Banner);
    ASSERT_TRUE(banner);
    std::vector<std::string> events;
    banner->showFailed.Subscribe([&] { events.emplace_back("failed"); });
    banner->shown.Subscribe([&] { events.emplace_back("shown"); });

    Show(InterstitialAds(), "I_REWARD_CLAIM");
    WaitForAd();
    banner->Show();
    // Refused within Show and before the plug-in is called, as the empty journal confirms.
    EXPECT_THAT(events, ElementsAre("failed"));
    EXPECT_THAT(TheJournal().Calls("webview", "ShowBanner"), IsEmpty());

    CloseAd();
    banner->Show();
    ASSERT_TRUE(RunUntil([] { return WebView().IsBannerUp(); }, 2));
    Frames(2);
    EXPECT_THAT(events, ElementsAre("failed", "shown"));
    // The listener is set once although the banner was asked to show twice.
    EXPECT_THAT(TheJournal().CallLines("webview"), Contains("webview.SetAdEventListener WebViewBanner").Times(1));
    EXPECT_THAT(ScreenText(), HasSubstr("Orbit Orchard"));
}

TEST_F(PromotionTest, TheTesterSectionShowsEachUnitAndTellsWhatIsAvailable) {
    ShowInfoLines();
    StartSandbox();
    const auto section = ShowSection();
    StartPromotion();
    Halvex::Advertisements::CrossPromoProvider::CrossPromoTesterGUIFoldout foldout;
    // The buttons are filled in before any ad is ready, so each must ask for the availability when
    // it is tapped.
    foldout.FillContent(*section);
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::Interstitial); }, 20));

    Tap("Is Available Interstitial");
    Tap("Is Available MoreGames");
    EXPECT_EQ(CountLogged("[CrossPromo] Interstitial available? True"), 1);
    // The expected word is worked out from the service itself, since the page may or may not have
    // arrived by the time of the tap.
    EXPECT_EQ(CountLogged(Format("[CrossPromo] MoreGames available? {0}",
                                 CrossPromo().IsAdAvailable(AdUnit::MoreGames, "default"))),
              1);

    Tap("Show Interstitial");
    WaitForAd();
    Frames(2);
    EXPECT_EQ(CountLogged("[CrossPromoTesterGUI] Interstitial Shown"), 1);
    CloseAd();
    EXPECT_EQ(CountLogged("[CrossPromoTesterGUI] Interstitial Hidden"), 1);
    // No banner has been shown, so the button only says so.
    Tap("HideBanner");
    EXPECT_EQ(CountLogged("No Banner"), 1);
}

TEST_F(PromotionTest, TheMoreGamesPageLeavesOutInstalledGamesAndCountsEachImpressionOnce) {
    SetSwitch("installed com.sandbox.lanternlane");
    StartPromotion();
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::MoreGames); }, 20));
    const AdPtr page = CrossPromo().GetAd(AdUnit::MoreGames);
    ASSERT_TRUE(page);
    // Asking again gives the same page for as long as it has not been hidden; the end of the test
    // shows the change.
    EXPECT_EQ(CrossPromo().GetAd(AdUnit::MoreGames), page);
    page->Show();
    WaitForAd();
    Frames(3);
    // The installed game is handed to the page as data, and the page leaves it out.
    EXPECT_THAT(TheJournal().CallLines("webview", "ShowMoreGames"),
                ElementsAre(EndsWith(R"({"$whitelist_0$":"com.sandbox.lanternlane"})")));
    EXPECT_TRUE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());
    // Three games less the installed one leaves two impressions.
    ASSERT_TRUE(RunUntil([] { return Hits("impression") == 2; }, 5));

    const auto& id = dynamic_cast<const MoreGames&>(*page).Uid();
    for (int again = 0; again < 2; ++again) {
        // The page has already reported this game, so sending it twice more must add nothing,
        // neither to the total nor to that game's own address.
        MoreGamesPageController::HandleAdEvent(id, "impression", R"({"platformIds":["com.sandbox.orbitorchard"]})");
    }
    Frames(5);
    EXPECT_EQ(Hits("impression"), 2);
    EXPECT_EQ(TheJournal().Requests("game=orbit-orchard&unit=moreGames").size(), 1u);

    // Each game that it offers is a target of its own, and its store page comes to the front.
    EXPECT_THAT(ScreenText(),
                AllOf(HasSubstr("Orbit Orchard"), HasSubstr("Tiny Tram Tycoon"), Not(HasSubstr("Lantern"))));
    // Taps the second game offered, to show that a click follows the tapped game and not the first
    // in the list.
    Tap("Tiny Tram Tycoon");
    ASSERT_TRUE(RunUntil([] { return !TheJournal().Calls("webview", "OpenDeeplinkWithIntent").empty(); }, 5));
    EXPECT_THAT(TheJournal().CallLines("webview", "OpenDeeplinkWithIntent"),
                ElementsAre("webview.OpenDeeplinkWithIntent com.android.vending https://" +
                            Settings::Get("cross_promo.google_play_host") +
                            "/store/apps/details?id=com.sandbox.tinytram False " + AppInfo::PackageId()));
    Frames(2);
    EXPECT_TRUE(CanTap("BrowserClose"));
    EXPECT_FALSE(CanTap("AdCloseButton"));
    Tap("BrowserClose");
    Frames(2);
    CloseAd();
    EXPECT_FALSE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());
    // Closing uses the page up, and the service makes a new one.
    EXPECT_NE(CrossPromo().GetAd(AdUnit::MoreGames), page);
}

/// One that the system has just handed out, so that two launches can share the addresses that the cache file holds.
int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0, which asks the system to choose a free one; getsockname
    // then reads back the choice. Closing the socket frees the port for the sandbox's server.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The port is stored in network byte order and has to be turned round before it is used as a
    // number.
    return ntohs(address.sin_port);
}

TEST_F(PromotionTest, ShowsFromTheCacheWithoutANetworkAndCountsTheImpressionOnceItIsBack) {
    const std::string port = std::to_string(FreePort());
    Launch([&] {
        // Set before the services start, in both launches alike. The cached answer names its files
        // by full address, so another port would make those addresses useless.
        Settings::Set("servers.port", port);
        StartPromotion(crossPromoLast);
        // The second launch cannot fetch anything, so every file has to be on the device before
        // this one ends.
        ASSERT_TRUE(RunUntil([] { return AllDownloaded(AdUnit::Interstitial, "offline"); }, 20));
    });
    Launch([&] {
        Settings::Set("servers.port", port);
        SetSwitch("ads no-fill");
        SetSwitch("offline on");
        // The phone's own report must agree with the server being out of reach, so both are
        // switched here and both are switched back below.
        Device::Facts().reachability = Reachability::NotReachable;
        StartPromotion(crossPromoLast);
        ASSERT_TRUE(RunUntil([] { return InterstitialAds().IsReady(); }, 20));
        EXPECT_TRUE(NetworkHandler::Offline());
        Show(InterstitialAds(), "I_REWARD_CLAIM");
        WaitForAd();
        EXPECT_THAT(ScreenText(), HasSubstr("Orbit Orchard"));
        CloseAd();
        // The ad was shown, but its impression could not be delivered and is still owed.
        EXPECT_EQ(Hits("impression"), 0);

        SetSwitch("offline off");
        Device::Facts().reachability = Reachability::ReachableViaLocalAreaNetwork;
        // The waiting request may be in one of its 30-second cool-offs when the network returns,
        // hence the generous limit.
        EXPECT_TRUE(RunUntil([] { return Hits("impression") == 1; }, 120));
        // A further minute would bring out a repeated sending; the impression must still count
        // once.
        Seconds(60);
        EXPECT_EQ(Hits("impression"), 1);
        TakeErrors("");
    });
}

}  // namespace
}  // namespace sw::test
