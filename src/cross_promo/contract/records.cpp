/*
 * Registers the fields of the server records by name and answers questions about a creative's
 * content. Each Describe ties string names to members of its record. Content holds its assets in a
 * map by key, and its yes-or-no checks rest on the HtmlAsset and VideoAsset lookups; IsValid
 * builds on IsSplitAd and IsMoreGames to decide which assets are required.
 */
#include "cross_promo/contract/records.h"

#include "base/format.h"

namespace sw::Halvex::CrossPromo {

void AssetInfo::Describe(TypeBuilder<AssetInfo>& type) {
    type.Field("adUnitFormat", &AssetInfo::adUnitFormat);
    type.Field("assetId", &AssetInfo::assetId);
    type.Field("originalName", &AssetInfo::originalName);
    type.Field("size", &AssetInfo::size);
    type.Field("isSplitScreen", &AssetInfo::isSplitScreen);
    type.Field("isMoreGames", &AssetInfo::isMoreGames);
}

void Asset::Describe(TypeBuilder<Asset>& type) {
    type.Field("LocalUri", &Asset::LocalUri);
    type.Field("RemoteUri", &Asset::RemoteUri);
    type.Field("AssetInfo", &Asset::AssetInfo);
}

void Content::Describe(TypeBuilder<Content>& type) {
    type.Field("Assets", &Content::Assets);
}

// Stores a null asset under its key as well, so Assets is not empty after this constructor and
// IsValid has to look at the pointers themselves.
Content::Content(AssetPtr htmlAsset, AssetPtr videoAsset) {
    Assets[HtmlAssetKey] = std::move(htmlAsset);
    Assets[VideoAssetKey] = std::move(videoAsset);
}

// Gives null both when the key is absent and when a null asset is stored under it, so callers need
// a single test.
AssetPtr Content::HtmlAsset() const {
    const auto found = Assets.find(HtmlAssetKey);
    return found == Assets.end() ? nullptr : found->second;
}

AssetPtr Content::VideoAsset() const {
    const auto found = Assets.find(VideoAssetKey);
    return found == Assets.end() ? nullptr : found->second;
}

// The flag sits on the host page's asset; without that page or its AssetInfo the answer is false.
bool Content::IsSplitAd() const {
    const AssetPtr html = HtmlAsset();
    return html && html->AssetInfo && html->AssetInfo->isSplitScreen;
}

bool Content::IsMoreGames() const {
    const AssetPtr html = HtmlAsset();
    return html && html->AssetInfo && html->AssetInfo->isMoreGames;
}

// A page with an address passes without a video only when it is flagged as split or more-games.
// Otherwise a video with an address is required, and the page may be absent but not present with
// an empty address. So a video at "v.mp4" is valid alone or beside a page at "p.html", but not
// beside an ordinary page whose RemoteUri is empty.
bool Content::IsValid() const {
    if (Assets.empty()) return false;
    const AssetPtr html = HtmlAsset();
    if (html && !html->RemoteUri.empty() && (IsSplitAd() || IsMoreGames())) return true;
    const AssetPtr video = VideoAsset();
    if (!video) return false;
    return !video->RemoteUri.empty() && !(html && html->RemoteUri.empty());
}

OrderedMap<std::string, std::string> Content::RemoteAssets() const {
    OrderedMap<std::string, std::string> remote;
    for (const auto& [key, asset] : Assets) {
        // Skips null assets, but an asset with an empty address still gets an entry.
        if (asset) remote[key] = asset->RemoteUri;
    }
    return remote;
}

void CrossPromoAnalyticsItem::Describe(TypeBuilder<CrossPromoAnalyticsItem>& type) {
    type.Field("uri", &CrossPromoAnalyticsItem::uri);
    type.Field("method", &CrossPromoAnalyticsItem::method);
    type.Field("openInForeground", &CrossPromoAnalyticsItem::openInForeground);
}

void CrossPromoAnalytics::Describe(TypeBuilder<CrossPromoAnalytics>& type) {
    type.Field("onClick", &CrossPromoAnalytics::onClick);
    type.Field("onImpression", &CrossPromoAnalytics::onImpression);
}

void SelectorData::Describe(TypeBuilder<SelectorData>& type) {
    type.Field("adUnit", &SelectorData::adUnit);
    type.Field("defaultPattern", &SelectorData::defaultPattern);
    type.Field("payerPatternOn", &SelectorData::payerPatternOn);
    type.Field("payerPattern", &SelectorData::payerPattern);
    type.Field("ecpmOn", &SelectorData::ecpmOn);
    type.Field("ecpmThreshold", &SelectorData::ecpmThreshold);
    type.Field("timeoutMs", &SelectorData::timeoutMs);
    type.Field("loopPayerPattern", &SelectorData::loopPayerPattern);
    type.Field("persistData", &SelectorData::persistData);
}

// Lists patterns only where they differ from the initial ones, while the timeout is always
// written. With just defaultPattern changed to "mc" and timeoutMs set to 500, the text is "D: mc,
// Timeout: 500, ", trailing separator included.
std::string SelectorData::ToString() const {
    std::string text;
    if (defaultPattern != InitialDefaultPattern) text += "D: " + defaultPattern + ", ";
    if (payerPattern != InitialPayerPattern) text += "Payer: " + payerPattern + ", ";
    if (ecpmOn) text += Format("eCPM: {0}, ", ecpmThreshold);
    text += Format("Timeout: {0}, ", timeoutMs);
    return text;
}

// The strings are the JSON keys: when a member is renamed, its string here has to stay, or the
// server's value no longer reaches it.
void WaterfallEntry::Describe(TypeBuilder<WaterfallEntry>& type) {
    type.Field("internalId", &WaterfallEntry::internalId);
    type.Field("targetPlacement", &WaterfallEntry::targetPlacement);
    type.Field("hostAssetUrl", &WaterfallEntry::hostAssetUrl);
    type.Field("contentAssetsUrl", &WaterfallEntry::contentAssetsUrl);
    type.Field("contents", &WaterfallEntry::contents);
    type.Field("displayName", &WaterfallEntry::displayName);
    type.Field("creationId", &WaterfallEntry::creationId);
    type.Field("mediaType", &WaterfallEntry::mediaType);
    type.Field("appStoreProductPageId", &WaterfallEntry::appStoreProductPageId);
    type.Field("appStoreId", &WaterfallEntry::appStoreId);
    type.Field("alternativeClickUrl", &WaterfallEntry::alternativeClickUrl);
    type.Field("bundleId", &WaterfallEntry::bundleId);
    type.Field("vendorBundleId", &WaterfallEntry::vendorBundleId);
    type.Field("useDefaultPage", &WaterfallEntry::useDefaultPage);
    type.Field("storeUrl", &WaterfallEntry::storeUrl);
    type.Field("webUrl", &WaterfallEntry::webUrl);
    type.Field("utmSource", &WaterfallEntry::utmSource);
    type.Field("impressionUrls", &WaterfallEntry::impressionUrls);
    type.Field("clickUrls", &WaterfallEntry::clickUrls);
    type.Field("adUnit", &WaterfallEntry::adUnit);
    type.Field("campaignId", &WaterfallEntry::campaignId);
    type.Field("creativeId", &WaterfallEntry::creativeId);
    type.Field("creativeName", &WaterfallEntry::creativeName);
    type.Field("ignoreWhitelist", &WaterfallEntry::ignoreWhitelist);
    type.Field("directClickLink", &WaterfallEntry::directClickLink);
}

}  // namespace sw::Halvex::CrossPromo
