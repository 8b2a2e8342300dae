#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/type_builder.h"
#include "cross_promo/contract/ad_unit.h"

// What the cross-promotion server says of a promoted app, on its way to the unit controllers.
namespace sw::Halvex::CrossPromo {

struct AssetInfo {
    static void Describe(TypeBuilder<AssetInfo>& type);

    std::string adUnitFormat;
    /// Both this and `originalName` are appended to the tracking addresses.
    std::string assetId;
    std::string originalName;
    std::string size;
    /// The host page shows several promoted apps at once.
    bool isSplitScreen = false;
    bool isMoreGames = false;
};

/// Shared by the ad and the downloader, which writes `LocalUri` when the file has arrived.
struct Asset {
    static void Describe(TypeBuilder<Asset>& type);

    /// Empty until downloaded.
    std::string LocalUri;
    std::string RemoteUri;
    std::shared_ptr<AssetInfo> AssetInfo;
};
using AssetPtr = std::shared_ptr<Asset>;

/// One variant of a creative.
class Content {
public:
    static constexpr const char* HtmlAssetKey = "Html";
    static constexpr const char* VideoAssetKey = "video";
    static void Describe(TypeBuilder<Content>& type);

    Content() = default;
    /// Either may be null; both keys are stored all the same.
    Content(AssetPtr htmlAsset, AssetPtr videoAsset);

    AssetPtr HtmlAsset() const;
    AssetPtr VideoAsset() const;
    bool IsSplitAd() const;
    bool IsMoreGames() const;
    /// A video alone is valid; a host page alone only as a split ad or a more-games page.
    bool IsValid() const;
    /// Of the assets that are present.
    OrderedMap<std::string, std::string> RemoteAssets() const;

    OrderedMap<std::string, AssetPtr> Assets;
};

struct CrossPromoAnalyticsItem {
    static void Describe(TypeBuilder<CrossPromoAnalyticsItem>& type);

    std::string uri;
    std::string method;
    bool openInForeground = false;
};

struct CrossPromoAnalytics {
    static void Describe(TypeBuilder<CrossPromoAnalytics>& type);

    std::vector<CrossPromoAnalyticsItem> onClick;
    std::vector<CrossPromoAnalyticsItem> onImpression;
};

/// A pattern, configured on the server, that an ad selector may follow between ad sources.
struct SelectorData {
    static constexpr const char* InitialDefaultPattern = "mmmm";
    static constexpr const char* InitialPayerPattern = "mcm";
    static void Describe(TypeBuilder<SelectorData>& type);

    std::string ToString() const;

    std::string adUnit;
    std::string defaultPattern = InitialDefaultPattern;
    bool payerPatternOn = false;
    std::string payerPattern = InitialPayerPattern;
    bool ecpmOn = false;
    float ecpmThreshold = 0;
    std::int32_t timeoutMs = 0;
    bool loopPayerPattern = false;
    bool persistData = true;
};

/// One promoted app's ad as the waterfall source hands it on. The field names are also its JSON keys.
struct WaterfallEntry {
    static void Describe(TypeBuilder<WaterfallEntry>& type);

    /// The promoted app's package identifier, which the install filter tests.
    std::string internalId;
    /// The queue that it was fetched for.
    std::string targetPlacement;
    std::string hostAssetUrl;
    /// By asset key; the video is under "video".
    OrderedMap<std::string, std::string> contentAssetsUrl;
    std::vector<Content> contents;
    std::string displayName;
    std::string creationId;
    std::string mediaType;
    std::string appStoreProductPageId;
    std::string appStoreId;
    std::string alternativeClickUrl;
    std::string bundleId;
    /// The store app that opens the listing.
    std::string vendorBundleId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    std::vector<std::string> impressionUrls;
    std::vector<std::string> clickUrls;
    AdUnit adUnit = AdUnit::EmbeddedSquare;
    std::string campaignId;
    std::string creativeId;
    std::string creativeName;
    /// Bypasses the install filter.
    bool ignoreWhitelist = false;
    std::string directClickLink;
};

}  // namespace sw::Halvex::CrossPromo
