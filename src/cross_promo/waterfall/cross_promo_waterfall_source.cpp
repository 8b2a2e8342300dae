/*
 * Turns the user's advertising consent into ad queries, and the server's answers into waterfall
 * entries for the ad controllers. A consent status either starts a query, with or without the
 * advertising identifier, or holds it back. RunQueueQuery sends the query and passes the text to
 * ProcessResponse, which keeps the parsed answer by queue name and lets ProcessQueue convert the
 * items and hand them to the controller of each ad unit. GetPatternSelectorDataAsync polls those
 * kept answers. Initialize must come first, since the queries need the configuration and the app
 * id that it looks up.
 */
#include "cross_promo/waterfall/cross_promo_waterfall_source.h"

#include "base/text.h"
#include "cross_promo/network/network_handler.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/waterfall/more_games_waterfall_source.h"
#include "cross_promo/waterfall/waterfall_source_config_node.h"
#include "engine/render/screen.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "framework/core/core.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "framework/services/metadata/application_metadata.h"
#include "framework/utility/file_utility.h"

namespace sw::Halvex::CrossPromo::WaterfallSource {
namespace {

using Utils = CrossPromoWaterfallSourceUtils;
using Source = CrossPromoWaterfallSource;

// Used when the caller of GetPatternSelectorDataAsync names no timeout. With the poll interval
// below, that makes roughly 300 looks at the stored answers before it gives up.
constexpr double defaultSelectorTimeoutSeconds = 30;
constexpr double selectorPollSeconds = 0.1;

// Only the first consent found counts. An empty list reads as Unknown, which makes
// ProcessConsentStatus wait instead of querying.
ConsentStatus AdvertisingConsent(const IConsentService& consents) {
    const std::vector<Consent> found = consents.GetConsents(ConsentType::AdvertisingIdentifier);
    return found.empty() ? ConsentStatus::Unknown : found.front().status;
}

// Keeps the order of the answer, which matters because FullscreenContents pairs pages and videos
// by position.
std::vector<AssetPtr> AssetsOfFormat(const std::vector<QueueAsset>& assets, const char* format) {
    std::vector<AssetPtr> found;
    for (const QueueAsset& asset : assets) {
        if (asset.adUnitFormat == format) found.push_back(Utils::CreateFromQueueModel(asset));
    }
    return found;
}

bool IsLandscape() {
    const int width = Screen::Width();
    const int height = Screen::Height();
    // 1920 by 1080 is landscape by its sides alone. Equal sides, such as 1080 by 1080, say
    // nothing, so the device's orientation decides.
    if (width != height) return width > height;
    return Device::Orientation() == ScreenOrientation::LandscapeLeft;
}

/// Pages paired with videos, then the split pages and the more-games pages alone.
std::vector<Content> FullscreenContents(const std::vector<QueueAsset>& assets, const char* htmlLandscape,
                                        const char* videoLandscape, const char* html, const char* video) {
    std::vector<AssetPtr> pages;
    std::vector<AssetPtr> videos;
    // Landscape formats are preferred, and pages and videos fall back to the general format
    // separately, so a general page can meet a landscape video. In portrait `videos` stays empty
    // here and is filled by the shared fallback below.
    if (IsLandscape()) {
        pages = AssetsOfFormat(assets, htmlLandscape);
        videos = AssetsOfFormat(assets, videoLandscape);
        if (pages.empty()) pages = AssetsOfFormat(assets, html);
    } else {
        pages = AssetsOfFormat(assets, html);
    }
    if (videos.empty()) videos = AssetsOfFormat(assets, video);
    std::vector<Content> contents;
    // Pairs by position up to the shorter list: three pages and two videos give two pairs, and the
    // third page is used only if one of its flags below is set.
    for (std::size_t i = 0; i < std::min(pages.size(), videos.size()); ++i) contents.emplace_back(pages[i], videos[i]);
    // A page that was already paired is added again on its own. Two pages and two videos, with the
    // first page marked as split screen, give three contents. The second loop is separate so that
    // the more-games pages come after the split ones.
    for (const AssetPtr& page : pages) {
        if (page->AssetInfo->isSplitScreen) contents.emplace_back(page, nullptr);
    }
    for (const AssetPtr& page : pages) {
        if (page->AssetInfo->isMoreGames) contents.emplace_back(page, nullptr);
    }
    return contents;
}

// Makes an asset that carries nothing but an address. Banners and interactive icons use it as the
// page that holds their picture.
AssetPtr ContainerAsset(const std::string& url) {
    auto asset = std::make_shared<Asset>();
    asset->RemoteUri = url;
    return asset;
}

}  // namespace

void Source::Describe(TypeBuilder<CrossPromoWaterfallSource>& type) {
    type.Base<IWaterfallsSource, IMoreGamesWaterfallSource>();
}

// The queue "default" gives "cross-promo-default-cached-response.json". Writing and reading both
// take the name from here, so a change of the pattern leaves files stored earlier unread.
std::string Source::CacheFileName(const std::string& queueName) {
    return "cross-promo-" + queueName + "-cached-response.json";
}

// One map for the whole program, shared by all instances of this class and kept until exit. An
// entry without a value means that the last query for that queue brought no text.
std::map<std::string, std::optional<std::string>>& Source::CachedWaterfallsResponsesDict() {
    static std::map<std::string, std::optional<std::string>> responses;
    return responses;
}

// Starts with the placeholder identifier, so that a query made before consent is settled does not
// carry a real one.
CrossPromoWaterfallSource::CrossPromoWaterfallSource() : advertisingId(CrossPromoService::NoAdvertisingId) {}

// The consent subscription ends with this object.
CrossPromoWaterfallSource::~CrossPromoWaterfallSource() = default;

void Source::Initialize(ControllerLookup getAdController) {
    moreGamesWaterfallSource = std::make_shared<MoreGamesWaterfallSource>();
    // The controller lookup, the configuration and the app id have to be in place before the
    // consent is processed below, because that step may start a query at once.
    GetAdController = std::move(getAdController);
    configNode = Core::GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
    const Ref<IApplicationMetadataService> metadata = Core::GetService<IApplicationMetadataService>();
    // The store's identifier comes first; the package id steps in when the metadata service is
    // absent or has none. QueryService sends nothing while both are empty.
    appId = metadata ? metadata->StoreApplicationIdentifier() : std::string();
    if (appId.empty()) appId = AppInfo::PackageId();
    idfv.reset();
    // Lets the first status after each Initialize through, even when it equals the one handled
    // last.
    isFirstConsentCallback = true;

    const Ref<IConsentService> consents = Core::GetService<IConsentService>();
    const Ref<IAdvertisingIdService> ids = Core::GetService<IAdvertisingIdService>();
    // One missing service is enough to take this path: no consent is read or subscribed to, and
    // the identifier is fetched right away.
    if (!consents || !ids) {
        Log::WarningFormat(
            "{0} Consent Service implementation is not available in project. App might be liable for "
            "using IDFA w/o consent.",
            LogPreamble);
        FetchAdvertisingIdAndQuery();
        return;
    }
    ids->GetAdvertisingIdInfoAsync();
    // The present status is handled by hand, since the subscription made next reports only later
    // changes.
    ProcessConsentStatus(AdvertisingConsent(*consents));
    consents->consentChanged.Subscribe(this, &Source::OnConsentChanged);
}

void Source::OnConsentChanged(ConsentType type) {
    // A single event may name several consent types at once, hence the overlap test instead of a
    // comparison. The status itself is read afresh from the service.
    if (!Overlaps(type, ConsentType::AdvertisingIdentifier)) return;
    if (const Ref<IConsentService> consents = Core::GetService<IConsentService>()) {
        ProcessConsentStatus(AdvertisingConsent(*consents));
    }
}

// Maps a consent status to an action. Granted fetches the identifier and then queries, Unknown
// waits for a later change, and the rest query with the placeholder. A repeated status is dropped,
// so it does not send the same queries again.
void Source::ProcessConsentStatus(ConsentStatus status) {
    if (status == lastConsentStatus && !isFirstConsentCallback) {
        Log::InfoFormat("{0} consent status not actually changed", LogPreamble);
        return;
    }
    isFirstConsentCallback = false;
    lastConsentStatus = status;
    // Numbers the decisions so that a fetch can tell whether it is outdated. A fetch begun at
    // decision 1 finds 2 after a denial and gives up its result. Unknown raises the number too.
    ++consentDecision;
    Log::InfoFormat("{0} Processing consent status change, new status is {1}.", LogPreamble, status);
    switch (status) {
        case ConsentStatus::Unavailable:
            Log::WarningFormat(
                "{0} Advertising identifier consent is unavailable. Ads will be initialized without "
                "advertising identifier.",
                LogPreamble);
            // The identifier is cleared before the query because BuildQuery copies whatever
            // `advertisingId` holds at that moment.
            ZeroAdvertisingId();
            QueryService();
            break;
        case ConsentStatus::Granted: FetchAdvertisingIdAndQuery(); break;
        case ConsentStatus::Unknown:
            Log::InfoFormat(
                "{0} Ads will not be initialized yet. Waiting for advertising identifier consent resolution...",
                LogPreamble);
            break;
        default:
            ZeroAdvertisingId();
            QueryService();
            break;
    }
}

void Source::ZeroAdvertisingId() {
    advertisingId = CrossPromoService::NoAdvertisingId;
    // The tracking addresses read the service's copy: it must not outlive the consent either.
    if (const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>()) {
        service->SetCachedAdvertisingId(CrossPromoService::NoAdvertisingId);
    }
}

// Callers do not wait for this coroutine, so it catches and logs a failed fetch itself.
Task<> Source::FetchAdvertisingIdAndQuery() {
    // Must be read before the wait; read afterwards, it would always match and a change of consent
    // would go unnoticed.
    const int decision = consentDecision;
    try {
        const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
        if (!service) throw InvalidOperationError("The cross-promotion service is not running.");
        const std::string id = co_await service->GetAdvertisingId();
        // A denial that came meanwhile holds: the id may not be used, and the service has just kept it.
        if (decision != consentDecision) {
            // If consent was withdrawn and then granted again during the wait, the later grant has
            // started a fetch of its own. This one then leaves the identifier alone and only steps
            // aside.
            if (lastConsentStatus != ConsentStatus::Granted) ZeroAdvertisingId();
            co_return;
        }
        advertisingId = id;
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Error fetching Advertising Identifier. {1}.", LogPreamble, error.what());
        // A failed fetch ends without any query; it does not fall back to the placeholder
        // identifier.
        co_return;
    }
    QueryService();
}

void Source::QueryService() {
    Log::InfoFormat("{0} Querying service for ads ", LogPreamble);
    if (appId.empty()) {
        Log::WarningFormat("{0} App Id is not set . Won't query service for ads.", LogPreamble);
        return;
    }
    if (configNode && (configNode->queryForEmbeddedSquare || configNode->queryForInterstitials ||
                       configNode->queryForRewarded || configNode->queryForInteractiveIcons)) {
        // A single request covers the ad units of the "default" queue; ProcessResponse splits the
        // answer by unit. With caching off, the answer is neither written to the file nor replaced
        // by a stored one.
        RunQueueQuery("default", false);
    }
    if (configNode && configNode->queryForMoreGames && moreGamesWaterfallSource) {
        moreGamesWaterfallSource->QueryForMoreGames(appId, advertisingId, idfv);
    }
}

// Has an effect only after Initialize, which creates the more-games source. A further Initialize
// makes a new source, to which the controller must be attached again.
void Source::AttachMoreGamesController(std::shared_ptr<IMoreGamesController> controller) {
    if (moreGamesWaterfallSource) moreGamesWaterfallSource->AttachController(std::move(controller));
}

// Returns nothing when there is no configuration or it supports no ad unit, and RunQueueQuery then
// ends without a request.
std::optional<CrossPromoWaterfallQuery> Source::BuildQuery(const std::string& queueName) const {
    const std::vector<std::string> units = configNode ? configNode->GetSupportedAdUnits() : std::vector<std::string>();
    if (units.empty()) {
        Log::WarningFormat("{0} No ad units are supported. Please check the configuration.", LogPreamble);
        return std::nullopt;
    }
    CrossPromoWaterfallQuery query;
    query.productId = appId;
    query.queueName = queueName;
    // The same identifier goes into both `idfa` and `gaid`, so the placeholder covers both when
    // consent is missing.
    query.idfa = advertisingId;
    query.idfv = idfv;
    query.gaid = advertisingId;
    Utils::FillDeviceFacts(query);
    // Set after FillDeviceFacts, so this value is the one that stands.
    query.osVersion = Device::Facts().operatingSystem;
    query.adUnits = units;
    return query;
}

// Goes straight to the query without looking at the consent status: what is sent is whatever
// `advertisingId` holds, which is the placeholder until a fetch has succeeded. It returns before
// the answer is there.
void Source::PrepareQueueByName(std::string queueName, bool cache) {
    RunQueueQuery(std::move(queueName), cache);
}

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone. Exceptions are caught inside, as callers do not await the task.
Task<> Source::RunQueueQuery(std::string queueName, bool cache) {
    try {
        const std::optional<CrossPromoWaterfallQuery> query = BuildQuery(queueName);
        if (!query) co_return;
        Log::InfoFormat("{0} Querying for ad units, queueName: {1}.", LogPreamble, queueName);
        const std::string serverUrl = configNode ? configNode->ServiceUrl() : std::string();
        const std::string route = configNode ? configNode->QueueApiRoute() : std::string();
        const auto handler = std::make_shared<NetworkHandler>();
        const std::optional<std::string> text =
            co_await handler->SendJsonPostAsync(serverUrl, route, *query, LogPreamble, cache);
        auto& responses = CachedWaterfallsResponsesDict();
        // Recorded even when there is no text, which overwrites an earlier answer for this queue.
        responses[queueName] = text;
        const std::string cacheFile = CacheFileName(queueName);
        if (text) {
            // The file is replaced only by an answer that could be read, so that a bad one keeps the good copy.
            if (ProcessResponse(queueName, *text) && cache) {
                FileUtility::WriteTextFile(cacheFile, *text, TargetDirectory::PersistentDataPath);
            }
            co_return;
        }
        // Reached only when the request brought no text. The stored copy then goes through the
        // same processing as a fresh answer and also replaces the empty entry in the map.
        if (cache && FileUtility::FileExists(cacheFile, TargetDirectory::PersistentDataPath)) {
            responses[queueName] = FileUtility::ReadTextFile(cacheFile, TargetDirectory::PersistentDataPath);
            if (const std::optional<std::string>& cached = responses[queueName]) ProcessResponse(queueName, *cached);
        }
    } catch (const std::exception& error) {
        // Text that cannot be parsed ends up here too. As the exception leaves ProcessResponse
        // before it stores anything, a caller waiting for the selector data of a new queue keeps
        // waiting until its timeout.
        Log::ErrorFormat("{0} Exception occured while querying for ads. Exception: {1}.", LogPreamble, error.what());
    }
}

// The result tells whether the text could be read, not whether it held ads; RunQueueQuery uses it
// to decide on writing the file. Blank text gives false, malformed text throws.
bool Source::ProcessResponse(const std::string& queueName, const std::string& text) {
    std::shared_ptr<CrossPromoWaterfallResponse> response;
    if (!IsBlank(text)) {
        response = std::make_shared<CrossPromoWaterfallResponse>(
            Serialization::Json::DeserializeFromString<CrossPromoWaterfallResponse>(text));
    }
    // A null response is stored as well: the mere presence of the key ends the wait in
    // GetPatternSelectorDataAsync.
    lastResponses[queueName] = response;
    if (!response) {
        Log::InfoFormat("{0} Queue response was successful, but the response body is null!", LogPreamble);
        return false;
    }
    // A differing app id is only logged; the answer is still used.
    if (response->productId != appId) {
        Log::WarningFormat("{0} Queue response has a different app id than queried!. Queried: `{1}` Got: `{2}`",
                           LogPreamble, appId, response->productId);
    }
    if (!configNode) {
        Log::WarningFormat(
            "{0} Service has been de-initialized before the response has arrived from the server, "
            "therefore it cannot be processed.",
            LogPreamble);
        // True although no controller was served, because the text was readable and may still be
        // written to the file for a later run.
        return true;
    }
    // Ties each configuration flag to its ad unit and its name in the log. A new ad unit needs a
    // row here to be served. MoreGames has none, since its own source queries for it.
    const struct {
        bool wanted;
        AdUnit unit;
        const char* name;
    } units[] = {{configNode->queryForBanners, AdUnit::Banner, "Banner"},
                 {configNode->queryForEmbeddedSquare, AdUnit::EmbeddedSquare, "EmbeddedSquare"},
                 {configNode->queryForInteractiveIcons, AdUnit::InteractiveIcon, "InteractiveIcon"},
                 {configNode->queryForInterstitials, AdUnit::Interstitial, "Interstitial"},
                 {configNode->queryForRewarded, AdUnit::Rewarded, "Rewarded"}};
    for (const auto& unit : units) {
        if (!unit.wanted) continue;
        const CrossPromoQueue* queue = Utils::GetQueueForAdUnit(*response, unit.unit);
        // A missing queue and an empty one are treated alike: the controller is not called at all
        // and the next unit follows.
        if (queue && !queue->queue.empty()) {
            ProcessQueue(*queue, unit.unit, unit.name, response->waterfallId, queueName);
        } else {
            Log::WarningFormat("{0} No Fill. Response for {1} was successful, but the queue is empty.", LogPreamble,
                               unit.name);
        }
    }
    // Says that an answer was processed, even if no unit had an ad.
    isInitialized = true;
    return true;
}

void Source::ProcessQueue(const CrossPromoQueue& queue, AdUnit adUnit, const char* unitName,
                          const std::string& campaignId, const std::string& queueName) {
    Log::InfoFormat("{0} processing {1} response {2} count.", LogPreamble, unitName, queue.queue.size());
    // The lookup is empty once Deinitialize has run, and it may also return no controller for the
    // unit.
    const AdUnitControllerPtr controller = GetAdController ? GetAdController(adUnit) : nullptr;
    if (!controller) {
        Log::ErrorFormat("{0} Could not communicate with Ad Controller to set waterfalls data", LogPreamble);
        return;
    }
    std::vector<WaterfallEntry> entries;
    for (const QueueItem& item : queue.queue) {
        // The guard is set around each item, so that one bad item does not cost the others. Of
        // five items, with one that throws and one that converts to nothing, three entries remain
        // in their order.
        try {
            if (std::optional<WaterfallEntry> entry = ConvertToWaterfallEntry(&item, adUnit, campaignId, queueName)) {
                entries.push_back(std::move(*entry));
            }
        } catch (const std::exception& error) {
            Log::WarningFormat("{0} Malformed ad metadata. The ad will be skipped. Error: {1}", LogPreamble,
                               error.what());
        }
    }
    Log::InfoFormat("{0} {1} processing queue of items {2} found {3} waterfall items.", LogPreamble, unitName,
                    queue.queue.size(), entries.size());
    // Called even when no item could be converted, so the controller may receive an empty list.
    controller->SetWaterfallsData(entries);
}

// The consent subscription stays until destruction. A later change can still reach QueryService,
// which sends nothing without a configuration, and an answer that arrives late stops in
// ProcessResponse.
void Source::Deinitialize() {
    GetAdController = nullptr;
    configNode = nullptr;
}

// Sends nothing and ignores its arguments; the caller gets a default-built, non-null signature.
Task<std::shared_ptr<IAdSignature>> Source::GetSkAdNetworkSignatureAsync(std::string, AdUnit, std::uint16_t) {
    co_return std::make_shared<SignResponse>();
}

// Polls the stored answers until one exists for the queue, the time runs out or the caller
// cancels. An answer from an earlier query counts too and is returned without waiting.
Task<std::shared_ptr<SelectorData>> Source::GetPatternSelectorDataAsync(AdUnit adUnit, std::string queueName,
                                                                        CancellationToken cancellationToken,
                                                                        std::optional<TimeSpan> timeout) {
    // The time limit has a source of its own, apart from the linked one, so that the log can tell
    // a timeout from the caller's cancellation. Either of them cancels `linked`, the only one the
    // loop has to test.
    CancellationSource limit;
    limit.CancelAfter(timeout ? timeout->TotalSeconds() : defaultSelectorTimeoutSeconds);
    const CancellationSource linked(cancellationToken);
    limit.Token().OnCancelled(this, [linked] { linked.Cancel(); });
    while (!lastResponses.contains(queueName)) {
        if (linked.IsCancelled()) {
            if (limit.IsCancelled()) {
                Log::InfoFormat("{0} Timeout waiting for selector data for queue {1}", LogPreamble, queueName);
            } else {
                Log::InfoFormat("{0} Cancellation requested, stopping waiting for selector data.", LogPreamble);
            }
            co_return nullptr;
        }
        co_await Sleep(selectorPollSeconds, linked.Token());
    }
    const std::shared_ptr<CrossPromoWaterfallResponse>& response = lastResponses[queueName];
    // Null has several meanings for the caller: a blank answer, no queue for this unit, or a queue
    // without selector data.
    const CrossPromoQueue* queue = response ? Utils::GetQueueForAdUnit(*response, adUnit) : nullptr;
    co_return queue ? queue->selectorData : nullptr;
}

// Builds one entry in three steps: the contents that suit the ad unit, the tracking addresses, and
// the store target of the platform. An item lacking something essential is logged or dropped by
// returning nothing, and ProcessQueue goes on with the next.
std::optional<WaterfallEntry> Source::ConvertToWaterfallEntry(const QueueItem* item, AdUnit adUnit,
                                                              const std::string& campaignId,
                                                              const std::string& queueName) {
    if (!item) {
        Log::WarningFormat("{0} Malformed ad during processing. Queue returned missing element.", LogPreamble);
        return std::nullopt;
    }
    WaterfallEntry entry;
    entry.targetPlacement = queueName;
    entry.displayName = item->productName;
    entry.adUnit = adUnit;
    entry.campaignId = campaignId;
    entry.creativeId = item->creativeId;
    entry.creativeName = item->creativeName;
    if (!item->assets || item->assets->empty()) {
        Log::WarningFormat(
            "{0} Malformed ad during processing id: {1}. The ad does not contain assets, therefore it "
            "cannot be displayed and will be skipped.",
            LogPreamble, item->productId);
        return std::nullopt;
    }
    const std::vector<QueueAsset>& assets = *item->assets;
    std::vector<Content> contents;
    switch (adUnit) {
        case AdUnit::EmbeddedSquare:
            for (const AssetPtr& video : AssetsOfFormat(assets, EmbeddedVideoFormat))
                contents.emplace_back(nullptr, video);
            break;
        case AdUnit::Banner: {
            // A banner cannot do without the container address from the configuration, so the node
            // is looked up again if absent, and the item is dropped if that fails.
            if (!configNode) configNode = Core::GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
            if (!configNode) return std::nullopt;
            entry.creationId = configNode->bannerHtmlContainer;
            std::vector<AssetPtr> banners = AssetsOfFormat(assets, HdBannerFormat);
            // The two sizes are not mixed: SD banners are used only when there is no HD banner.
            if (banners.empty()) banners = AssetsOfFormat(assets, SdBannerFormat);
            for (const AssetPtr& banner : banners) {
                contents.emplace_back(ContainerAsset(configNode->bannerHtmlContainer), banner);
            }
            break;
        }
        case AdUnit::Interstitial:
            contents = FullscreenContents(assets, HtmlInterstitialFormatLandscape, VideoInterstitialFormatLandscape,
                                          HtmlInterstitialFormat, VideoInterstitialFormat);
            break;
        case AdUnit::Rewarded:
            contents = FullscreenContents(assets, HtmlRewardedFormatLandscape, VideoRewardedFormatLandscape,
                                          HtmlRewardedFormat, VideoRewardedFormat);
            break;
        case AdUnit::InteractiveIcon: {
            // The first format with a match wins, in the order GIF, big, small. Unlike a banner,
            // an icon without a configuration goes on with no page instead of being dropped here.
            std::vector<AssetPtr> icons = AssetsOfFormat(assets, GifInteractiveIconsFormat);
            if (icons.empty()) icons = AssetsOfFormat(assets, BigInteractiveIconsFormat);
            if (icons.empty()) icons = AssetsOfFormat(assets, SmallInteractiveIconsFormat);
            for (const AssetPtr& icon : icons) {
                contents.emplace_back(configNode ? ContainerAsset(configNode->bannerHtmlContainer) : nullptr, icon);
            }
            break;
        }
        // Leaves the contents empty, so such an item is skipped by the check that follows.
        case AdUnit::MoreGames: break;
    }
    if (contents.empty()) {
        Log::WarningFormat(
            "{0} The entry does not have video content! The entry will be skipped. ProductName: {1}. "
            "ProductId: {2} ",
            LogPreamble, item->productName, item->productId);
        return std::nullopt;
    }
    // One invalid content drops the whole entry, including its valid contents.
    for (const Content& content : contents) {
        if (content.IsValid()) continue;
        Log::WarningFormat(
            "{0} The entry has malformed data. The entry will be skipped. ProductName: {1}. ProductId: "
            "{2}",
            LogPreamble, item->productName, item->productId);
        return std::nullopt;
    }
    entry.contents = std::move(contents);
    const CrossPromoClickTarget& targets = item->clickTargets;
    if (targets.appStore) entry.appStoreProductPageId = targets.appStore->productPageId;
    if (targets.web) entry.webUrl = targets.web->url;
    if (item->analytics) {
        for (const CrossPromoAnalyticsItem& impression : item->analytics->onImpression) {
            entry.impressionUrls.push_back(impression.uri);
        }
        for (const CrossPromoAnalyticsItem& click : item->analytics->onClick) {
            // Background clicks are collected, but only one foreground link is kept. With A in the
            // background and B and C in the foreground, `clickUrls` holds A, `directClickLink` is
            // B and C is left out.
            if (!click.openInForeground) {
                entry.clickUrls.push_back(click.uri);
            } else if (entry.directClickLink.empty()) {
                entry.directClickLink = click.uri;
            }
        }
    }

    // A store target is used only if the platform matches and the item has that target. An
    // "amazon" device whose item names just Google Play gets the Google Play target; with no
    // Google Play target either, the entry is dropped.
    const std::string platform = Utils::GetPlatformID();
    const CrossPromoClickTarget::CrossPromoAndroidTarget* target = nullptr;
    if (platform == "amazon" && targets.amazonStore) {
        target = &*targets.amazonStore;
        entry.vendorBundleId = Utils::AmazonAppStoreBundleId;
    } else if (platform == "samsung" && targets.samsungStore) {
        target = &*targets.samsungStore;
        entry.vendorBundleId = Utils::SamsungGalaxyStoreBundleId;
    } else {
        entry.vendorBundleId = Utils::GooglePlayStoreBundleId;
        if (!targets.googlePlay) {
            Log::ErrorFormat(
                "{0} There is missing a click target. The entry will be skipped! ProductName: {1}. "
                "ProductId: {2}",
                LogPreamble, item->productName, item->productId);
            return std::nullopt;
        }
        if (platform != "android") {
            Log::InfoFormat(
                "{0} Source platform is {1}, but click targets for this platform were not included. "
                "Defaulting to Google Play Store.",
                LogPreamble, platform);
        }
        target = &*targets.googlePlay;
    }
    // `target` is set by now, since each branch above either assigns it or returns. It points into
    // the item, which must stay alive until the fields are copied.
    entry.useDefaultPage = target->useDefaultPage;
    entry.storeUrl = target->url;
    entry.utmSource = target->utmSource.empty() ? DefaultUtm : target->utmSource;
    entry.bundleId = target->bundleId;
    entry.internalId = target->bundleId;
    entry.mediaType = "app";
    entry.ignoreWhitelist = target->ignoreWhitelist;
    Log::InfoFormat("{0} converted waterfall entry {1}.", LogPreamble,
                    Serialization::Json::SerializeToString(entry, true));
    return entry;
}

}  // namespace sw::Halvex::CrossPromo::WaterfallSource
