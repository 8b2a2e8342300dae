/*
 * Exercises the cross-promotion waterfall source from two sides. Conversion tests build queue
 * items as JSON, deserialise them and pass them straight to ConvertToWaterfallEntry, then compare
 * the entry, its contents and the logged reason for a skip. The other tests mostly start the
 * services against the sandbox's server, wait with RunUntil for queries to appear in its journal,
 * and check the query bodies, the ad unit controllers or the log. Settings, switches, the screen
 * and the configuration node are shared state that the source reads, so a test sets them before
 * the step that depends on them. Log and journal counts accumulate, which is why many checks
 * compare with an earlier count or expect a running total.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "cross_promo/more_games/more_games_page.h"
#include "cross_promo/register_types.h"
#include "cross_promo/service/ad_unit_controller_base.h"
#include "cross_promo/waterfall/cross_promo_waterfall_source.h"
#include "cross_promo/waterfall/waterfall_source_config_node.h"
#include "engine/render/screen.h"
#include "engine/settings.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "framework/json/json.h"
#include "framework/privacy/consent_service.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

// What the waterfall source asks the server and what it makes of the answer.
namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace Halvex::CrossPromo::WaterfallSource;
using namespace ::testing;

// Stored in the "app.installer" setting, this makes the platform id "amazon". The same text is the
// vendor bundle id that an Amazon entry is expected to carry.
constexpr const char* amazonInstaller = "com.amazon.venezia";

// Parses the journalled requests of one route in the journal's order. It reads the journal anew on
// each call, so a RunUntil condition can poll it.
std::vector<Json> Bodies(std::string_view route) {
    std::vector<Json> bodies;
    for (const auto& request : TheJournal().Requests(route)) bodies.push_back(Json::parse(request.body));
    return bodies;
}

// The "offline" and "default" queries share one route and differ in their queueName, so they are
// told apart by the body. The more-games query has a route of its own and a null queueName, and
// does not show up here.
std::vector<Json> QueueQueries(std::string_view queue) {
    std::vector<Json> bodies;
    for (Json& body : Bodies("/api/runtime/queue")) {
        if (body["queueName"] == queue) bodies.push_back(std::move(body));
    }
    return bodies;
}

/// The real source over the sandbox's server, with the packaged configuration and these members merged over it.
void StartWithSource(std::string_view config = {}) {
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    StartServices(config);
}

// The name goes into the address, the id and originalName. Described() prints originalName, so the
// expected contents in the tables can be written with the short names alone.
Json Asset(std::string_view format, std::string_view name, bool split = false, bool moreGames = false) {
    return {{"url", "https://cdn.example/" + std::string(name)},
            {"adUnitFormat", format},
            {"assetId", "id-" + std::string(name)},
            {"originalName", name},
            {"size", "1080x1920"},
            {"isSplitScreen", split},
            {"isMoreGames", moreGames}};
}

// The empty utmSource makes the conversion fill in its own default. The shape also serves for the
// amazonStore and samsungStore targets, where just the bundle id tells the stores apart.
Json GooglePlay(std::string_view bundleId = "com.sandbox.orbit") {
    return {{"url", "https://play.example/" + std::string(bundleId)},
            {"useDefaultPage", true},
            {"bundleId", bundleId},
            {"utmSource", ""},
            {"ignoreWhitelist", true}};
}

// The productId stays "com.sandbox.orbit" whatever the click targets say. A test that gives a
// target another bundle id can therefore see which of the two reached the entry.
Json ItemJson(Json assets, Json clickTargets = {{"googlePlay", GooglePlay()}}) {
    return {{"productName", "Orbit"},      {"productId", "com.sandbox.orbit"},
            {"assets", std::move(assets)}, {"clickTargets", std::move(clickTargets)},
            {"creativeId", "cr-1"},        {"creativeName", "orbit-portrait"}};
}

// Goes through the text form and the real deserialiser, so the JSON member names are tested along
// with the conversion.
QueueItem Item(const Json& json) {
    return Halvex::Serialization::Json::DeserializeFromString<QueueItem>(json.dump());
}

/// "page|video" for each content, by the assets' original names; "container" for the banner page, "-" for none.
std::vector<std::string> Described(const std::optional<WaterfallEntry>& entry) {
    std::vector<std::string> described;
    // A skipped entry and an entry without contents both give an empty list, so a caller that must
    // tell them apart also checks the optional itself.
    if (!entry) return described;
    const auto name = [](const AssetPtr& asset) -> std::string {
        if (!asset) return "-";
        // An asset that came from the server's item has AssetInfo. The container page is made from
        // the configuration and has none, and that is how the two are told apart.
        return asset->AssetInfo ? asset->AssetInfo->originalName : "container";
    };
    for (const Content& content : entry->contents) {
        described.push_back(name(content.HtmlAsset()) + "|" + name(content.VideoAsset()));
    }
    return described;
}

TEST(QueueItemConversionTest, CopiesTheItemTheStoreTargetAndTheTrackingIntoTheEntry) {
    StartCrossPromo();
    // Three targets feed one entry: googlePlay gives the bundle id and store address, web gives
    // webUrl, and appStore gives the product page id even though the platform here is Android.
    Json json =
        ItemJson(Json::array({Asset("htmlInterstitialFormat", "page.html"), Asset("videoInterstitialFormat", "v.mp4")}),
                 {{"googlePlay", GooglePlay()},
                  {"web", {{"url", "https://web.example/orbit"}}},
                  {"appStore", {{"productPageId", "page-7"}}}});
    // The openInForeground flag splits the click links. Those with false, c1 and c2, become
    // clickUrls in their order. The first with true, "open", becomes directClickLink, and the
    // second, "open2", ends up in neither.
    json["analytics"] = {{"onImpression", {{{"uri", "https://t/i1"}}, {{"uri", "https://t/i2"}}}},
                         {"onClick",
                          {{{"uri", "https://t/c1"}, {"openInForeground", false}},
                           {{"uri", "https://t/open"}, {"openInForeground", true}},
                           {{"uri", "https://t/c2"}, {"openInForeground", false}},
                           {{"uri", "https://t/open2"}, {"openInForeground", true}}}}};
    CrossPromoWaterfallSource source;
    // Kept in a variable because the conversion takes the item by pointer; it has to outlive the
    // call.
    const QueueItem item = Item(json);
    const std::optional<WaterfallEntry> entry =
        source.ConvertToWaterfallEntry(&item, AdUnit::Interstitial, "waterfall-9", "I_REWARD_CLAIM");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->targetPlacement, "I_REWARD_CLAIM");
    EXPECT_EQ(entry->campaignId, "waterfall-9");
    EXPECT_EQ(entry->adUnit, AdUnit::Interstitial);
    EXPECT_EQ(entry->displayName, "Orbit");
    EXPECT_EQ(entry->creativeId, "cr-1");
    EXPECT_EQ(entry->creativeName, "orbit-portrait");
    EXPECT_EQ(entry->internalId, "com.sandbox.orbit");
    EXPECT_EQ(entry->bundleId, "com.sandbox.orbit");
    EXPECT_EQ(entry->storeUrl, "https://play.example/com.sandbox.orbit");
    EXPECT_EQ(entry->webUrl, "https://web.example/orbit");
    EXPECT_EQ(entry->appStoreProductPageId, "page-7");
    EXPECT_EQ(entry->vendorBundleId, "com.android.vending");
    EXPECT_EQ(entry->mediaType, "app");
    EXPECT_TRUE(entry->useDefaultPage);
    EXPECT_TRUE(entry->ignoreWhitelist);
    // The item's utmSource is empty, so this is the default. The second half of the test shows
    // that a value from the server is left as it is.
    EXPECT_EQ(entry->utmSource, "vantor_crosspromo");
    EXPECT_THAT(entry->impressionUrls, ElementsAre("https://t/i1", "https://t/i2"));
    EXPECT_THAT(entry->clickUrls, ElementsAre("https://t/c1", "https://t/c2"));
    EXPECT_EQ(entry->directClickLink, "https://t/open");
    // An interstitial leaves this empty; a banner's entry has the container page's address here,
    // as the next test checks.
    EXPECT_EQ(entry->creationId, "");

    // A source of its own keeps its value; without analytics there is nothing to track.
    json["clickTargets"]["googlePlay"]["utmSource"] = "newsletter";
    json.erase("analytics");
    const QueueItem plain = Item(json);
    const std::optional<WaterfallEntry> untracked =
        source.ConvertToWaterfallEntry(&plain, AdUnit::Interstitial, "w", "default");
    ASSERT_TRUE(untracked);
    EXPECT_EQ(untracked->utmSource, "newsletter");
    EXPECT_THAT(untracked->impressionUrls, IsEmpty());
    EXPECT_THAT(untracked->clickUrls, IsEmpty());
    EXPECT_EQ(untracked->directClickLink, "");
}

// Runs one table over the units and both screen orientations. Each row lists the assets in the
// server's order and the page and video pairs expected from them, in order.
TEST(QueueItemConversionTest, TakesTheCreativesThatSuitTheUnitAndTheScreen) {
    StartCrossPromo();
    const Size2 portrait{540, 960};
    const Size2 landscape{960, 540};
    struct Case {
        const char* what;
        AdUnit unit;
        Size2 screen;
        std::vector<Json> assets;
        std::vector<std::string> contents;
        // Part of the log line expected when the item is dropped. Null means that no skip is
        // expected and the log is not counted.
        const char* skipped = nullptr;
    };
    // In the first row, pages h1 and h2 pair by position with v1 and v2. The split pages h2 and h3
    // then follow without a video, and after them the more-games page h3, which has both flags and
    // so appears twice. The landscape page hl is left out. On a landscape screen the fallback to
    // portrait is made separately for pages and videos, giving "hp|vl" or "hl|vr". A portrait
    // screen has no such fallback to landscape creatives, and the item is dropped.
    const std::vector<Case> cases{
        {"pages paired with videos, then split and more-games pages",
         AdUnit::Interstitial,
         portrait,
         {Asset("htmlInterstitialFormat", "h1"), Asset("videoInterstitialFormat", "v1"),
          Asset("htmlInterstitialFormat", "h2", true), Asset("htmlInterstitialFormatLandscape", "hl"),
          Asset("htmlInterstitialFormat", "h3", true, true), Asset("videoInterstitialFormat", "v2")},
         {"h1|v1", "h2|v2", "h2|-", "h3|-", "h3|-"}},
        {"a landscape screen takes its own pages and videos first",
         AdUnit::Interstitial,
         landscape,
         {Asset("htmlInterstitialFormat", "hp"), Asset("htmlInterstitialFormatLandscape", "hl"),
          Asset("videoInterstitialFormat", "vp"), Asset("videoInterstitialFormatLandscape", "vl")},
         {"hl|vl"}},
        {"a landscape screen without landscape pages",
         AdUnit::Interstitial,
         landscape,
         {Asset("htmlInterstitialFormat", "hp"), Asset("videoInterstitialFormat", "vp"),
          Asset("videoInterstitialFormatLandscape", "vl")},
         {"hp|vl"}},
        {"a portrait screen with landscape creatives only",
         AdUnit::Interstitial,
         portrait,
         {Asset("htmlInterstitialFormatLandscape", "hl"), Asset("videoInterstitialFormatLandscape", "vl")},
         {},
         "The entry does not have video content! The entry will be skipped. ProductName: Orbit. ProductId: "
         "com.sandbox.orbit "},
        {"rewarded formats only",
         AdUnit::Rewarded,
         portrait,
         {Asset("htmlInterstitialFormat", "hi"), Asset("htmlRewardedFormat", "hr"), Asset("videoRewardedFormat", "vr"),
          Asset("videoInterstitialFormat", "vi")},
         {"hr|vr"}},
        {"a landscape rewarded page with a portrait video",
         AdUnit::Rewarded,
         landscape,
         {Asset("htmlRewardedFormatLandscape", "hl"), Asset("videoRewardedFormat", "vr")},
         {"hl|vr"}},
        {"a page without an address",
         AdUnit::Interstitial,
         portrait,
         {Json{{"url", ""}, {"adUnitFormat", "htmlInterstitialFormat"}, {"originalName", "empty"}},
          Asset("videoInterstitialFormat", "v1")},
         {},
         "The entry has malformed data. The entry will be skipped. ProductName: Orbit. ProductId: com.sandbox.orbit"},
        {"HD banners before SD ones, in the container page",
         AdUnit::Banner,
         portrait,
         {Asset("hdBannerFormat", "b1"), Asset("sdBannerFormat", "s1"), Asset("hdBannerFormat", "b2")},
         {"container|b1", "container|b2"}},
        {"SD banners when there is no HD one",
         AdUnit::Banner,
         portrait,
         {Asset("sdBannerFormat", "s1")},
         {"container|s1"}},
        {"the square's videos alone",
         AdUnit::EmbeddedSquare,
         portrait,
         {Asset("hdBannerFormat", "b1"), Asset("hdEmbeddedFormat", "e1"), Asset("hdEmbeddedFormat", "e2")},
         {"-|e1", "-|e2"}},
        {"animated icons first",
         AdUnit::InteractiveIcon,
         portrait,
         {Asset("smallInteractiveIconsFormat", "s"), Asset("bigInteractiveIconsFormat", "b"),
          Asset("gifInteractiveIconFormat", "g")},
         {"container|g"}},
        {"big icons before small ones",
         AdUnit::InteractiveIcon,
         portrait,
         {Asset("smallInteractiveIconsFormat", "s"), Asset("bigInteractiveIconsFormat", "b")},
         {"container|b"}},
        {"small icons last",
         AdUnit::InteractiveIcon,
         portrait,
         {Asset("smallInteractiveIconsFormat", "s")},
         {"container|s"}},
        {"the more-games unit takes none",
         AdUnit::MoreGames,
         portrait,
         {Asset("htmlInterstitialFormat", "h1", false, true)},
         {},
         "The entry does not have video content!"},
        {"no assets",
         AdUnit::Interstitial,
         portrait,
         Json::array(),
         {},
         "Malformed ad during processing id: com.sandbox.orbit. The ad does not contain assets"},
    };
    // The expected page address comes from the live configuration node, so the test holds whatever
    // the packaged value is.
    const std::string container =
        Halvex::Core::GetConfigNode<CrossPromoWaterfallSourceConfigNode>()->bannerHtmlContainer;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Must precede the conversion, which picks portrait or landscape creatives by the screen's
        // current size.
        Screen::Set(test.screen);
        // A new source for each row, so that nothing one row leaves in it can affect the next.
        CrossPromoWaterfallSource source;
        // A banner's conversion reads the configuration into the source, which the icons then use.
        const QueueItem banner = Item(ItemJson(Json::array({Asset("hdBannerFormat", "b")})));
        ASSERT_TRUE(source.ConvertToWaterfallEntry(&banner, AdUnit::Banner, "w", "default"));
        // The log is cumulative and the text is matched as a fragment. "The entry does not have
        // video content!" is logged by the landscape-only row and again by the more-games row, so
        // the later row starts from one and must end at two. The count is taken before the
        // conversion for this reason.
        const int skips = test.skipped ? CountLogged(test.skipped) : 0;
        const QueueItem item = Item(ItemJson(Json(test.assets)));
        const std::optional<WaterfallEntry> entry = source.ConvertToWaterfallEntry(&item, test.unit, "w", "default");
        // Compares order as well as membership: the contents must come in the listed sequence.
        EXPECT_EQ(Described(entry), test.contents);
        if (test.skipped) {
            EXPECT_FALSE(entry);
            EXPECT_EQ(CountLogged(test.skipped), skips + 1);
        }
        if (entry && test.unit == AdUnit::Banner) EXPECT_EQ(entry->creationId, container);
        // Applies to rows whose first page is the container, recognised by its missing AssetInfo.
        // Its remote address must be the configured container itself and not an address from the
        // item.
        if (entry && !entry->contents.empty() && entry->contents[0].HtmlAsset() &&
            !entry->contents[0].HtmlAsset()->AssetInfo) {
            EXPECT_EQ(entry->contents[0].HtmlAsset()->RemoteUri, container);
        }
    }

    // A source that has read no configuration has no page for an icon.
    CrossPromoWaterfallSource fresh;
    // The video is still delivered, but with "-" for the page. An icon conversion does not load
    // the configuration by itself, so its result depends on an earlier banner conversion by the
    // same source.
    const QueueItem icon = Item(ItemJson(Json::array({Asset("gifInteractiveIconFormat", "g")})));
    EXPECT_THAT(Described(fresh.ConvertToWaterfallEntry(&icon, AdUnit::InteractiveIcon, "w", "default")),
                ElementsAre("-|g"));
    // A null item is tolerated: it gives no entry and one log line instead of a crash.
    EXPECT_EQ(fresh.ConvertToWaterfallEntry(nullptr, AdUnit::Interstitial, "w", "default"), std::nullopt);
    EXPECT_EQ(CountLogged("Queue returned missing element."), 1);
}

// The platform id is the installer's store, or in a development build the one that the configuration emulates.
TEST(QueueItemConversionTest, ChoosesTheStoreOfThePlatformAndFallsBackToGooglePlay) {
    ShowInfoLines();
    StartCrossPromo();
    // This is the shared node and not a copy: the members the loop writes are what GetPlatformID
    // reads.
    const auto node = Halvex::Core::GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
    const Json allStores = {{"googlePlay", GooglePlay("com.sandbox.play")},
                            {"amazonStore", GooglePlay("com.sandbox.amazon")},
                            {"samsungStore", GooglePlay("com.sandbox.samsung")}};
    // One row sets the installer, the build kind and the emulation, and names the platform, the
    // accepted click targets and the store that must follow from them.
    struct Case {
        const char* what;
        const char* installer;
        bool developmentBuild;
        bool emulate;
        EmulatedStore store;
        Json clickTargets;
        const char* platform;
        std::vector<std::string> clickTargetNames;
        const char* bundleId;
        const char* vendor;
        int fallbackMessages;
    };
    // Emulation takes effect when both the development build and the emulate flag are set. With
    // the flag alone, emulating Samsung still gives "android". With the development build alone,
    // the Amazon installer decides and the Samsung value is ignored. The accepted targets start
    // with "android" and end with "web", with another platform's own store between them. In the
    // third row the platform is still "amazon", but the item has just a Google Play target, so the
    // entry takes that store's vendor id and one fallback is logged.
    const Case cases[] = {
        {"from Google Play",
         "",
         false,
         false,
         EmulatedStore::GooglePlay,
         allStores,
         "android",
         {"android", "web"},
         "com.sandbox.play",
         "com.android.vending",
         0},
        {"from the Amazon store",
         amazonInstaller,
         false,
         false,
         EmulatedStore::GooglePlay,
         allStores,
         "amazon",
         {"android", "amazon", "web"},
         "com.sandbox.amazon",
         "com.amazon.venezia",
         0},
        {"from the Amazon store, a game on Google Play only",
         amazonInstaller,
         false,
         false,
         EmulatedStore::GooglePlay,
         {{"googlePlay", GooglePlay("com.sandbox.play")}},
         "amazon",
         {"android", "amazon", "web"},
         "com.sandbox.play",
         "com.android.vending",
         1},
        {"a release build emulates nothing",
         "",
         false,
         true,
         EmulatedStore::SamsungGalaxy,
         allStores,
         "android",
         {"android", "web"},
         "com.sandbox.play",
         "com.android.vending",
         0},
        {"a development build emulating Samsung",
         "",
         true,
         true,
         EmulatedStore::SamsungGalaxy,
         allStores,
         "samsung",
         {"android", "samsung", "web"},
         "com.sandbox.samsung",
         "com.sec.android.app.samsungapps",
         0},
        {"a development build emulating Amazon",
         "",
         true,
         true,
         EmulatedStore::AmazonApps,
         allStores,
         "amazon",
         {"android", "amazon", "web"},
         "com.sandbox.amazon",
         "com.amazon.venezia",
         0},
        {"a development build that does not emulate",
         amazonInstaller,
         true,
         false,
         EmulatedStore::SamsungGalaxy,
         allStores,
         "amazon",
         {"android", "amazon", "web"},
         "com.sandbox.amazon",
         "com.amazon.venezia",
         0},
    };
    // One source serves all rows while the settings change under it, so the store has to be worked
    // out again for each conversion and not remembered from the first.
    CrossPromoWaterfallSource source;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Settings::Set("app.installer", test.installer);
        Settings::Set("app.development_build", test.developmentBuild ? "true" : "false");
        node->emulateTargetStore = test.emulate;
        node->emulatedTargetStore = test.store;
        EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetPlatformID(), test.platform);
        EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetSupportedClickTargets(), test.clickTargetNames);
        // Taken before the conversion, since the log keeps the lines of the rows before.
        const int fallbacks = CountLogged("but click targets for this platform were not included");
        // The embedded square needs no page, so a single video asset is enough and the outcome
        // depends on the click targets alone.
        const QueueItem item = Item(ItemJson(Json::array({Asset("hdEmbeddedFormat", "e")}), test.clickTargets));
        const std::optional<WaterfallEntry> entry =
            source.ConvertToWaterfallEntry(&item, AdUnit::EmbeddedSquare, "w", "default");
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->bundleId, test.bundleId);
        // The internal id follows the chosen click target and not the item's productId: the first
        // row expects "com.sandbox.play" although the product is "com.sandbox.orbit".
        EXPECT_EQ(entry->internalId, test.bundleId);
        EXPECT_EQ(entry->vendorBundleId, test.vendor);
        EXPECT_EQ(CountLogged("but click targets for this platform were not included"),
                  fallbacks + test.fallbackMessages);
    }
    // Over the whole table one row falls back, and its message names the platform it fell back
    // from.
    EXPECT_EQ(CountLogged("[CPWaterfallSource] Source platform is amazon, but click targets"), 1);

    // Without a Google Play target there is nothing to fall back to, even with a target of another store.
    Settings::Set("app.installer", "");
    Settings::Set("app.development_build", "false");
    const QueueItem amazonOnly = Item(
        ItemJson(Json::array({Asset("hdEmbeddedFormat", "e")}), {{"amazonStore", GooglePlay("com.sandbox.amazon")}}));
    EXPECT_EQ(source.ConvertToWaterfallEntry(&amazonOnly, AdUnit::EmbeddedSquare, "w", "default"), std::nullopt);
    EXPECT_EQ(TakeErrors("[CPWaterfallSource] There is missing a click target. The entry will be skipped! ProductName: "
                         "Orbit. ProductId: com.sandbox.orbit"),
              1);

    // Both switches have to be on, or the invalid store set below would not be looked at.
    Settings::Set("app.development_build", "true");
    node->emulateTargetStore = true;
    // Seven is outside the known stores. The lookup must throw and name the number instead of
    // quietly choosing a default store.
    node->emulatedTargetStore = static_cast<EmulatedStore>(7);
    EXPECT_THAT([] { CrossPromoWaterfallSourceUtils::GetPlatformID(); },
                ThrowsMessage<ArgumentError>(HasSubstr("Could not match store 7.")));
}

TEST(WaterfallSourceConfigTest, ANewNodeAsksTheProductionServerForFiveUnitsInTheServersOrder) {
    ShowInfoLines();
    StartCrossPromo();
    // Built directly, so it shows the defaults of the type and not the values of the packaged
    // configuration.
    CrossPromoWaterfallSourceConfigNode node;
    EXPECT_THAT(node.GetSupportedAdUnits(),
                ElementsAre("banner", "embedded", "rewarded", "interstitial", "interactiveIcons"));
    EXPECT_FALSE(node.queryForMoreGames);
    // The production server is still switched on by default, so a custom address has no effect
    // until the flag is cleared. After that it also serves the more-games address.
    node.customServerUrl = "http://127.0.0.1:9";
    EXPECT_EQ(node.ServiceUrl(), CrossPromoWaterfallSourceConfigNode::ProductionServerUrl());
    node.useProductionServer = false;
    EXPECT_EQ(node.MoreGamesServiceUrl(), "http://127.0.0.1:9");
    node.customServerUrl.clear();
    // The address is worked out on each read and the warning logged each time: one line after the
    // first read, two after the second.
    for (int read = 1; read <= 2; ++read) {
        EXPECT_EQ(node.ServiceUrl(), CrossPromoWaterfallSourceConfigNode::ProductionServerUrl());
        EXPECT_EQ(CountLogged("Custom server url is empty. Will use production server url instead."), read);
    }
    node.queryForBanners = node.queryForEmbeddedSquare = node.queryForRewarded = node.queryForInterstitials =
        node.queryForInteractiveIcons = false;
    // More games is not part of this list even when switched on. Its page is asked for by a
    // separate query with a unit list of its own.
    node.queryForMoreGames = true;
    EXPECT_THAT(node.GetSupportedAdUnits(), IsEmpty());
}

// The server tells the two servers apart by the query of their addresses, which the route keeps.
TEST(WaterfallQueryTest, AsksTheChosenServerForTheEnabledUnitsInTheirOrder) {
    const std::vector<std::string> allUnits{"banner", "embedded", "rewarded", "interstitial", "interactiveIcons"};
    struct Case {
        const char* what;
        // Configuration members as JSON text, to be placed inside the node's object. CUSTOM stands
        // for the custom server's address, which is not known until the sandbox runs.
        std::string members;
        const char* server;
        std::vector<std::string> adUnits;
        // Whether a "default" query follows besides the "offline" one. With banners alone just the
        // offline query goes out, and with no unit at all neither does.
        bool queriesDefault;
        bool queriesMoreGames = true;
    };
    const std::string noUnits = R"("queryForBanners": false, "queryForEmbeddedSquare": false, )"
                                R"("queryForRewarded": false, "queryForInterstitials": false, )"
                                R"("queryForInteractiveIcons": false)";
    // The members come last, as the configuration kept from the launch before may have others.
    const std::string allOn = R"("queryForBanners": true, "queryForEmbeddedSquare": true, "queryForRewarded": true, )"
                              R"("queryForInterstitials": true, "queryForInteractiveIcons": true)";
    // Some rows name a member twice, first true in allOn and then false. The later one holds: the
    // second row switches banners and rewarded off this way, and the expected units are embedded,
    // interstitial and interactiveIcons.
    const Case cases[] = {
        {"the production server before a custom one",
         allOn + R"(, "useProductionServer": true, "customServerUrl": "CUSTOM", "queryForMoreGames": true)",
         "production", allUnits, true},
        {"a custom server, some units left out",
         allOn + R"(, "useProductionServer": false, "customServerUrl": "CUSTOM", "queryForBanners": false, )"
                 R"("queryForRewarded": false)",
         "custom",
         {"embedded", "interstitial", "interactiveIcons"},
         true},
        {"an empty custom server",
         allOn + R"(, "useProductionServer": false, "customServerUrl": "", "queryForEmbeddedSquare": false, )"
                 R"("queryForInterstitials": false)",
         "production",
         {"banner", "rewarded", "interactiveIcons"},
         true},
        {"banners alone, without the more-games page",
         noUnits + R"(, "queryForBanners": true, "useProductionServer": true, "queryForMoreGames": false)",
         "production",
         {"banner"},
         false,
         false},
        {"no unit at all",
         noUnits + R"(, "useProductionServer": true, "queryForMoreGames": true)",
         "production",
         {},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each row runs in a launch of its own, so the exact counts below refer to that row alone.
        // The return statements and failed ASSERTs inside leave the lambda and not the whole test.
        Launch([&] {
            ShowInfoLines();
            StartSandbox();
            // The order matters: StartSandbox provides this address, the production address is
            // derived from it, and both must be in place before the source starts and sends its
            // queries.
            const std::string servers = Settings::Get("servers.url");
            Settings::Set("cross_promo.production_url", servers + "/?server=production");
            const std::string members = Replace(test.members, "CUSTOM", servers + "/?server=custom");
            StartWithSource(R"({"CrossPromoWaterfallSourceConfigNode": {)" + members + "}}");
            // Waits for the more-games request, which goes out even when no unit is enabled. The
            // row that switches it off waits for its offline query instead.
            ASSERT_TRUE(RunUntil(
                [&] {
                    return !TheJournal().Requests("/api/runtime/MoreGamesQueue").empty() ||
                           (!test.queriesMoreGames && !QueueQueries("offline").empty());
                },
                10));
            // Lets a few more frames pass so that a missing query can still arrive and an unwanted
            // one would be counted.
            Frames(10);

            const std::string expected = std::string("?server=") + test.server;
            // This prefix takes in the queue route and the more-games route together, so both must
            // have gone to the chosen server.
            const auto requests = TheJournal().Requests("/api/runtime/");
            for (const auto& request : requests) EXPECT_THAT(request.path, EndsWith(expected));
            EXPECT_EQ(QueueQueries("offline").size(), test.adUnits.empty() ? 0u : 1u);
            EXPECT_EQ(QueueQueries("default").size(), test.queriesDefault ? 1u : 0u);
            for (const Json& query : Bodies("/api/runtime/queue")) {
                EXPECT_EQ(query["adUnits"].get<std::vector<std::string>>(), test.adUnits);
            }
            if (test.adUnits.empty()) {
                EXPECT_EQ(CountLogged("[CPWaterfallSource] No ad units are supported. Please check the configuration."),
                          1);
            }
            // The address is resolved once per request, and each time the warning is logged. This
            // row sends an offline, a default and a more-games query, so three lines are expected.
            // The string_view makes the comparison one of text and not of pointers.
            if (std::string_view(test.what) == "an empty custom server") {
                EXPECT_EQ(CountLogged("Custom server url is empty."), static_cast<int>(requests.size()));
            }

            // The more-games page is asked for whatever the units say.
            const std::vector<Json> moreGames = Bodies("/api/runtime/MoreGamesQueue");
            ASSERT_EQ(moreGames.size(), test.queriesMoreGames ? 1u : 0u);
            // Leaves the launch when the row expects no more-games query, since the checks below
            // index the first one.
            if (moreGames.empty()) return;
            EXPECT_EQ(moreGames[0]["adUnits"], Json::parse(R"(["moreGames"])"));
            // This query leaves out the queue name and the system version, which the queries for
            // the other units do send.
            EXPECT_TRUE(moreGames[0]["queueName"].is_null());
            EXPECT_TRUE(moreGames[0]["osVersion"].is_null());
        });
    }
}

TEST(WaterfallQueryTest, DescribesThisDeviceInEveryQuery) {
    StartWithSource();
    // Waits for both routes, because the bodies of the two are checked together below.
    ASSERT_TRUE(RunUntil([] { return QueueQueries("default").size() == 1; }, 10));
    ASSERT_TRUE(RunUntil([] { return !TheJournal().Requests("/api/runtime/MoreGamesQueue").empty(); }, 10));
    std::vector<Json> queries = Bodies("/api/runtime/queue");
    const std::vector<Json> moreGames = Bodies("/api/runtime/MoreGamesQueue");
    queries.insert(queries.end(), moreGames.begin(), moreGames.end());
    for (const Json& query : queries) {
        SCOPED_TRACE(query.dump());
        EXPECT_EQ(query["productId"], AppInfo::PackageId());
        EXPECT_EQ(query["userCountry"], Device::Facts().locale.region);
        // The region of the device's locale fills both the country and the region.
        EXPECT_EQ(query["userRegion"], Device::Facts().locale.region);
        // The doubled braces come out of Format as single ones, so a 540 by 960 screen gives
        // {"width": 540, "height": 960}.
        EXPECT_EQ(query["resolution"],
                  Json::parse(Format(R"({{"width": {0}, "height": {1}}})", Screen::Width(), Screen::Height())));
        EXPECT_EQ(query["deviceModel"], Device::Facts().model);
        EXPECT_EQ(query["deviceMemory"], 0);
        EXPECT_TRUE(query["userAgent"].is_null());
        EXPECT_TRUE(query["idfv"].is_null());
        // Compares the two identifiers with each other, so the check holds whatever the device
        // reports for them.
        EXPECT_EQ(query["gaid"], query["idfa"]);
    }
    // Checked apart from the loop, because the more-games query has null for the system version.
    EXPECT_EQ(QueueQueries("default")[0]["osVersion"], Device::Facts().operatingSystem);
    EXPECT_EQ(QueueQueries("offline")[0]["osVersion"], Device::Facts().operatingSystem);
}

// The sandbox's server answers every queue query with this one body.
TEST(WaterfallResponseTest, ReadsTheQueuesNamedExactlyAndHandsEachUnitWhatItCouldConvert) {
    ShowInfoLines();
    for (const char* file : {"r.html", "r.mp4"}) ServeCreative(file);
    const Json rewarded =
        ItemJson(Json::array({Json{{"url", CreativeUrl("r.html")}, {"adUnitFormat", "htmlRewardedFormat"}},
                              Json{{"url", CreativeUrl("r.mp4")}, {"adUnitFormat", "videoRewardedFormat"}}}));
    // An item with assets but no click target, which the conversion has to reject.
    const Json storeless = ItemJson(Json::array({Asset("hdEmbeddedFormat", "e")}), Json::object());
    // "Banner" differs from the server's "banner" in its capital, so that queue counts as missing.
    // The foreign productId is merely reported: the queues are read all the same. Interstitials
    // and icons are not mentioned at all.
    const Json body = {
        {"productId", "com.other.game"},
        {"waterfallId", "w-77"},
        {"queues",
         {{{"adUnit", "Banner"}, {"queue", Json::array({ItemJson(Json::array({Asset("hdBannerFormat", "b")}))})}},
          {{"adUnit", "embedded"}, {"queue", Json::array({storeless})}},
          {{"adUnit", "rewarded"},
           {"queue", Json::array({rewarded})},
           {"selectorData", {{"defaultPattern", "mcmc"}}}}}}};
    // Has to be set before the source starts, since the start sends the queries. The path limits
    // it to the queue route and leaves the more-games answer alone.
    SetSwitch("fail status 200 path /api/runtime/queue body " + body.dump());
    StartWithSource();
    const auto source = std::dynamic_pointer_cast<CrossPromoWaterfallSource>(CrossPromo().WaterfallsSource());
    ASSERT_TRUE(source);
    // The condition sees the request being sent. The frames after it give the answer time to be
    // read and handed to the controllers.
    ASSERT_TRUE(RunUntil([] { return QueueQueries("default").size() == 1; }, 10));
    Frames(10);
    EXPECT_TRUE(source->IsInitialized());

    // The offline and the default query get the same body, so whatever is logged once per answer
    // is logged twice.
    const int answers = 2;
    EXPECT_EQ(CountLogged(Format("Queue response has a different app id than queried!. Queried: `{0}` Got: "
                                 "`com.other.game`",
                                 source->AppId())),
              answers);
    // These units had no queue under their exact name. The embedded and rewarded units are not
    // listed, because their queues held an item each, even though the embedded one could not be
    // converted.
    for (const char* unit : {"Banner", "InteractiveIcon", "Interstitial"}) {
        EXPECT_EQ(CountLogged(Format("[CPWaterfallSource] No Fill. Response for {0} was successful, but the queue is "
                                     "empty.",
                                     unit)),
                  answers)
            << unit;
    }
    EXPECT_FALSE(CrossPromo().GetAdUnitController(AdUnit::Banner)->IsAvailable());
    // One storeless item in each of the two answers.
    EXPECT_EQ(TakeErrors("There is missing a click target"), answers);
    // The square's only game was skipped: it still got its (empty) list.
    const auto& square =
        dynamic_cast<const CrossPromoAdUnitControllerBase&>(*CrossPromo().GetAdUnitController(AdUnit::EmbeddedSquare));
    EXPECT_TRUE(square.IsAvailable());
    // Available and without any queue at once: IsAvailable does not prove here that there is a
    // game to show. The banner above, which had no matching queue, stayed unavailable.
    EXPECT_TRUE(square.Queues().empty());

    const auto& rewards =
        dynamic_cast<const CrossPromoAdUnitControllerBase&>(*CrossPromo().GetAdUnitController(AdUnit::Rewarded));
    std::vector<std::string> placements;
    // The placements are the names of the queries, one queue for each answer. The size is asserted
    // first, as the next line indexes the first ad, whose campaign id is the answer's waterfallId.
    for (const auto& [placement, queue] : rewards.Queues()) {
        placements.push_back(placement);
        ASSERT_EQ(queue->Size(), 1);
        EXPECT_EQ(queue->Ads()[0]->campaignId, "w-77");
    }
    EXPECT_THAT(placements, UnorderedElementsAre("offline", "default"));

    // Waits at most a second for the selector data of one unit and queue, so a queue that has no
    // answer cannot hang the test.
    const auto selector = [&](AdUnit unit, std::string queue, CancellationToken token = {}) {
        return Await(
            source->GetPatternSelectorDataAsync(unit, std::move(queue), std::move(token), TimeSpan::FromSeconds(1)));
    };
    const std::shared_ptr<SelectorData> data = selector(AdUnit::Rewarded, "offline");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->defaultPattern, "mcmc");
    // The answer had no selector data for banners, which gives null and not an empty object.
    EXPECT_EQ(selector(AdUnit::Banner, "offline"), nullptr);

    // No query was made for a queue called "never", so the call has to use up its whole second
    // before it returns null.
    const double start = Clock::RealTime();
    EXPECT_EQ(selector(AdUnit::Rewarded, "never"), nullptr);
    EXPECT_NEAR(Clock::RealTime() - start, 1, 0.15);
    EXPECT_EQ(CountLogged("[CPWaterfallSource] Timeout waiting for selector data for queue never"), 1);
    CancellationSource cancelled;
    // Cancelled before the call is made. The result is null as for a timeout, so the log line is
    // what tells the two apart.
    cancelled.Cancel();
    EXPECT_EQ(selector(AdUnit::Rewarded, "never", cancelled.Token()), nullptr);
    EXPECT_EQ(CountLogged("[CPWaterfallSource] Cancellation requested, stopping waiting for selector data."), 1);

    const std::shared_ptr<IAdSignature> signature =
        Await(source->GetSkAdNetworkSignatureAsync("com.sandbox.orbit", AdUnit::Rewarded, 2));
    // An object comes back even though its signature is empty and its timestamp zero, so a
    // non-null result does not mean that there is a signature to use.
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->Signature(), "");
    EXPECT_EQ(signature->Timestamp(), 0);
}

TEST(MoreGamesSourceTest, AnAmazonInstallFallsBackToGooglePlayForEachGameAndAsksTheServerOnce) {
    ShowInfoLines();
    // Set before the start, because the answer is converted for the platform found at that time.
    Settings::Set("app.installer", amazonInstaller);
    StartWithSource();
    // The two spaces after the bracket belong to the message; with one the text would not match.
    const char* fallback =
        "[MoreGames Waterfall Source]  Source platform is amazon, but click targets for this platform were not "
        "included. Defaulting to Google Play Store.";
    // One line for each of the page's three games, not one for the page.
    ASSERT_TRUE(RunUntil([&] { return CountLogged(fallback) == 3; }, 10));
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::MoreGames); }, 10));
    const auto& page =
        dynamic_cast<const MoreGamesPageController&>(*CrossPromo().GetAdUnitController(AdUnit::MoreGames));
    std::vector<std::string> stores;
    // The platform is "amazon", yet each game must point at Google Play, the store it fell back
    // to.
    for (const auto& [id, info] : page.AdInfos()) stores.push_back(info->VendorBundleId());
    EXPECT_THAT(stores, ElementsAre("com.android.vending", "com.android.vending", "com.android.vending"));

    // A new consent decision queries again: the page's answer is read again, without a request.
    SetSwitch("limit_ad_tracking on");
    Await(Halvex::Core::GetService<Halvex::IConsentService>()->AskForConsentAsync(
        Halvex::ConsentType::AdvertisingIdentifier));
    // Two in all: the query from the start and the one that the new decision caused.
    ASSERT_TRUE(RunUntil([] { return QueueQueries("default").size() == 2; }, 10));
    // Three more lines on top of the first three show that the page's games were converted again.
    EXPECT_TRUE(RunUntil([&] { return CountLogged(fallback) == 6; }, 5));
    EXPECT_EQ(TheJournal().Requests("/api/runtime/MoreGamesQueue").size(), 1u);

    // The same decision reported once more asks nothing.
    Halvex::Core::GetService<Halvex::IConsentService>()->consentChanged.Raise(
        Halvex::ConsentType::AdvertisingIdentifier);
    // Gives a wrongly sent query the time to appear before the counts are checked.
    Frames(10);
    EXPECT_EQ(CountLogged("[CPWaterfallSource] consent status not actually changed"), 1);
    EXPECT_EQ(QueueQueries("default").size(), 2u);
    EXPECT_EQ(CountLogged(fallback), 6);
}

/// Keeps what the source hands it.
class RecordingMoreGamesController final : public IMoreGamesController {
public:
    void SetMoreGamesData(std::string contentUrl, OrderedMap<std::string, AdInfoPtr> adInfos) override {
        url = std::move(contentUrl);
        // Each call replaces what the one before handed over, so the list shows the latest set of
        // games in the order received.
        games.clear();
        for (const auto& [id, info] : adInfos) games.push_back(id);
    }
    // Ignored, because the test looks at the page and its games alone.
    void SetClickTarget(std::shared_ptr<IClickTarget>) override {}

    std::string url;
    std::vector<std::string> games;
};

// No wait stands between attaching the controller and the checks, so the source has to keep its
// answer and deliver it within the attaching call itself.
TEST(MoreGamesSourceTest, AControllerAttachedAfterTheAnswerGetsThePageAndItsGamesAtOnce) {
    StartWithSource();
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::MoreGames); }, 10));
    const auto later = std::make_shared<RecordingMoreGamesController>();
    dynamic_cast<IMoreGamesWaterfallSource&>(*CrossPromo().WaterfallsSource()).AttachMoreGamesController(later);
    // The sandbox's page address is spelt with an upper-case "HTTP".
    EXPECT_EQ(later->url, "HTTP" + TheServers().Url().substr(4) + "/files/cross_promo/more-games.html");
    // The games keep their order on the way to the controller, so a reordering would fail here
    // too.
    EXPECT_THAT(later->games,
                ElementsAre("com.sandbox.orbitorchard", "com.sandbox.lanternlane", "com.sandbox.tinytram"));
}

}  // namespace
}  // namespace sw::test
