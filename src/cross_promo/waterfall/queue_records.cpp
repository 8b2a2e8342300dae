/*
 * Registers the fields of the records exchanged with the cross-promotion server and works out the
 * device values that go into a query. It also searches a parsed answer for the queue of an ad unit
 * or the asset of a format. `GetPlatformID` is the base of the device part: the OS type, the
 * supported click targets and the fallback store id all derive from it, so a change there reaches
 * all three. The lookups return pointers into the caller's data and copy nothing.
 */
#include "cross_promo/waterfall/queue_records.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "cross_promo/waterfall/waterfall_source_config_node.h"
#include "engine/render/screen.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "framework/core/core.h"
#include "framework/json/json.h"

namespace sw::Halvex::CrossPromo::WaterfallSource {

void CrossPromoScreenResolution::Describe(TypeBuilder<CrossPromoScreenResolution>& type) {
    type.Field("width", &CrossPromoScreenResolution::width);
    type.Field("height", &CrossPromoScreenResolution::height);
}

// The quoted names belong to the exchange with the server, so a member can be renamed in C++ while
// its string stays. `deviceMemory` is a plain number: left unset it is 0, not empty like the
// optional fields.
void CrossPromoWaterfallQuery::Describe(TypeBuilder<CrossPromoWaterfallQuery>& type) {
    using Query = CrossPromoWaterfallQuery;
    type.Field("productId", &Query::productId);
    type.Field("queueName", &Query::queueName);
    type.Field("idfa", &Query::idfa);
    type.Field("idfv", &Query::idfv);
    type.Field("gaid", &Query::gaid);
    type.Field("userCountry", &Query::userCountry);
    type.Field("userRegion", &Query::userRegion);
    type.Field("resolution", &Query::resolution);
    type.Field("osType", &Query::osType);
    type.Field("osVersion", &Query::osVersion);
    type.Field("deviceMemory", &Query::deviceMemory);
    type.Field("userAgent", &Query::userAgent);
    type.Field("supportedClickTargets", &Query::supportedClickTargets);
    type.Field("adUnits", &Query::adUnits);
    type.Field("deviceModel", &Query::deviceModel);
}

void QueueAsset::Describe(TypeBuilder<QueueAsset>& type) {
    type.Field("url", &QueueAsset::url);
    type.Field("adUnitFormat", &QueueAsset::adUnitFormat);
    type.Field("assetId", &QueueAsset::assetId);
    type.Field("originalName", &QueueAsset::originalName);
    type.Field("size", &QueueAsset::size);
    type.Field("isSplitScreen", &QueueAsset::isSplitScreen);
    type.Field("isMoreGames", &QueueAsset::isMoreGames);
}

void QueueItem::Describe(TypeBuilder<QueueItem>& type) {
    type.Field("productName", &QueueItem::productName);
    type.Field("productId", &QueueItem::productId);
    type.Field("assets", &QueueItem::assets);
    type.Field("clickTargets", &QueueItem::clickTargets);
    type.Field("analytics", &QueueItem::analytics);
    type.Field("creativeId", &QueueItem::creativeId);
    type.Field("creativeName", &QueueItem::creativeName);
    type.Field("clickTarget", &QueueItem::clickTarget);
}

void CrossPromoQueue::Describe(TypeBuilder<CrossPromoQueue>& type) {
    type.Field("adUnit", &CrossPromoQueue::adUnit);
    type.Field("queue", &CrossPromoQueue::queue);
    type.Field("selectorData", &CrossPromoQueue::selectorData);
}

// These names also apply to the cached response files, so changing one affects files already
// stored on a device as well as the server's answers.
void CrossPromoWaterfallResponse::Describe(TypeBuilder<CrossPromoWaterfallResponse>& type) {
    using Response = CrossPromoWaterfallResponse;
    type.Field("productId", &Response::productId);
    type.Field("productName", &Response::productName);
    type.Field("waterfallId", &Response::waterfallId);
    type.Field("queueName", &Response::queueName);
    type.Field("queues", &Response::queues);
}

void SignRequest::Describe(TypeBuilder<SignRequest>& type) {
    type.Field("promotedAppId", &SignRequest::promotedAppId);
    type.Field("sourceAppId", &SignRequest::sourceAppId);
    type.Field("adUnit", &SignRequest::adUnit);
    type.Field("apiVersion", &SignRequest::apiVersion);
    type.Field("fidelityType", &SignRequest::fidelityType);
}

// The text is the JSON form of the request, so it follows the field list in `Describe`.
std::string SignRequest::ToString() const {
    return Serialization::Json::SerializeToString(*this);
}

// The text fields are optional, which keeps an absent value apart from an empty one in the record;
// the `IAdSignature` accessors return "" for both. `sourceAppId` is what `PromotingAppId` reports.
void SignResponse::Describe(TypeBuilder<SignResponse>& type) {
    type.Field("promotedAppId", &SignResponse::promotedAppId);
    type.Field("sourceAppId", &SignResponse::sourceAppId);
    type.Field("nonce", &SignResponse::nonce);
    type.Field("signature", &SignResponse::signature);
    type.Field("campaignId", &SignResponse::campaignId);
    type.Field("timestamp", &SignResponse::timestamp);
    type.Field("adNetworkSourceIdentifier", &SignResponse::adNetworkSourceIdentifier);
}

std::string SignResponse::ToString() const {
    return Serialization::Json::SerializeToString(*this);
}

void PayloadBase::Describe(TypeBuilder<PayloadBase>& type) {
    type.Field("idfa", &PayloadBase::idfa);
    type.Field("idfv", &PayloadBase::idfv);
    type.Field("appId", &PayloadBase::appId);
}

void EventPayload::Describe(TypeBuilder<EventPayload>& type) {
    // Brings in `idfa`, `idfv` and `appId` from the base record, so they are not listed again
    // below.
    type.Base<PayloadBase>();
    type.Field("eventType", &EventPayload::eventType);
    type.Field("adUnitType", &EventPayload::adUnitType);
    type.Field("promotedAppName", &EventPayload::promotedAppName);
    type.Field("promotedAppId", &EventPayload::promotedAppId);
    type.Field("promotedAppType", &EventPayload::promotedAppType);
    type.Field("clickTrackingUrl", &EventPayload::clickTrackingUrl);
    type.Field("assetUrl", &EventPayload::assetUrl);
}

// Emulation applies just in the editor or a development build, and only if the configuration node
// exists and has it switched on. Otherwise the installer decides: "com.android.vending", an empty
// name or any other store than Amazon's gives "android". "samsung" therefore comes from emulation
// alone.
std::string CrossPromoWaterfallSourceUtils::GetPlatformID() {
    if (AppInfo::isEditor || AppInfo::IsDevelopmentBuild()) {
        const auto node = Core::GetConfigNode<CrossPromoWaterfallSourceConfigNode>();
        if (node && node->emulateTargetStore) {
            switch (node->emulatedTargetStore) {
                case EmulatedStore::GooglePlay: return "android";
                case EmulatedStore::AmazonApps: return "amazon";
                case EmulatedStore::SamsungGalaxy: return "samsung";
            }
            // Each case above returns, so this is reached for any store value outside those three.
            throw ArgumentError(Format("Could not match store {0}.", static_cast<int>(node->emulatedTargetStore)));
        }
    }
    return AppInfo::InstallerName() == AmazonAppStoreBundleId ? "amazon" : "android";
}

// Google Play and the web are offered on every platform, with the platform's own store between
// them if it differs. "android" gives {"android", "web"}, without a duplicate; "amazon" gives
// {"android", "amazon", "web"}.
std::vector<std::string> CrossPromoWaterfallSourceUtils::GetSupportedClickTargets() {
    std::vector<std::string> targets{"android"};
    if (const std::string platform = GetPlatformID(); std::ranges::find(targets, platform) == targets.end()) {
        targets.push_back(platform);
    }
    targets.emplace_back("web");
    return targets;
}

// These strings are compared with the `adUnit` text of the server's queues, so they must match it
// exactly, including the plural "interactiveIcons".
std::string CrossPromoWaterfallSourceUtils::GetAdUnitTypeString(AdUnit adUnit) {
    switch (adUnit) {
        case AdUnit::EmbeddedSquare: return "embedded";
        case AdUnit::Banner: return "banner";
        case AdUnit::Interstitial: return "interstitial";
        case AdUnit::Rewarded: return "rewarded";
        case AdUnit::InteractiveIcon: return "interactiveIcons";
        case AdUnit::MoreGames: break;
    }
    // Reached for `MoreGames`, which has its own query and source, and for a value outside the
    // enumeration.
    return "unknown";
}

// The comparison is case-sensitive and the first matching queue wins. The pointer stays valid only
// while `response.queues` is neither changed nor destroyed.
const CrossPromoQueue* CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(const CrossPromoWaterfallResponse& response,
                                                                         AdUnit adUnit) {
    const std::string name = GetAdUnitTypeString(adUnit);
    const auto found = std::ranges::find(response.queues, name, &CrossPromoQueue::adUnit);
    return found == response.queues.end() ? nullptr : &*found;
}

AssetPtr CrossPromoWaterfallSourceUtils::CreateFromQueueModel(const QueueAsset& queued) {
    auto asset = std::make_shared<Asset>();
    asset->RemoteUri = queued.url;
    // Designated initializers must follow the declaration order of `AssetInfo`, so reordering its
    // members means reordering this list. `size` is passed on as text, without conversion.
    asset->AssetInfo = std::make_shared<AssetInfo>(AssetInfo{.adUnitFormat = queued.adUnitFormat,
                                                             .assetId = queued.assetId,
                                                             .originalName = queued.originalName,
                                                             .size = queued.size,
                                                             .isSplitScreen = queued.isSplitScreen,
                                                             .isMoreGames = queued.isMoreGames});
    return asset;
}

std::string CrossPromoWaterfallSourceUtils::GetVendorBundleId() {
    // A known installer is returned as it is, even one that `GetPlatformID` does not distinguish:
    // "com.xiaomi.market" stays "com.xiaomi.market". The platform, and with it an emulated store,
    // counts only when the installer name is empty.
    if (const std::string installer = AppInfo::InstallerName(); !installer.empty()) return installer;
    const std::string platform = GetPlatformID();
    if (platform == "amazon") return AmazonAppStoreBundleId;
    if (platform == "samsung") return SamsungGalaxyStoreBundleId;
    if (platform == "ios") return AppleAppStoreBundleId;
    return GooglePlayStoreBundleId;
}

// Leaves the product, the advertising ids, the queue name and the ad units to the caller. An
// `ArgumentError` from `GetPlatformID` passes through, with the query partly filled by then.
void CrossPromoWaterfallSourceUtils::FillDeviceFacts(CrossPromoWaterfallQuery& query) {
    query.userCountry = Device::Facts().locale.region;
    // Country and region carry the same value, the region of the device's locale.
    query.userRegion = query.userCountry;
    query.resolution = {Screen::Width(), Screen::Height()};
    query.osType = GetPlatformID();
    query.supportedClickTargets = GetSupportedClickTargets();
    query.deviceModel = Device::Facts().model;
}

// Both sides are lowercased, so "HDBannerFormat" finds "hdBannerFormat"; of several matches the
// first is taken. The result points into `assets`, so the vector must outlive it, and null means
// that no asset has the format.
const QueueAsset* CrossPromoWaterfallSourceUtils::GetFromAssets(const std::vector<QueueAsset>& assets,
                                                                const std::string& adUnitFormat) {
    const std::string wanted = ToLower(adUnitFormat);
    const auto found =
        std::ranges::find_if(assets, [&](const QueueAsset& asset) { return ToLower(asset.adUnitFormat) == wanted; });
    return found == assets.end() ? nullptr : &*found;
}

}  // namespace sw::Halvex::CrossPromo::WaterfallSource
