#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cross_promo/contract/records.h"

namespace sw::Halvex::CrossPromo {

/// One promoted app in a queue, with its creative variants and tracking addresses. The downloader writes the local
/// paths into its assets.
class AdData {
public:
    static constexpr const char* AssetIdParam = "af_ad_id";
    static constexpr const char* AssetUnitFormatParam = "af_ad";

    static std::shared_ptr<AdData> FromWaterfallEntry(const WaterfallEntry& entry);

    /// Null when there are no contents.
    const Content* CurrentContent() const;
    AssetPtr CurrentHtmlAsset() const;
    AssetPtr CurrentVideoAsset() const;
    /// Empty without the asset.
    std::string remoteHostAssetUrl() const;
    std::string localHostAssetUrl() const;
    std::string remoteContentAssetUrl() const;
    std::string localContentAssetUrl() const;
    /// An asset that is absent or has no address needs no download.
    bool HostAssetReady() const;
    bool ContentAssetReady() const;
    bool IsSplit() const;
    bool IsMoreGames() const;
    /// "&af_ad_id=...&af_ad=..." of the current video, or empty.
    std::string AdditionalAssetParams() const;
    std::vector<std::string> ClickUrls() const;
    std::vector<std::string> ImpressionUrls() const;
    /// Moves on to the next content variant.
    void RotateContent();

    std::string internalIdentifier;
    std::string name;
    std::vector<Content> contents;
    std::int32_t ContentIndex = 0;
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId;
    std::string appStoreId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    AdUnit adUnit = AdUnit::EmbeddedSquare;
    std::string campaignId;
    std::string creativeId;
    std::string creativeName;
    bool ignoreWhitelist = false;
    std::string directClickLink;
    std::vector<std::string> impressionUrlsRaw;
    std::vector<std::string> clickUrlsRaw;

private:
    std::vector<std::string> WithAssetParams(const std::vector<std::string>& urls) const;
};
using AdDataPtr = std::shared_ptr<AdData>;

}  // namespace sw::Halvex::CrossPromo
