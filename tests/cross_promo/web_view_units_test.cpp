#include <gmock/gmock.h>

#include "base/format.h"
#include "cross_promo/units/banner.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "cross_promo/units/fullscreen_units.h"
#include "cross_promo/units/web_view_bridge.h"
#include "platform/plugin_bridge.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

// The ads that the web-view plug-in shows, driven by the events that it would send.
namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

using EventHandler = void (*)(const std::string&, const std::string&, const std::optional<std::string>&);

class WebViewUnitsTest : public Test {
protected:
    void SetUp() override {
        ShowInfoLines();
        StartCrossPromo();
        // The plug-in takes the shows and sends nothing by itself.
        SetSwitch("webview_display silent");
    }

    static std::string Impression(const std::string& game) {
        return TheServers().Url() + "/cp/track/impression?game=" + game;
    }
    static int Impressions() { return static_cast<int>(TheJournal().Requests("/cp/track/impression").size()); }

    /// The game's page and film downloaded, its impression tracked by the sandbox.
    static void Offer(AdUnit unit, const char* game, const char* film = ".mp4") {
        ServeCreative(std::string(game) + ".html");
        ServeCreative(std::string(game) + film);
        WaterfallEntry entry = EntryFor(game, "default", true);
        entry.contentAssetsUrl["video"] = CreativeUrl(std::string(game) + film);
        entry.impressionUrls = {Impression(game)};
        CrossPromo().GetAdUnitController(unit)->SetWaterfallsData({entry});
        ASSERT_TRUE(RunUntil([] { return CrossPromo().AssetsDownloadManager().ActiveDownloads() == 0; }, 10));
    }
    template <class Ad>
    static std::shared_ptr<Ad> Take(AdUnit unit) {
        auto ad = std::dynamic_pointer_cast<Ad>(CrossPromo().GetAd(unit, "default"));
        if (!ad) throw Error("No ad.");
        return ad;
    }
    static WebViewFullscreenController& Fullscreen(AdUnit unit) {
        return dynamic_cast<WebViewFullscreenController&>(*CrossPromo().GetAdUnitController(unit));
    }
    /// The ad's events, in order.
    void Watch(IAd& ad) {
        ad.shown.Subscribe([this] { events.emplace_back("shown"); });
        ad.showFailed.Subscribe([this] { events.emplace_back("failed"); });
        ad.clicked.Subscribe([this] { events.emplace_back("clicked"); });
        ad.hidden.Subscribe([this] { events.emplace_back("hidden"); });
    }

    std::vector<std::string> events;
};

struct FullscreenUnit {
    AdUnit unit;
    EventHandler handle;
    const char* name;
    const char* unsetError;
};

const FullscreenUnit fullscreenUnits[] = {
    {AdUnit::Interstitial, &CrossPromoInterstitialController::HandleAdEvent, "interstitial",
     "[CP] Interstitial event received, but the controller is not set!"},
    {AdUnit::Rewarded, &CrossPromoRewardedController::HandleAdEvent, "rewarded",
     "[CP] Rewarded event received, but the controller is not set!"},
};

TEST_F(WebViewUnitsTest, AFullscreenAdIsShownOnceItsPageSaysSoAndEndsAFrameAfterItsHiddenEvent) {
    for (const FullscreenUnit& format : fullscreenUnits) {
        SCOPED_TRACE(format.name);
        Offer(format.unit, "g1");
        WebViewFullscreenController& controller = Fullscreen(format.unit);
        const int before = Impressions();

        // A show that the page reports as failed counts nothing.
        const auto failing = Take<WebViewFullscreenAd>(format.unit);
        events.clear();
        Watch(*failing);
        for (const std::optional<std::string>& data :
             {std::optional<std::string>("yes"), std::optional<std::string>(""), std::optional<std::string>()}) {
            format.handle(failing->Identifier(), "shown", data);
        }
        EXPECT_THAT(events, ElementsAre("failed", "failed", "failed"));
        EXPECT_FALSE(controller.IsCurrentlyDisplayingFullscreenAd());

        const auto ad = Take<WebViewFullscreenAd>(format.unit);
        events.clear();
        Watch(*ad);
        ad->Show();
        EXPECT_EQ(TheJournal()
                      .Calls("webview", format.unit == AdUnit::Rewarded ? "ShowRewarded" : "ShowInterstitial")
                      .back()
                      .details,
                  ad->Identifier());
        format.handle(ad->Identifier(), "shown", " True ");
        format.handle(ad->Identifier(), "shown", "true");
        EXPECT_TRUE(controller.IsCurrentlyDisplayingFullscreenAd());
        EXPECT_TRUE(CrossPromo().IsFullscreenAdCurrentlyDisplayed());
        EXPECT_TRUE(RunUntil([&] { return Impressions() == before + 1; }, 5));

        format.handle(ad->Identifier(), "hidden", std::nullopt);
        EXPECT_FALSE(controller.IsCurrentlyDisplayingFullscreenAd());
        EXPECT_FALSE(controller.ActiveAds().contains(ad->Identifier()));
        EXPECT_THAT(events, ElementsAre("shown", "shown"));
        Frames(2);
        EXPECT_THAT(events, ElementsAre("shown", "shown", "hidden"));
        EXPECT_EQ(Impressions(), before + 1);

        format.handle(ad->Identifier(), "hidden", std::nullopt);
        EXPECT_EQ(CountLogged(Format("Received a 'hidden' event for {0} which is no longer available.", format.name)),
                  1);
        const std::size_t shows = TheJournal().Calls("webview").size();
        EXPECT_THROW(ad->Show(), InvalidOperationError);
        EXPECT_EQ(TheJournal().Calls("webview").size(), shows);
        EXPECT_THAT(events, ElementsAre("shown", "shown", "hidden"));
    }
}

TEST_F(WebViewUnitsTest, AClickRecordIsOneSplitClickForItsAppAndAnImpressionRecordFiresEachItem) {
    for (const FullscreenUnit& format : fullscreenUnits) {
        SCOPED_TRACE(format.name);
        Offer(format.unit, "g1");
        const auto ad = Take<WebViewFullscreenAd>(format.unit);
        events.clear();
        Watch(*ad);
        TheJournal().Clear();
        const std::string click = TheServers().Url() + "/cp/track/click?game=tiny-tram";
        format.handle(ad->Identifier(), "click", R"({"links":[")" + click + R"("],"platformId":"com.sandbox.p1"})");
        ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 5));
        Frames(5);
        EXPECT_THAT(events, ElementsAre("clicked"));
        EXPECT_EQ(TheJournal().Requests("/cp/track/click?game=tiny-tram").size(), 1u);
        EXPECT_THAT(ad->DisplayedAdInfo()->AlreadyClickedSplit(), ElementsAre("com.sandbox.p1"));
        EXPECT_TRUE(ad->DisplayedAdInfo()->AlreadyClicked());

        // A plain click, and unreadable data that does nothing.
        format.handle(ad->Identifier(), "click", "click");
        ASSERT_TRUE(RunUntil([&] { return events.size() == 2; }, 5));
        format.handle(ad->Identifier(), "click", "{not json");
        Frames(5);
        EXPECT_THAT(events, ElementsAre("clicked", "clicked"));

        format.handle(ad->Identifier(), "impression",
                      R"({"data":[{"links":[")" + Impression("a") + R"("],"platformId":"p1"},{"links":[")" +
                          Impression("b") + R"("],"platformId":"p2"}]})");
        ASSERT_TRUE(RunUntil([] { return Impressions() == 2; }, 5));
        const auto requests = TheJournal().Requests("/cp/track/impression");
        EXPECT_THAT(requests[0].path, HasSubstr("game=a%26af_ad_id"));
        EXPECT_THAT(requests[1].path, HasSubstr("game=b%26af_ad_id"));
        TakeErrors("[CP]");
    }
}

TEST_F(WebViewUnitsTest, EventsReachOnlyAnInitializedControllerAndUnknownOnesAreLogged) {
    for (const FullscreenUnit& format : fullscreenUnits) {
        SCOPED_TRACE(format.name);
        Offer(format.unit, "g1");
        WebViewFullscreenController& controller = Fullscreen(format.unit);
        const auto ad = Take<WebViewFullscreenAd>(format.unit);
        format.handle(ad->Identifier(), "shown", "true");
        ASSERT_TRUE(controller.IsCurrentlyDisplayingFullscreenAd());

        controller.Deinitialize();
        EXPECT_FALSE(controller.IsCurrentlyDisplayingFullscreenAd());
        format.handle(ad->Identifier(), "hidden", std::nullopt);
        EXPECT_EQ(TakeErrors(format.unsetError), 1);
        EXPECT_TRUE(controller.ActiveAds().contains(ad->Identifier()));
        controller.Initialize();

        format.handle(ad->Identifier(), "override", "x");
        EXPECT_EQ(TakeErrors("[CP] Unrecognised ad event override for ad " + ad->Identifier()), 1);
        // The rewarded ad alone knows this name.
        format.handle(ad->Identifier(), "OnAdHidden", "true");
        EXPECT_EQ(TakeErrors("[CP] Unrecognised ad event OnAdHidden"), format.unit == AdUnit::Interstitial ? 1 : 0);
        EXPECT_EQ(controller.ActiveAds().contains(ad->Identifier()), format.unit == AdUnit::Interstitial);
    }
}

TEST_F(WebViewUnitsTest, ARewardIsGrantedOnlyByAHiddenEventThatSaysTrue) {
    Offer(AdUnit::Rewarded, "g1");
    const WebViewFullscreenController& controller = Fullscreen(AdUnit::Rewarded);
    struct Case {
        const char* event;
        std::optional<std::string> data;
        bool reward;
    };
    const std::vector<Case> cases{
        {"hidden", " TRUE ", true},
        {"OnAdHidden", "false", false},
        {"hidden", std::nullopt, false},
        {nullptr, std::nullopt, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.event ? each.event : "hidden by its owner");
        const auto ad = Take<Rewarded>(AdUnit::Rewarded);
        events.clear();
        Watch(*ad);
        ad->hiddenWithResult.Subscribe([&](bool reward) { events.push_back(reward ? "reward" : "no reward"); });
        if (each.event) {
            CrossPromoRewardedController::HandleAdEvent(ad->Identifier(), each.event, each.data);
        } else {
            ad->Hide();
        }
        EXPECT_THAT(events, IsEmpty());
        EXPECT_FALSE(ad->GrantReward());
        Frames(2);
        EXPECT_THAT(events, ElementsAre(each.reward ? "reward" : "no reward", "hidden"));
        EXPECT_EQ(ad->GrantReward(), each.reward);
        EXPECT_TRUE(ad->IsDestroyed());
        // Only the plug-in's event takes it from the live ads.
        EXPECT_EQ(controller.ActiveAds().contains(ad->Identifier()), each.event == nullptr);
    }
}

TEST_F(WebViewUnitsTest, TheRewardedUnitLogsWhyItHasNoAd) {
    auto& controller = *CrossPromo().GetAdUnitController(AdUnit::Rewarded);
    EXPECT_EQ(controller.GetAdForPlacement("default"), nullptr);
    // A queue whose creatives cannot be had.
    WaterfallEntry entry = EntryFor("gone", "default", true);
    controller.SetWaterfallsData({entry});
    ASSERT_TRUE(RunUntil([] { return CrossPromo().AssetsDownloadManager().ActiveDownloads() == 0; }, 10));
    EXPECT_EQ(controller.GetAdForPlacement("menu"), nullptr);
    EXPECT_EQ(CountLogged("[CP] Queue size for menu is 1."), 1);
    EXPECT_EQ(CountLogged("[CP] GetNextReadyQueueElement returned null, placement = menu."), 1);
    TakeErrors("");
}

TEST_F(WebViewUnitsTest, ABannerCountsOneImpressionAndAFailedShowUnloadsIt) {
    // A banner plug-in that reports nothing by itself.
    const auto calls = std::make_shared<std::vector<std::string>>();
    const Platform::PluginClass plugin = Platform::PluginClass::Register(webViewBannerClass);
    plugin.Define("Initialize", [calls] { calls->emplace_back("Initialize"); });
    plugin.Define("SetAdEventListener", [calls](Platform::PluginObject) { calls->emplace_back("SetAdEventListener"); });
    plugin.Define("ShowBanner", [calls](std::string id, std::string, std::string contents) {
        calls->push_back("ShowBanner " + id + " " + contents);
    });
    plugin.Define("HideBanner", [calls] { calls->emplace_back("HideBanner"); });
    plugin.Define("UnloadBanner", [calls] { calls->emplace_back("UnloadBanner"); });
    Offer(AdUnit::Banner, "b1", ".webm");
    const auto banner = Take<Banner>(AdUnit::Banner);
    const auto second = Take<Banner>(AdUnit::Banner);
    events.clear();
    Watch(*banner);
    banner->Show();
    banner->Hide();
    banner->Show();
    second->Show();
    const std::string contents =
        R"({"$asset_path_0$":"file://)" +
        dynamic_cast<const DisplayedAdInfo&>(*banner->DisplayedAdInfo()).AdData()->localContentAssetUrl() + R"("})";
    EXPECT_THAT(*calls,
                ElementsAre("Initialize", "SetAdEventListener", "ShowBanner " + banner->Identifier() + " " + contents,
                            "HideBanner", "ShowBanner " + banner->Identifier() + " " + contents,
                            "ShowBanner " + second->Identifier() + " " + contents));
    EXPECT_THAT(events, ElementsAre("hidden"));
    CrossPromoBannerController::HandleAdEvent(banner->Identifier(), "shown", "true");
    CrossPromoBannerController::HandleAdEvent(banner->Identifier(), "shown", "TRUE");
    EXPECT_THAT(events, ElementsAre("hidden", "shown", "shown"));
    EXPECT_TRUE(RunUntil([] { return Impressions() == 1; }, 5));
    Frames(10);
    EXPECT_EQ(Impressions(), 1);

    CrossPromoBannerController::HandleAdEvent(banner->Identifier(), "impression", "");
    EXPECT_EQ(TakeErrors("[CP] Unrecognized ad event impression for banner with id " + banner->Identifier()), 1);

    calls->clear();
    CrossPromoBannerController::HandleAdEvent(banner->Identifier(), "shown", "no");
    EXPECT_THAT(events, ElementsAre("hidden", "shown", "shown", "failed"));
    EXPECT_THAT(*calls, ElementsAre("UnloadBanner"));
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_THROW(banner->Show(), InvalidOperationError);

    // It leaves the table only when the plug-in says that it is gone.
    const auto& controller =
        dynamic_cast<const CrossPromoBannerController&>(*CrossPromo().GetAdUnitController(AdUnit::Banner));
    EXPECT_TRUE(controller.Banners().contains(banner->Identifier()));
    CrossPromoBannerController::HandleAdEvent(banner->Identifier(), "unloaded", std::nullopt);
    EXPECT_FALSE(controller.Banners().contains(banner->Identifier()));
    CrossPromoBannerController::HandleAdEvent(banner->Identifier(), "unloaded", std::nullopt);
    EXPECT_EQ(CountLogged("[CP] Couldn't match banner on unload event! Id: " + banner->Identifier()), 1);
}

TEST_F(WebViewUnitsTest, ABannerKeepsOnlyCreativesThatItCanPlay) {
    auto& controller = *CrossPromo().GetAdUnitController(AdUnit::Banner);
    const auto entry = [](const char* game, std::vector<std::string> films) {
        WaterfallEntry made = EntryFor(game, "default", true);
        const auto asset = [](std::string address) {
            auto result = std::make_shared<Asset>();
            result->RemoteUri = std::move(address);
            return result;
        };
        for (const std::string& film : films) {
            made.contents.emplace_back(asset(CreativeUrl(std::string(game) + ".html")),
                                       asset(CreativeUrl(game + film)));
        }
        return made;
    };
    controller.SetWaterfallsData({entry("mixed", {".mp4", ".webm"}), entry("only", {".mp4"}), entry("upper", {".MP4"}),
                                  EntryFor("bare", "default", true)});
    std::vector<std::string> kept;
    for (const AdDataPtr& ad : dynamic_cast<CrossPromoBannerController&>(controller).Queues().at("default")->Ads()) {
        kept.push_back(ad->name + " " + std::to_string(ad->contents.size()));
    }
    EXPECT_THAT(kept, ElementsAre("mixed 1", "upper 1"));
    TakeErrors("");
}

}  // namespace
}  // namespace sw::test
