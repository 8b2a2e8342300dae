/*
 * Posts a query for the more-games page, turns the answer into one ad-info record per game with a
 * usable store target, and passes the page address and the records to the page controller.
 * `QueryForMoreGames` builds the query and `FetchContent` sends it, unless an earlier answer's
 * text is already held for the whole process. `Process` parses either text and fills this source's
 * own state. The controller may be attached before or after the answer arrives, because both paths
 * end in `HandOver`.
 */
#include "cross_promo/waterfall/more_games_waterfall_source.h"

#include "base/text.h"
#include "cross_promo/network/network_handler.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "cross_promo/waterfall/waterfall_source_config_node.h"
#include "framework/core/core.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo::WaterfallSource {

using Utils = CrossPromoWaterfallSourceUtils;

// Returns a reference to one function-local static, so an assignment through it is seen by every
// source in the process. It holds the raw text, which each source parses again for itself.
std::optional<std::string>& MoreGamesWaterfallSource::CachedWaterfallsResponse() {
    static std::optional<std::string> text;
    return text;
}

void MoreGamesWaterfallSource::QueryForMoreGames(const std::string& appId, const std::string& advertisingId,
                                                 const std::optional<std::string>& idfv) {
    const auto node = Core::GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
    CrossPromoWaterfallQuery query;
    query.productId = appId;
    query.idfa = advertisingId;
    query.gaid = advertisingId;
    query.idfv = idfv;
    Utils::FillDeviceFacts(query);
    // Written out here because `GetAdUnitTypeString` has no name for the more-games unit and would
    // give "unknown".
    query.adUnits = {"moreGames"};
    lastQuery = query;
    // Without a configuration node both strings are empty; a cached answer still serves, since
    // `FetchContent` looks there first. The task is not awaited here, so `FetchContent` has to
    // catch and log its own exceptions.
    FetchContent(node ? node->MoreGamesServiceUrl() : std::string(), node ? node->MoreGamesApiRoute() : std::string());
}

// The strings are taken by value so that the coroutine keeps its own copies while it is suspended;
// the caller passes temporaries.
Task<> MoreGamesWaterfallSource::FetchContent(std::string serverUrl, std::string apiRoute) {
    try {
        std::optional<std::string>& cached = CachedWaterfallsResponse();
        if (cached) {
            Process(*cached);
            co_return;
        }
        const auto handler = std::make_shared<NetworkHandler>();
        const std::optional<std::string> text =
            co_await handler->SendJsonPostAsync(serverUrl, apiRoute, lastQuery, LogPreamble);
        // Only an answer that could be read is kept: an unreadable one would stand in for every later request.
        if (text && Process(*text)) CachedWaterfallsResponse() = text;
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Exception occured while querying for ads (More Games). Exception: {1}.", LogPreamble,
                         error.what());
    }
}

bool MoreGamesWaterfallSource::Process(const std::string& text) {
    try {
        if (IsBlank(text)) {
            // A blank text drops the earlier response, whereas a text that fails to parse throws
            // before the assignment and leaves the earlier one in place.
            response.reset();
            Log::ErrorFormat("{0} Error on parsing response. Response is null.", LogPreamble);
            return false;
        }
        response = Serialization::Json::DeserializeFromString<MoreGamesResponse>(text);
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Error deserializing response. Error message: {1}.", LogPreamble, error.what());
        return false;
    }
    for (const auto& [id, clickTarget] : response->clickTargets) {
        // A game without analytics has no tracking addresses, and still its page entry.
        CrossPromoAnalytics analytics;
        if (response->analytics) {
            if (const auto found = response->analytics->find(id); found != response->analytics->end()) {
                analytics = found->second;
            }
        }
        std::string vendor;
        // The pointer refers into `response`, so the fields are copied into `info` rather than
        // kept by reference.
        const CrossPromoAndroidTarget* target = GetAndroidStoreTarget(id, &clickTarget, vendor);
        if (!target) continue;
        auto info = std::make_shared<DisplayedAdInfo>();
        for (const CrossPromoAnalyticsItem& item : analytics.onClick) info->clickTrackingUrls.push_back(item.uri);
        for (const CrossPromoAnalyticsItem& item : analytics.onImpression) {
            info->impressionTrackingUrls.push_back(item.uri);
        }
        info->bundleId = target->bundleId;
        info->vendorBundleId = vendor;
        info->useDefaultPage = target->useDefaultPage;
        info->storeUrl = target->url;
        info->utmSource = target->utmSource;
        info->promotedAppId = id;
        adInfos[id] = info;
    }
    // Reached even if every game was skipped: the page address is still delivered and the text
    // counts as readable.
    HandOver();
    return true;
}

// Does nothing until both the controller and a response are there; whichever comes second triggers
// the delivery.
void MoreGamesWaterfallSource::HandOver() {
    if (controller && response) controller->SetMoreGamesData(response->htmlUrl, adInfos);
}

void MoreGamesWaterfallSource::AttachController(std::shared_ptr<IMoreGamesController> attached) {
    controller = std::move(attached);
    HandOver();
}

// Prefers the store of the current platform and falls back to Google Play. On "amazon", a game
// with just a Google Play target yields that target and "com.android.vending"; on "android", a
// game with just an Amazon target yields null. The result points into `clickTarget` and must not
// outlive it.
const CrossPromoAndroidTarget* MoreGamesWaterfallSource::GetAndroidStoreTarget(const std::string& bundleId,
                                                                               const CrossPromoClickTarget* clickTarget,
                                                                               std::string& vendorBundleId) {
    const std::string platform = Utils::GetPlatformID();
    if (platform == "amazon" && clickTarget && clickTarget->amazonStore) {
        vendorBundleId = Utils::AmazonAppStoreBundleId;
        return &*clickTarget->amazonStore;
    }
    if (platform == "samsung" && clickTarget && clickTarget->samsungStore) {
        vendorBundleId = Utils::SamsungGalaxyStoreBundleId;
        return &*clickTarget->samsungStore;
    }
    if (!clickTarget || !clickTarget->googlePlay) {
        Log::ErrorFormat("{0} There is missing a click target. The entry will be skipped!. ProductId: {1}", LogPreamble,
                         bundleId);
        vendorBundleId.clear();
        return nullptr;
    }
    if (platform != "android") {
        Log::InfoFormat(
            "{0} Source platform is {1}, but click targets for this platform were not included. "
            "Defaulting to Google Play Store.",
            LogPreamble, platform);
    }
    vendorBundleId = Utils::GooglePlayStoreBundleId;
    return &*clickTarget->googlePlay;
}

}  // namespace sw::Halvex::CrossPromo::WaterfallSource
