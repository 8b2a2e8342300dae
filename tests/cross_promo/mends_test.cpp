/*
 * Runs the cross-promotion services against the sandbox and checks cases where a plausible but
 * wrong implementation would still look right. A typical test sets fault switches, starts the
 * services, waits with RunUntil for a request or plug-in call to reach the journal, and then
 * compares queries, events and log lines. The journal and the log accumulate, so the expected
 * counts cover everything since the test began, and an earlier step changes what a later count
 * means. Where something must not happen, the test lets extra frames pass before it looks.
 */
#include <gmock/gmock.h>

#include "ads/ad_service.h"
#include "ads/register_types.h"
#include "base/files.h"
#include "base/json.h"
#include "cross_promo/ads_provider/cross_promo_providers.h"
#include "cross_promo/network/click_targets.h"
#include "cross_promo/register_types.h"
#include "cross_promo/units/banner.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "cross_promo/waterfall/cross_promo_waterfall_source.h"
#include "engine/system/address_opener.h"
#include "framework/privacy/consent.h"
#include "framework/privacy/consent_service.h"
#include "framework/utility/file_utility.h"
#include "platform/plugin_bridge.h"
#include "sandbox/cross_promo/web_view_stand_in.h"
#include "support/ads/ads_run.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/engine/ui.h"
#include "support/sandbox/sandbox_run.h"

// The behaviours that differ from a careless reading of the design, each where it matters.
namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace Halvex::Advertisements;
using namespace ::testing;
using WaterfallSource::CrossPromoWaterfallSource;

// The late lookup in the withdrawn-consent test answers with this id. It has to differ from
// NoAdvertisingId, or that test could not tell a used id from a refused one.
constexpr std::string_view phoneId = "5b1c0f2e-7d41-4c9a-9e0d-3f6a2b8c1d47";

// Reads the journal afresh on each call, so it can serve as a RunUntil condition. Bodies keep the
// journal's order: index 1 is the second query for that queue, however many queries for other
// queues lie between.
std::vector<Json> QueueQueries(std::string_view queue) {
    std::vector<Json> bodies;
    for (const auto& request : TheJournal().Requests("/api/runtime/queue")) {
        Json body = Json::parse(request.body);
        if (body["queueName"] == queue) bodies.push_back(std::move(body));
    }
    return bodies;
}

// Both modules register their types before the services start. Anything that has to be in place
// for the first query, such as a fault switch or a replaced plug-in method, must be set before
// this call.
void StartPromotion(std::string_view config = {}) {
    Halvex::Advertisements::RegisterTypes(TypeRegistry::Global());
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    StartServices(config);
}

// Empty while there is no file to read, which lets the first launch wait for the file to appear.
std::optional<std::string> CacheFile() {
    return Halvex::FileUtility::ReadTextFile(CrossPromoWaterfallSource::CacheFileName("offline"),
                                             Halvex::TargetDirectory::PersistentDataPath);
}

TEST(CrossPromoMends, AnUnreadableOfflineAnswerKeepsTheGoodCacheFile) {
    // Each launch is a process of its own: the good copy waits in the data folder.
    const auto goodCopy = [] { return DataFolder() / "good-offline-answer.json"; };
    // This launch runs without faults, so the file that it leaves is the reference for both faulty
    // launches.
    Launch([&] {
        StartPromotion();
        ASSERT_TRUE(RunUntil([] { return CacheFile().has_value(); }, 10));
        // The copy goes under another name, because the later launches work on the cache file
        // itself and need something untouched to compare it with.
        WriteFileAtomically(goodCopy(), *CacheFile());
    });
    // Two kinds of unreadable answer: garbage, and a success status with nothing in the body. The
    // second shows that the status alone must not be enough to replace the file.
    for (const char* fault :
         {"fail garbage path /api/runtime/queue", "fail status 200 path /api/runtime/queue body "}) {
        Launch([&] {
            SetSwitch(fault);
            StartPromotion();
            ASSERT_TRUE(RunUntil([] { return QueueQueries("offline").size() == 1; }, 10));
            // The journal shows that the query was sent, not that its answer was handled. Without
            // these frames the comparison could pass before the bad answer had any chance to touch
            // the file.
            Frames(5);
            TakeErrors("[CPWaterfallSource] Exception occured while querying for ads");
            EXPECT_EQ(CacheFile(), ReadFile(goodCopy())) << fault;
        });
    }
}

TEST(CrossPromoMends, ADenialTakesTheAdvertisingIdOutOfEveryLaterAddress) {
    StartPromotion();
    ASSERT_TRUE(RunUntil([] { return QueueQueries("default").size() == 1; }, 10));
    // The starting point has to be a real id. If it were NoAdvertisingId already, the checks after
    // the denial would prove nothing.
    EXPECT_NE(CrossPromo().CachedAdvertisingId(), CrossPromoService::NoAdvertisingId);

    // The phone's "limit ad tracking" is the denial of this consent.
    SetSwitch("limit_ad_tracking on");
    // The switch only changes what the phone will say. Asking for the consent again brings the
    // denial to the services, and the second default query follows from that.
    Await(Halvex::Core::GetService<Halvex::IConsentService>()->AskForConsentAsync(
        Halvex::ConsentType::AdvertisingIdentifier));
    ASSERT_TRUE(RunUntil([] { return QueueQueries("default").size() == 2; }, 10));
    // Index 1 is the query sent after the denial. The cached id is checked as well, since later
    // addresses could still take the old one from there.
    EXPECT_EQ(QueueQueries("default")[1]["idfa"], CrossPromoService::NoAdvertisingId);
    EXPECT_EQ(CrossPromo().CachedAdvertisingId(), CrossPromoService::NoAdvertisingId);
}

TEST(CrossPromoMends, AnIdThatArrivesAfterTheConsentWasWithdrawnIsNeverUsed) {
    // The phone answers the advertising-id lookups only when the test says.
    const auto lookups = std::make_shared<std::vector<Platform::PluginObject>>();
    StartSandbox();
    // Replaces the lookup before the services start, so that even the first request for the id is
    // captured. Listeners are stored in the order of asking, and answer(n) replies to the one at
    // index n.
    Platform::PluginClass("com.halvex.gaid.GoogleAdvertisingId")
        .Define("fetchAdvertisingIdInfo", [lookups](Platform::PluginObject listener) { lookups->push_back(listener); });
    const auto answer = [&](std::size_t lookup) {
        // An ASSERT inside a lambda leaves only the lambda, so the test body would carry on after
        // a failure here.
        ASSERT_GT(lookups->size(), lookup);
        (*lookups)[lookup].Call("AdvertisingIdInfoReceived", false, std::string(phoneId), nullptr);
        Frames(2);
    };
    StartPromotion();
    // The first answer settles the consent, and a second lookup follows it. That second one stays
    // open through the whole change of consent below.
    answer(0);
    // Granted: the source asks for the id again, and this answer is held back.
    ASSERT_EQ(lookups->size(), 2u);
    // The default queue is not queried while its lookup is open, so the query that appears later
    // must come from the consent change.
    EXPECT_TRUE(QueueQueries("default").empty());

    // Meanwhile the build's consent setup is patched to have no advertising id.
    for (Halvex::ConsentTypeViewConfiguration& entry :
         Halvex::Core::GetConfigNode<Halvex::ConsentConfigNode>()->consentTypeViewConfigurations) {
        if (entry.consentType == Halvex::ConsentType::AdvertisingIdentifier) entry.consentViewTypeName.clear();
    }
    // Raised by hand, because the loop above only edits the configuration and tells nobody about
    // it.
    Halvex::Core::GetService<Halvex::IConsentService>()->consentChanged.Raise(
        Halvex::ConsentType::AdvertisingIdentifier);
    // The query goes out although lookup 1 is still unanswered: a withdrawn consent ends the wait
    // for the id.
    ASSERT_TRUE(RunUntil([] { return QueueQueries("default").size() == 1; }, 10));

    // Now the stale answer arrives with a usable id. It must neither reach the cached id nor set
    // off another query.
    answer(1);
    // Twenty frames give a mistaken second query time to show up before the count is checked.
    Frames(20);
    const std::vector<Json> queries = QueueQueries("default");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0]["idfa"], CrossPromoService::NoAdvertisingId);
    EXPECT_EQ(CrossPromo().CachedAdvertisingId(), CrossPromoService::NoAdvertisingId);
    TakeErrors("is unavailable");
}

TEST(CrossPromoMends, AnUnreadableMoreGamesAnswerDoesNotStandInForTheNextRequest) {
    // Only the first request is spoilt, so the second one gets a proper answer and the two can be
    // told apart.
    SetSwitch("fail garbage path /api/runtime/MoreGamesQueue nth 1");
    StartPromotion();
    ASSERT_TRUE(RunUntil([] { return TheJournal().Requests("/api/runtime/MoreGamesQueue").size() == 1; }, 10));
    Frames(2);
    EXPECT_EQ(TakeErrors("[MoreGames Waterfall Source]  Error deserializing response"), 1);
    EXPECT_FALSE(CrossPromo().IsAdAvailable(AdUnit::MoreGames));

    SetSwitch("limit_ad_tracking on");
    // The changed consent makes the source ask for the More Games data again.
    Await(Halvex::Core::GetService<Halvex::IConsentService>()->AskForConsentAsync(
        Halvex::ConsentType::AdvertisingIdentifier));
    ASSERT_TRUE(RunUntil([] { return TheJournal().Requests("/api/runtime/MoreGamesQueue").size() == 2; }, 10));
    // The page can become available only through the second answer, as the first was checked above
    // to have given nothing.
    EXPECT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::MoreGames); }, 5));
}

TEST(CrossPromoMends, AClickTrackerThatRedirectsInACircleIsLeftAfterTwentySteps) {
    ShowInfoLines();
    StartPromotion();
    Android::ClickTargetAndroid target;
    EXPECT_EQ(Await(target.HandleRedirectClickEvent(TheServers().Url() + "/cp/track/loop")), std::nullopt);
    // The address redirects to itself, so each step is one more request to it. The limit of twenty
    // counts the first request too.
    EXPECT_EQ(TheJournal().Requests("/cp/track/loop").size(), 20u);
    EXPECT_EQ(CountLogged("[CP] Click tracking failed with response code Found."), 1);
}

TEST(CrossPromoMends, AClickOpensOnlyTheWebOrStorePagesThatAnAdNames) {
    StartPromotion();
    std::vector<std::string> opened;
    // Records the address and reports it as opened through the comma operator. An address missing
    // from the list was therefore stopped before it came to the handler.
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    // The pointer to member lets one helper fill either webUrl or storeUrl, the fields that the
    // two kinds of click target are given here.
    const auto ad = [](std::string DisplayedAdInfo::* field, std::string address) {
        auto info = std::make_shared<DisplayedAdInfo>();
        info->alreadyClicked = true;
        (*info).*field = std::move(address);
        return info;
    };
    ClickTargetWeb web;
    Android::ClickTargetAndroid android;
    // The data, intent and javascript addresses are each refused with a log line, which gives the
    // count of 3 below. The https page goes last, to show that a refusal does not block later
    // clicks.
    Await(web.ExecuteClick(AdUnit::Interstitial, ad(&DisplayedAdInfo::webUrl, "data:text/html,<script>1</script>")));
    Await(web.ExecuteClick(AdUnit::Interstitial, ad(&DisplayedAdInfo::webUrl, "intent://x#Intent;end")));
    Await(android.ExecuteClick(AdUnit::Interstitial, ad(&DisplayedAdInfo::storeUrl, "javascript:alert(1)")));
    Await(web.ExecuteClick(AdUnit::Interstitial, ad(&DisplayedAdInfo::webUrl, "https://game.example/page")));
    EXPECT_THAT(opened, ElementsAre("https://game.example/page"));
    EXPECT_EQ(CountLogged("Refused to open an address of scheme"), 3);

    // Where a tracker's redirects end, checked before the store's plug-in gets it.
    AndroidStore::OpenStore("com.android.vending", "javascript:alert('play.google.com/store')", false);
    EXPECT_THAT(TheJournal().Calls("webview", "OpenDeeplinkWithIntent"), testing::IsEmpty());
    EXPECT_EQ(CountLogged("[CP] Refused a store link that is no web or store page."), 1);
}

TEST(CrossPromoMends, ABannerRefusedUnderAFullscreenAdStaysFailed) {
    // Without fill from mediation the interstitial comes from cross-promotion, which is needed for
    // its own fullscreen flag to go up.
    SetSwitch("ads no-fill");
    StartPromotion();
    CrossPromoProvider::CrossPromoBannerProvider banner;
    banner.Prepare("default");
    ASSERT_TRUE(RunUntil([&] { return banner.State() == AdState::Ready; }, 20));
    ASSERT_TRUE(RunUntil([] { return InterstitialAds().IsReady(); }, 20));
    InterstitialAds().Show("I_REWARD_CLAIM");
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsFullscreenAdCurrentlyDisplayed(); }, 20));

    banner.Show("default");
    // No frame passes after Show, so the refusal must be recorded within the call itself, in the
    // state as well as in the result.
    EXPECT_EQ(banner.State(), AdState::ShowFailed);
    EXPECT_FALSE(banner.CurrentResult()->wasSuccess);
}

// The banner rotation shows a new banner each time, and a hide drops the banner from the provider's current ad:
// neither may leave the plug-in holding a banner that nobody destroys.
TEST(CrossPromoMends, EveryBannerShownIsUnloadedBeforeTheNextAndOnDestroyAfterAHide) {
    StartPromotion();
    CrossPromoProvider::CrossPromoBannerProvider banner;
    banner.Prepare("default");
    ASSERT_TRUE(RunUntil([&] { return banner.State() == AdState::Ready; }, 20));
    // The controller's table of banners is read through its concrete type. The cast to a reference
    // throws if the unit has another kind of controller.
    const auto& units =
        dynamic_cast<const CrossPromoBannerController&>(*CrossPromo().GetAdUnitController(AdUnit::Banner));
    const auto& webView = StartSandbox().Get<Sandbox::WebViewStandIn>();
    const auto shownIds = [] {
        std::vector<std::string> ids;
        for (const auto& call : TheJournal().Calls("webview", "ShowBanner")) ids.push_back(call.details);
        return ids;
    };
    // An id stays in the table until the banner is unloaded, so counting the shown ids still held
    // tells how many the plug-in has not let go.
    const auto isHeld = [&](const std::string& id) { return units.Banners().contains(id); };

    for (int rotation = 0; rotation < 3; ++rotation) {
        banner.Show("default");
        // On the third pass three ids have been shown and exactly one may still be held, the
        // newest. The wait allows for an unloading that is reported some frames later.
        ASSERT_TRUE(RunUntil([&] { return webView.IsBannerUp() && std::ranges::count_if(shownIds(), isHeld) == 1; }, 2))
            << rotation;
    }
    banner.Hide();
    // Shown again without a new Prepare. This makes the fourth ShowBanner call, after the three of
    // the loop.
    banner.Show("default");
    ASSERT_TRUE(RunUntil([&] { return webView.IsBannerUp() && std::ranges::count_if(shownIds(), isHeld) == 1; }, 2));
    banner.Hide();
    // The hide has already dropped the banner from the current ad, so Destroy must still find it
    // and have it unloaded.
    banner.Destroy();
    EXPECT_TRUE(RunUntil([&] { return std::ranges::none_of(shownIds(), isHeld); }, 2));
    EXPECT_EQ(shownIds().size(), 4u);
    EXPECT_FALSE(webView.IsBannerUp());
    EXPECT_EQ(CountLogged("w/o properly destroying previous banner"), 0);
    // Four shown and four unloaded: none left behind and none unloaded twice.
    EXPECT_EQ(TheJournal().Calls("webview", "UnloadBanner").size(), 4u);
}

// Each prepare and each show of the rotation makes a banner, and the plug-in reports the unloading only of those that
// it was given: the others leave the table once nobody holds them, so that it does not grow while the game runs.
TEST(CrossPromoMends, TheBannerTableHoldsOnlyTheBannersInUse) {
    StartPromotion();
    CrossPromoProvider::CrossPromoBannerProvider banner;
    const auto& units =
        dynamic_cast<const CrossPromoBannerController&>(*CrossPromo().GetAdUnitController(AdUnit::Banner));
    const auto& webView = StartSandbox().Get<Sandbox::WebViewStandIn>();
    for (int rotation = 0; rotation < 6; ++rotation) {
        banner.Prepare("default");
        ASSERT_TRUE(RunUntil([&] { return banner.State() == AdState::Ready; }, 20)) << rotation;
        banner.Show("default");
        // Here the whole table is counted, not just the shown ids. Six passes make twelve banners,
        // six by Prepare and six by Show, yet each pass must end with one.
        ASSERT_TRUE(RunUntil([&] { return webView.IsBannerUp() && units.Banners().size() == 1; }, 2)) << rotation;
    }
    banner.Hide();
    banner.Destroy();
    EXPECT_TRUE(RunUntil([&] { return units.Banners().empty(); }, 2));
    EXPECT_EQ(TheJournal().Calls("webview", "ShowBanner").size(), 6u);
}

TEST(CrossPromoMends, ARestartedFrameworkFetchesAgainWhenTheFirstPrepareDoes) {
    // With preparation on start switched off, the first fetch waits for the first prepare. The
    // restart has to bring back that state, or the second query would not come.
    StartPromotion(R"({"CrossPromo": {"prepareQueuesOnInit": false}})");
    ASSERT_TRUE(RunUntil([] { return QueueQueries("offline").size() == 1; }, 20));
    RestartServices();
    // The journal outlives the restart, so the expected count is 2 and not 1.
    EXPECT_TRUE(RunUntil([] { return QueueQueries("offline").size() == 2; }, 20));
}

}  // namespace
}  // namespace sw::test
