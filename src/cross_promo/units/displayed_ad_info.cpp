/*
 * Gathers what is known of an ad when it is displayed and builds its tracking addresses.
 * FromAdData copies the ad's fields into a record and gives it a tracking object of a type found
 * by reflection, filled with the raw templates. Clicks and Impressions then build the addresses
 * anew at each call, so parameters added in the meantime are included. Without a tracking object
 * they fall back to the lists copied when the record was made.
 */
#include "cross_promo/units/displayed_ad_info.h"

#include "base/format.h"
#include "base/text.h"
#include "base/url.h"
#include "cross_promo/service/cross_promo_service.h"
#include "engine/system/device.h"
#include "framework/core/core.h"
#include "framework/services/metadata/application_metadata.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex::CrossPromo {

void TrackingEvents::Describe(TypeBuilder<TrackingEvents>& type) {
    type.Base<ITrackingEvents>();
}

// This base link lets the search for inheriting types in FromAdData come upon the Android variant.
void TrackingEventsAndroid::Describe(TypeBuilder<TrackingEventsAndroid>& type) {
    type.Base<TrackingEvents>();
}

// The ad data must not be null here, although a default-made object has none and BuildReplaceMap
// allows for that.
TrackingEvents::TrackingEvents(AdDataPtr itsAdData) : adData(std::move(itsAdData)) {
    clickUrlsRaw = adData->clickUrlsRaw;
    impressionUrlsRaw = adData->impressionUrlsRaw;
    // Without a current video no asset parameters are set. With a video that lacks asset info,
    // both keys are still sent, with empty values.
    if (const AssetPtr video = adData->CurrentVideoAsset()) {
        const auto& info = video->AssetInfo;
        additionalAssetParams[AssetIdParam] = info ? std::optional(info->assetId) : std::nullopt;
        additionalAssetParams[AssetUnitFormatParam] = info ? std::optional(info->originalName) : std::nullopt;
    }
}

// Asset id "7" and original name "a.mp4" give "&af_ad_id=7&af_ad=a.mp4". Every pair begins with
// "&", the first one too, and an unset value leaves nothing after the "=".
std::string TrackingEvents::AdditionalAssetParams() const {
    std::string text;
    for (const auto& [key, value] : additionalAssetParams) text += "&" + key + "=" + value.value_or("");
    return text;
}

std::vector<std::string> TrackingEvents::ProcessUrls(const std::vector<std::string>& urls) {
    // Escaped whole, and glued to the last value: the tracking servers read it so.
    const std::string params = PercentEncode(AdditionalAssetParams());
    // Built once per call and used for all the templates, through the virtual method, so the
    // Android macros join in.
    const ReplaceMap replacements = BuildReplaceMap();
    std::vector<std::string> processed;
    for (const std::string& url : urls) {
        // Empty templates are dropped, so the result can be shorter than the input.
        if (url.empty()) continue;
        if (!url.contains('?')) {
            processed.push_back(url + "?" + params);
            continue;
        }
        std::string replaced = url;
        // A macro whose value is unset is replaced by nothing. With campaign "42" and the
        // parameter "&af_ad_id=7", the template "t?c={CAMPAIGN_ID}" becomes
        // "t?c=42%26af_ad_id%3D7".
        for (const auto& [macro, value] : replacements) replaced = Replace(replaced, macro, value.value_or(""));
        processed.push_back(replaced + params);
    }
    return processed;
}

// Counts from the next Clicks or Impressions on; lists returned earlier stay as they were. Copies
// of a DisplayedAdInfo share this object, so they see the parameter too.
void TrackingEvents::AddParameter(std::string key, std::string value) {
    additionalAssetParams[key] = std::move(value);
}

std::vector<std::string> TrackingEvents::Clicks() const {
    // The interface declares ProcessUrls non-const, hence the cast. It has to go on changing no
    // member, or a const call would alter the object.
    return const_cast<TrackingEvents*>(this)->ProcessUrls(clickUrlsRaw);
}

std::vector<std::string> TrackingEvents::Impressions() const {
    return const_cast<TrackingEvents*>(this)->ProcessUrls(impressionUrlsRaw);
}

TrackingEvents::ReplaceMap TrackingEvents::BuildReplaceMap() const {
    const Ref<IApplicationMetadataService> metadata = Core::GetService<IApplicationMetadataService>();
    ReplaceMap map;
    // Left unset without the metadata service, so the macro is replaced by empty text.
    map["{SOURCE_APP_ID}"] = metadata ? std::optional(metadata->StoreApplicationIdentifier()) : std::nullopt;
    map["{CAMPAIGN_ID}"] = adData ? adData->campaignId : "";
    map["{CREATIVE_ID}"] = adData ? adData->creativeId : "";
    map["{DEVICE_MODEL}"] = Device::Facts().model;
    map["{REGION}"] = Device::Facts().locale.region;
    map["{CREATIVE_NAME}"] = adData ? adData->creativeName : "";
    return map;
}

TrackingEvents::ReplaceMap TrackingEventsAndroid::BuildReplaceMap() const {
    // Extends the base's map. The base does not know these two macros and would leave them
    // standing in the address.
    ReplaceMap map = TrackingEvents::BuildReplaceMap();
    const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
    // Read at each build, so an identifier that the service gets later appears in later addresses.
    // Without the service the agreed "none" value goes in.
    map[GaidKey] = service ? service->CachedAdvertisingId() : std::string(CrossPromoService::NoAdvertisingId);
    map[OsVersionKey] = Device::Facts().operatingSystem;
    return map;
}

// The ad data must not be null. Clicked, impressed and installed flags, the split set and the
// schema address are not taken from it, so every record starts with them at their defaults.
std::shared_ptr<DisplayedAdInfo> DisplayedAdInfo::FromAdData(const AdDataPtr& adData, const std::string& placement) {
    auto info = std::make_shared<DisplayedAdInfo>();
    info->placementIdentifier = placement;
    info->creationId = adData->creationId;
    info->promotedMediaType = adData->mediaType;
    info->appStoreProductPageId = adData->appStoreProductPageId;
    info->alternativeClickUrl = adData->alternativeClickUrl;
    info->bundleId = adData->bundleId;
    info->vendorBundleId = adData->vendorBundleId;
    info->appStoreId = adData->appStoreId;
    info->useDefaultPage = adData->useDefaultPage;
    info->storeUrl = adData->storeUrl;
    info->webUrl = adData->webUrl;
    info->utmSource = adData->utmSource;
    info->directClickLink = adData->directClickLink;
    info->promotedAppId = adData->internalIdentifier;
    info->promotedAppName = adData->name;
    info->clickTrackingUrls = adData->ClickUrls();
    info->impressionTrackingUrls = adData->ImpressionUrls();
    const std::vector<const Type*> kinds = ReflectionUtility::GetInheritingTypes(TypeOf<CrossPromo::TrackingEvents>());
    // The first inheriting type other than TrackingEvents itself is taken, so a second platform
    // variant in the same build would make the choice depend on the list's order.
    const auto found =
        std::ranges::find_if(kinds, [](const Type* kind) { return kind != &TypeOf<CrossPromo::TrackingEvents>(); });
    if (found != kinds.end()) {
        auto events = ReflectionUtility::CreateInstance(*found).AsShared<CrossPromo::TrackingEvents>();
        // Assigns the base part alone: the object stays of the derived type, and its own
        // BuildReplaceMap is still the one called.
        if (events) *events = CrossPromo::TrackingEvents(adData);
        // Stays null if no variant was found or made; Clicks and Impressions then use the lists
        // copied above.
        info->trackingEvents = events;
    }
    if (adData->CurrentVideoAsset()) info->additionalAssetParams = adData->AdditionalAssetParams();
    info->isSplitAd = adData->IsSplit();
    info->isMoreGames = adData->IsMoreGames();
    info->adData = adData;
    return info;
}

std::vector<std::string> DisplayedAdInfo::Clicks() const {
    // Parameters added through the tracking object have no effect on the fallback list.
    return trackingEvents ? trackingEvents->Clicks() : clickTrackingUrls;
}

std::vector<std::string> DisplayedAdInfo::Impressions() const {
    return trackingEvents ? trackingEvents->Impressions() : impressionTrackingUrls;
}

std::string DisplayedAdInfo::ToString() const {
    const auto text = [](std::string_view name, const std::optional<std::string>& value) {
        // Plain strings convert to a set optional, so an empty one prints as empty; "(null)" marks
        // an optional that is unset.
        return Format("{0}: {1}, ", name, value.value_or("(null)"));
    };
    const auto list = [](std::string_view name, const auto& values) {
        // Two values "a" and "b" under the name "x" print as "x [ a, b], ".
        return std::string(name) + " [ " + Join(std::vector<std::string>(values.begin(), values.end()), ", ") + "], ";
    };
    const auto flag = [](std::string_view name, bool value) { return Format("{0}: {1}, ", name, value); };
    return text("placementIdentifier", placementIdentifier) + text("creationId", creationId) +
           text("promotedAppId", promotedAppId) + text("promotedAppName", promotedAppName) +
           list("clickTrackingUrls", clickTrackingUrls) + list("impressionTrackingUrls", impressionTrackingUrls) +
           text("promotedMediaType", promotedMediaType) + text("appStoreProductPageId", appStoreProductPageId) +
           text("alternativeClickUrl", alternativeClickUrl) + text("bundleId", bundleId) +
           text("vendorBundleId", vendorBundleId) + text("appStoreId", appStoreId) +
           flag("useDefaultPage", useDefaultPage) + text("storeUrl", storeUrl) + text("webUrl", webUrl) +
           text("utmSource", utmSource) + flag("alreadyClicked", alreadyClicked) +
           flag("alreadyImpressed", alreadyImpressed) + list("alreadyClickedSplit", *alreadyClickedSplit) +
           text("additionalAssetParams", additionalAssetParams) + text("schemaUri", schemaUri) +
           flag("isInstalled", isInstalled) + flag("isSplitAd", isSplitAd) + flag("isMoreGames", isMoreGames);
}

}  // namespace sw::Halvex::CrossPromo
