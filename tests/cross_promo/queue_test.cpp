/*
 * Checks how waterfall entries become queues of ads, which ad a queue offers next, and how the
 * shared download manager fills the ads with local files. A test starts the service, then gives
 * entries to the fixture's controller or requests straight to the manager. The two sides meet in
 * the ad: a finished download writes LocalUri into its asset, and that makes the ad ready for the
 * queue to offer. SettleDownloads lets the running downloads end before the ads are read. Files
 * that are not served give failing downloads, whose errors are then taken from the log.
 */
#include <gmock/gmock.h>

#include "cross_promo/network/ad_filters.h"
#include "cross_promo/network/network_handler.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

/// Says that the promoted app "com.sandbox.installed" is on the phone.
class InstalledAppFilter final : public IAdFilter {
public:
    static void Describe(TypeBuilder<InstalledAppFilter>& type) { type.Base<IAdFilter>(); }
    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const IAdFilterArgs&) override { return false; }
    std::string GetIosSchema(const IAdFilterArgs&) override { return {}; }
    // Phrased as a negative: true means that the app is absent and its ad may be offered. Only
    // "com.sandbox.installed" gives false, so an entry with that internalId is held back while
    // others pass.
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override {
        return args.BundleId() != "com.sandbox.installed";
    }
    void AddToFilter(const IAdFilterArgs&) override {}
};

class AdQueueTest : public Test {
protected:
    void SetUp() override {
        ShowInfoLines();
        TypeRegistry::Global().Add<InstalledAppFilter>();
    }

    static void Serve(std::initializer_list<const char*> games) {
        for (const char* game : games) ServeCreative(std::string(game) + ".mp4");
    }
    static bool IsDownloaded(const AdData& ad) { return !ad.localContentAssetUrl().empty(); }
    // Waits for the running downloads only. A request can still be waiting in the queue when this
    // returns, and the offline test below relies on that.
    static void SettleDownloads() {
        EXPECT_TRUE(RunUntil([] { return CrossPromo().AssetsDownloadManager().ActiveDownloads() == 0; }));
    }

    BareController controller;
};

TEST_F(AdQueueTest, DownloadsTheWholeOfflineQueueAndOnlyTheNextAdsOfTheOthers) {
    StartCrossPromo(CrossPromoConfig(R"("interstitialConfiguration": {"adsDownloadedInAdvance": 2})"));
    Serve({"g1", "g2", "g3", "o1", "o2", "o3"});
    controller.SetWaterfallsData({EntryFor("g1", "default"), EntryFor("g2", "default"), EntryFor("g3", "default"),
                                  EntryFor("o1", "offline"), EntryFor("o2", "offline"), EntryFor("o3", "offline")});
    SettleDownloads();

    std::vector<bool> offline;
    for (const AdDataPtr& ad : controller.Queue("offline").Ads()) offline.push_back(IsDownloaded(*ad));
    EXPECT_THAT(offline, ElementsAre(true, true, true));
    std::vector<bool> byDefault;
    for (const AdDataPtr& ad : controller.Queue("default").Ads()) byDefault.push_back(IsDownloaded(*ad));
    // The offline queue ignores the limit of 2 and gets all three files, while here the third ad,
    // g3, is left out although its file is served.
    EXPECT_THAT(byDefault, ElementsAre(true, true, false));
    EXPECT_TRUE(controller.IsAvailable());
}

TEST_F(AdQueueTest, FindsTheNextReadyAdAndComesBackToThoseItPassed) {
    StartCrossPromo();
    controller.SetWaterfallsData({EntryFor("g1", "default"), EntryFor("g2", "default"), EntryFor("g3", "default")});
    SettleDownloads();
    AdQueue& queue = controller.Queue("default");
    // No file is served, so a LocalUri written by hand is what makes an ad ready. With only g3
    // ready, the search passes positions 0 and 1 and stops at 2.
    queue.Ads()[2]->CurrentVideoAsset()->LocalUri = "/cache/g3.mp4";

    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.Ads()[2]);
    EXPECT_EQ(queue.CurrentAdIndex(), 2);
    // The server has none of the files: the test plays the downloader.
    queue.Ads()[0]->CurrentVideoAsset()->LocalUri = "/cache/g1.mp4";
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.Ads()[0]);
    EXPECT_EQ(queue.CurrentAdIndex(), 2);
    EXPECT_EQ(CountLogged("[CP] Next ad is ready at 1 of 3"), 1);

    // The index counts on past the end of the list: 2 becomes 3 in a queue of three ads. Below, g2
    // comes first because it was passed earlier and not yet offered; after it, position 3 falls on
    // 3 % 3 = 0, which is g1.
    queue.Advance();
    EXPECT_EQ(queue.CurrentAdIndex(), 3);
    queue.Ads()[1]->CurrentVideoAsset()->LocalUri = "/cache/g2.mp4";
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.Ads()[1]);
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.Ads()[0]);
    SettleDownloads();
    EXPECT_GE(TakeErrors("[CP] Could not download asset"), 1);
    TakeErrors("HTTP status 404");
}

TEST_F(AdQueueTest, NeverOffersNorDownloadsAnInstalledGame) {
    StartCrossPromo();
    Serve({"installed", "g2"});
    WaterfallEntry installed = EntryFor("installed", "default");
    installed.internalId = "com.sandbox.installed";
    controller.SetWaterfallsData({installed, EntryFor("g2", "default")});
    SettleDownloads();
    AdQueue& queue = controller.Queue("default");
    // The file is served, so its absence here comes from the filter and not from a failed
    // download.
    EXPECT_FALSE(IsDownloaded(*queue.Ads()[0]));
    EXPECT_TRUE(IsDownloaded(*queue.Ads()[1]));
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.Ads()[1]);
    queue.Advance();
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.Ads()[1]);
}

TEST_F(AdQueueTest, OffersAndDownloadsAnInstalledGameWhoseEntryIgnoresTheFilter) {
    StartCrossPromo();
    Serve({"installed", "pinned"});
    WaterfallEntry filtered = EntryFor("installed", "default");
    filtered.internalId = "com.sandbox.installed";
    WaterfallEntry pinned = EntryFor("pinned", "default");
    pinned.internalId = "com.sandbox.installed";
    // Both entries carry the installed app's id and both files are served; this flag is what lets
    // the second one be downloaded and offered.
    pinned.ignoreWhitelist = true;
    controller.SetWaterfallsData({filtered, pinned});
    SettleDownloads();
    AdQueue& queue = controller.Queue("default");
    EXPECT_FALSE(IsDownloaded(*queue.Ads()[0]));
    EXPECT_TRUE(IsDownloaded(*queue.Ads()[1]));
    EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.Ads()[1]);
    EXPECT_TRUE(controller.IsAvailable());
}

TEST_F(AdQueueTest, AnswersForThePlacementOrElseTheDefaultOneAndNeedsAVideo) {
    StartCrossPromo();
    EXPECT_FALSE(controller.IsAdAvailableForPlacement("default"));
    Serve({"g1"});
    WaterfallEntry pageOnly = EntryFor("page", "pages", true);
    pageOnly.contentAssetsUrl.clear();
    pageOnly.contentAssetsUrl["other"] = "unused";
    ServeCreative("page.html");
    controller.SetWaterfallsData({EntryFor("g1", "default"), pageOnly});
    SettleDownloads();
    // No queue has this name, so the default queue answers with g1. "pages" does exist and answers
    // for itself: its ad has a page but no video, so it counts as unavailable, though a search
    // with the flags turned round to (true, false) still finds it.
    EXPECT_TRUE(controller.IsAdAvailableForPlacement("I_REWARD_CLAIM"));
    EXPECT_FALSE(controller.IsAdAvailableForPlacement("pages"));
    EXPECT_NE(controller.Queue("pages").GetNextReadyQueueElement(true, false), nullptr);

    controller.AdvanceQueue("I_REWARD_CLAIM");
    EXPECT_EQ(controller.Queue("default").CurrentAdIndex(), 1);
    EXPECT_THROW(controller.AdvanceQueue(""), ArgumentError);
}

TEST_F(AdQueueTest, AnImpressionMovesTheShownAdToItsNextVariantAndFetchesTheNextAd) {
    StartCrossPromo();
    Serve({"g1", "g2", "g3", "v2"});
    WaterfallEntry first = EntryFor("g1", "default");
    first.contents = {Content(nullptr, AdData::FromWaterfallEntry(first)->CurrentVideoAsset()),
                      Content(nullptr, AdData::FromWaterfallEntry(EntryFor("v2", "default"))->CurrentVideoAsset())};
    controller.SetWaterfallsData({first, EntryFor("g2", "default"), EntryFor("g3", "default")});
    SettleDownloads();
    AdQueue& queue = controller.Queue("default");
    // Only one ad is fetched ahead here, so g2 is still missing although its file is served. After
    // the advance the window moves by one: g2 arrives and g3 stays out.
    EXPECT_FALSE(IsDownloaded(*queue.Ads()[1]));

    controller.AdvanceQueue("default");
    SettleDownloads();
    EXPECT_EQ(queue.Ads()[0]->ContentIndex, 1);
    EXPECT_EQ(queue.CurrentAdIndex(), 1);
    EXPECT_TRUE(IsDownloaded(*queue.Ads()[1]));
    EXPECT_FALSE(IsDownloaded(*queue.Ads()[2]));
}

TEST_F(AdQueueTest, ADownloadThatFailsOfflineIsDroppedQuietlyAndHoldsTheQueueUntilTheNext) {
    StartCrossPromo();
    AssetsDownloadManager& downloads = CrossPromo().AssetsDownloadManager();
    downloads.SetMaximumActiveDownloads(1);
    Serve({"b", "c"});
    std::vector<AdDataPtr> ads;
    for (const char* game : {"missing", "b", "c"}) ads.push_back(AdData::FromWaterfallEntry(EntryFor(game, "default")));
    NetworkHandler::SetOffline(true);
    // Only the first two ads are requested: "missing" takes the single slot and b waits behind it.
    // When the first fails in offline mode, b stays queued until the request for c sets the queue
    // going again.
    for (int i = 0; i < 2; ++i) downloads.QueueAssetDownload(ads[i]->remoteContentAssetUrl(), true, ads[i], 2);
    SettleDownloads();
    EXPECT_EQ(CountLogged("[CP] Could not download asset"), 0);
    EXPECT_TRUE(downloads.IsQueued(ads[1]->remoteContentAssetUrl()));

    // The offline flag is still set, yet both files arrive: it changes how a failure is treated,
    // not whether a request is sent.
    downloads.QueueAssetDownload(ads[2]->remoteContentAssetUrl(), true, ads[2], 2);
    SettleDownloads();
    EXPECT_TRUE(IsDownloaded(*ads[1]) && IsDownloaded(*ads[2]));
    TakeErrors("HTTP status 404");
}

TEST_F(AdQueueTest, DownloadsACreativeOnceForAllTheAdsThatShareIt) {
    StartCrossPromo();
    Serve({"shared"});
    WaterfallEntry first = EntryFor("shared", "offline");
    WaterfallEntry second = EntryFor("shared", "offline");
    // Only the id differs, so two separate ads ask for one url, and one received file has to fill
    // both.
    second.internalId = "com.sandbox.other";
    controller.SetWaterfallsData({first, second});
    SettleDownloads();
    EXPECT_EQ(CountLogged("[CP] Received asset"), 1);
    for (const AdDataPtr& ad : controller.Queue("offline").Ads()) EXPECT_TRUE(IsDownloaded(*ad));

    // Wanted again later, it is there at once.
    AdDataPtr late = AdData::FromWaterfallEntry(first);
    // No frame runs before the check, so a file already received must be filled in within this
    // call.
    CrossPromo().AssetsDownloadManager().QueueAssetDownload(late->remoteContentAssetUrl(), true, late, 2);
    EXPECT_TRUE(IsDownloaded(*late));
    EXPECT_EQ(CountLogged("[CP] Received asset"), 1);
}

TEST_F(AdQueueTest, WritesAFileIntoTheVariantThatAskedForItThoughTheAdRotated) {
    StartCrossPromo();
    Serve({"v1"});
    auto asset = [](const std::string& file) {
        auto made = std::make_shared<Asset>();
        made->RemoteUri = CreativeUrl(file);
        return made;
    };
    WaterfallEntry entry = EntryFor("g1", "default");
    entry.contents = {Content(nullptr, asset("v1.mp4")), Content(nullptr, asset("v2.mp4"))};
    const AdDataPtr ad = AdData::FromWaterfallEntry(entry);
    AssetsDownloadManager& downloads = CrossPromo().AssetsDownloadManager();
    // A limit of 0 keeps the request for v1.mp4 waiting, so that the rotation to the second
    // variant comes before the download starts.
    downloads.SetMaximumActiveDownloads(0);
    downloads.QueueAssetDownload(ad->remoteContentAssetUrl(), true, ad, 2);
    ad->RotateContent();
    downloads.SetMaximumActiveDownloads(3);
    Serve({"v2"});
    // This request is there to set the waiting v1.mp4 going under the new limit. Its own file is
    // not served, and that failure gives the errors taken below.
    downloads.QueueAssetDownload(CreativeUrl("unused.mp4"), true, std::make_shared<AdData>(), 5);
    EXPECT_TRUE(RunUntil([&] { return !ad->contents[0].VideoAsset()->LocalUri.empty(); }, 5));
    TakeErrors("Could not download asset");
    TakeErrors("HTTP status 404");
    EXPECT_THAT(ad->contents[0].VideoAsset()->LocalUri, HasSubstr("v1"));
    EXPECT_EQ(ad->contents[1].VideoAsset()->LocalUri, "");
}

TEST_F(AdQueueTest, RunsAFewDownloadsAtATimeAndLetsAWantedCreativeOvertake) {
    StartCrossPromo();
    AssetsDownloadManager& downloads = CrossPromo().AssetsDownloadManager();
    const char* games[] = {"a", "b", "c", "d", "e"};
    std::vector<AdDataPtr> ads;
    for (const char* game : games) {
        ServeCreative(std::string(game) + ".mp4");
        ads.push_back(AdData::FromWaterfallEntry(EntryFor(game, "default")));
        downloads.QueueAssetDownload(ads.back()->remoteContentAssetUrl(), true, ads.back(), 2);
    }
    EXPECT_EQ(downloads.ActiveDownloads(), 3);
    EXPECT_TRUE(downloads.IsQueued(CreativeUrl("d.mp4")));
    // With three slots a, b and c run while d and e wait. Another ad now asks for e, which moves
    // it ahead of d, and the one download has to fill both of e's ads.
    const AdDataPtr again = AdData::FromWaterfallEntry(EntryFor("e", "default"));
    downloads.QueueAssetDownload(again->remoteContentAssetUrl(), true, again, 2);
    SettleDownloads();

    std::vector<std::string> order;
    for (const LogLine& line : LogLines()) {
        if (line.text.find("[CP] Received asset") != std::string::npos) order.push_back(line.text);
    }
    ASSERT_EQ(order.size(), 5u);
    const auto position = [&](const char* file) {
        return std::ranges::find_if(order, [&](const std::string& text) { return text.find(file) != text.npos; }) -
               order.begin();
    };
    EXPECT_LT(position("/e.mp4"), position("/d.mp4"));
    EXPECT_TRUE(IsDownloaded(*again) && IsDownloaded(*ads[4]));
}

TEST_F(AdQueueTest, NeverTriesAFailedCreativeAgain) {
    StartCrossPromo();
    AssetsDownloadManager& downloads = CrossPromo().AssetsDownloadManager();
    const AdDataPtr ad = AdData::FromWaterfallEntry(EntryFor("missing", "default"));
    downloads.QueueAssetDownload(ad->remoteContentAssetUrl(), true, ad, 2);
    SettleDownloads();
    EXPECT_EQ(TakeErrors("[CP] Could not download asset"), 1);
    TakeErrors("HTTP status 404");
    // The failure is remembered for the url: the second request is neither started nor queued, and
    // the ad stays without a file.
    downloads.QueueAssetDownload(ad->remoteContentAssetUrl(), true, ad, 2);
    EXPECT_EQ(downloads.ActiveDownloads(), 0);
    EXPECT_FALSE(downloads.IsQueued(ad->remoteContentAssetUrl()));
    EXPECT_FALSE(IsDownloaded(*ad));
}

TEST_F(AdQueueTest, StopsWhatWaitsAndLetsTheRunningDownloadsFillTheirAds) {
    StartCrossPromo();
    AssetsDownloadManager& downloads = CrossPromo().AssetsDownloadManager();
    downloads.SetMaximumActiveDownloads(2);
    std::vector<AdDataPtr> ads;
    for (const char* game : {"a", "b", "c", "d", "e"}) {
        ServeCreative(std::string(game) + ".mp4");
        ads.push_back(AdData::FromWaterfallEntry(EntryFor(game, "default")));
        downloads.QueueAssetDownload(ads.back()->remoteContentAssetUrl(), true, ads.back(), 2);
    }
    // Two slots mean that a and b run while c, d and e wait. Stopping drops the three that wait;
    // the two that run still finish and fill their ads.
    downloads.StopAllDownloads();
    SettleDownloads();
    std::vector<bool> downloaded;
    for (const AdDataPtr& ad : ads) downloaded.push_back(IsDownloaded(*ad));
    EXPECT_THAT(downloaded, ElementsAre(true, true, false, false, false));
}

}  // namespace
}  // namespace sw::test
