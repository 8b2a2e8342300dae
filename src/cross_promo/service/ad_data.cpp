/*
 * Builds an ad from a waterfall entry and answers questions about the content variant that is
 * current. The getters all start from `CurrentContent`, so one rotation changes addresses,
 * readiness and tracking parameters together. Nothing is cached here: a local path written into a
 * shared asset shows in the next readiness check.
 */
#include "cross_promo/service/ad_data.h"

namespace sw::Halvex::CrossPromo {
namespace {

// False in one case only: a remote address is known and no local path has been written yet.
bool IsReady(const AssetPtr& asset) {
    return !asset || asset->RemoteUri.empty() || !asset->LocalUri.empty();
}

}  // namespace

std::shared_ptr<AdData> AdData::FromWaterfallEntry(const WaterfallEntry& entry) {
    auto ad = std::make_shared<AdData>();
    ad->internalIdentifier = entry.internalId;
    ad->name = entry.displayName;
    ad->impressionUrlsRaw = entry.impressionUrls;
    ad->clickUrlsRaw = entry.clickUrls;
    ad->creationId = entry.creationId;
    ad->mediaType = entry.mediaType;
    ad->appStoreProductPageId = entry.appStoreProductPageId;
    ad->alternativeClickUrl = entry.alternativeClickUrl;
    ad->bundleId = entry.bundleId;
    ad->appStoreId = entry.appStoreId;
    ad->useDefaultPage = entry.useDefaultPage;
    ad->storeUrl = entry.storeUrl;
    ad->webUrl = entry.webUrl;
    ad->utmSource = entry.utmSource;
    ad->vendorBundleId = entry.vendorBundleId;
    ad->contents = entry.contents;
    ad->creativeId = entry.creativeId;
    ad->campaignId = entry.campaignId;
    ad->creativeName = entry.creativeName;
    ad->ignoreWhitelist = entry.ignoreWhitelist;
    ad->directClickLink = entry.directClickLink;
    // `ContentIndex` is still 0 here, so there is no current content exactly when the entry
    // brought none. One variant is then put together from the separate addresses, with the host
    // page as its HTML.
    if (!ad->CurrentContent() && !entry.contentAssetsUrl.empty()) {
        auto html = std::make_shared<Asset>();
        html->RemoteUri = entry.hostAssetUrl;
        AssetPtr video;
        // Without the video key the pointer stays null, and the variant's readiness depends on the
        // page alone.
        if (const auto found = entry.contentAssetsUrl.find(Content::VideoAssetKey);
            found != entry.contentAssetsUrl.end()) {
            video = std::make_shared<Asset>();
            video->RemoteUri = found->second;
        }
        ad->contents = {Content(std::move(html), std::move(video))};
        ad->ContentIndex = 0;
    }
    // The Play Store's package name is the fallback, so an ad made here has a vendor.
    if (ad->vendorBundleId.empty()) ad->vendorBundleId = "com.android.vending";
    return ad;
}

// Both ends of the range are checked, as `contents` and `ContentIndex` are public and can change
// separately. The pointer leads into the vector and holds only until that is changed.
const Content* AdData::CurrentContent() const {
    if (ContentIndex < 0 || ContentIndex >= static_cast<std::int32_t>(contents.size())) return nullptr;
    return &contents[static_cast<std::size_t>(ContentIndex)];
}

AssetPtr AdData::CurrentHtmlAsset() const {
    const Content* content = CurrentContent();
    return content ? content->HtmlAsset() : nullptr;
}

AssetPtr AdData::CurrentVideoAsset() const {
    const Content* content = CurrentContent();
    return content ? content->VideoAsset() : nullptr;
}

std::string AdData::remoteHostAssetUrl() const {
    const AssetPtr asset = CurrentHtmlAsset();
    return asset ? asset->RemoteUri : std::string();
}

std::string AdData::localHostAssetUrl() const {
    const AssetPtr asset = CurrentHtmlAsset();
    return asset ? asset->LocalUri : std::string();
}

std::string AdData::remoteContentAssetUrl() const {
    const AssetPtr asset = CurrentVideoAsset();
    return asset ? asset->RemoteUri : std::string();
}

std::string AdData::localContentAssetUrl() const {
    const AssetPtr asset = CurrentVideoAsset();
    return asset ? asset->LocalUri : std::string();
}

bool AdData::HostAssetReady() const {
    return IsReady(CurrentHtmlAsset());
}

bool AdData::ContentAssetReady() const {
    return IsReady(CurrentVideoAsset());
}

bool AdData::IsSplit() const {
    const Content* content = CurrentContent();
    return content && content->IsSplitAd();
}

bool AdData::IsMoreGames() const {
    const Content* content = CurrentContent();
    return content && content->IsMoreGames();
}

// An asset id of 7 with the original name "clip" gives "&af_ad_id=7&af_ad=clip". The leading
// ampersand continues a query string and does not start one.
std::string AdData::AdditionalAssetParams() const {
    const AssetPtr video = CurrentVideoAsset();
    if (!video || !video->AssetInfo) return {};
    return "&af_ad_id=" + video->AssetInfo->assetId + "&af_ad=" + video->AssetInfo->originalName;
}

// Works on a copy and leaves the raw lists alone, so repeated calls do not pile up parameters and
// each call uses the video that is current then.
std::vector<std::string> AdData::WithAssetParams(const std::vector<std::string>& urls) const {
    const AssetPtr video = CurrentVideoAsset();
    if (!video || !video->AssetInfo) return urls;
    const std::string params = AdditionalAssetParams();
    std::vector<std::string> extended;
    for (const std::string& url : urls) extended.push_back(url + params);
    return extended;
}

std::vector<std::string> AdData::ClickUrls() const {
    return WithAssetParams(clickUrlsRaw);
}

std::vector<std::string> AdData::ImpressionUrls() const {
    return WithAssetParams(impressionUrlsRaw);
}

void AdData::RotateContent() {
    // An ad without contents has nothing to rotate to.
    if (contents.empty()) return;
    // With three contents, index 2 becomes (2 + 1) % 3 = 0; a single content stays at 0.
    ContentIndex = (ContentIndex + 1) % static_cast<std::int32_t>(contents.size());
}

}  // namespace sw::Halvex::CrossPromo
