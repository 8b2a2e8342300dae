#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cross_promo/contract/interfaces.h"
#include "cross_promo/network/cross_promo_click_target.h"

// The exchange with the cross-promotion server: the queue query, its answer, and the values that go into a query.
namespace sw::Halvex::CrossPromo::WaterfallSource {

struct CrossPromoScreenResolution {
    static void Describe(TypeBuilder<CrossPromoScreenResolution>& type);

    std::int32_t width = 0;
    std::int32_t height = 0;
};

/// The body of both queue posts. What is never set goes out as null.
struct CrossPromoWaterfallQuery {
    static void Describe(TypeBuilder<CrossPromoWaterfallQuery>& type);

    std::string productId;
    /// None in the more-games query.
    std::optional<std::string> queueName;
    std::string idfa;
    std::optional<std::string> idfv;
    std::string gaid;
    std::string userCountry;
    std::string userRegion;
    CrossPromoScreenResolution resolution;
    std::string osType;
    /// None in the more-games query.
    std::optional<std::string> osVersion;
    std::int32_t deviceMemory = 0;
    std::optional<std::string> userAgent;
    std::vector<std::string> supportedClickTargets;
    std::vector<std::string> adUnits;
    std::string deviceModel;
};

struct QueueAsset {
    static void Describe(TypeBuilder<QueueAsset>& type);

    std::string url;
    std::string adUnitFormat;
    std::string assetId;
    std::string originalName;
    /// Text, not a number.
    std::string size;
    bool isSplitScreen = false;
    bool isMoreGames = false;
};

/// One promoted app.
struct QueueItem {
    static void Describe(TypeBuilder<QueueItem>& type);

    std::string productName;
    std::string productId;
    std::optional<std::vector<QueueAsset>> assets;
    CrossPromoClickTarget clickTargets;
    std::optional<CrossPromoAnalytics> analytics;
    std::string creativeId;
    std::string creativeName;
    std::string clickTarget;
};

struct CrossPromoQueue {
    static void Describe(TypeBuilder<CrossPromoQueue>& type);

    std::string adUnit;
    /// Best first.
    std::vector<QueueItem> queue;
    std::shared_ptr<SelectorData> selectorData;
};

/// The answer to a queue query, and what the cache file holds.
struct CrossPromoWaterfallResponse {
    static void Describe(TypeBuilder<CrossPromoWaterfallResponse>& type);

    std::string productId;
    std::string productName;
    /// The campaign of every entry made from it.
    std::string waterfallId;
    std::string queueName;
    std::vector<CrossPromoQueue> queues;
};

struct SignRequest {
    static void Describe(TypeBuilder<SignRequest>& type);
    std::string ToString() const;

    std::string promotedAppId;
    std::string sourceAppId;
    std::string adUnit;
    std::string apiVersion = "2.1";
    std::uint16_t fidelityType = 0;
};

struct SignResponse final : IAdSignature {
    static void Describe(TypeBuilder<SignResponse>& type);
    std::string ToString() const;

    std::string Signature() const override { return signature.value_or(""); }
    std::string Nonce() const override { return nonce.value_or(""); }
    std::int64_t Timestamp() const override { return timestamp; }
    std::uint16_t CampaignId() const override { return campaignId; }
    std::string PromotedAppId() const override { return promotedAppId.value_or(""); }
    std::string PromotingAppId() const override { return sourceAppId.value_or(""); }

    std::optional<std::string> promotedAppId;
    std::optional<std::string> sourceAppId;
    std::optional<std::string> nonce;
    std::optional<std::string> signature;
    std::uint16_t campaignId = 0;
    std::int64_t timestamp = 0;
    std::optional<std::string> adNetworkSourceIdentifier;
};

/// Describes an ad event for the server; nothing sends one.
struct PayloadBase {
    static void Describe(TypeBuilder<PayloadBase>& type);

    std::string idfa;
    std::string idfv;
    std::string appId;
};

struct EventPayload : PayloadBase {
    static void Describe(TypeBuilder<EventPayload>& type);

    std::string eventType;
    std::string adUnitType;
    std::string promotedAppName;
    std::string promotedAppId;
    std::string promotedAppType;
    std::string clickTrackingUrl;
    std::string assetUrl;
};

class CrossPromoWaterfallSourceUtils {
public:
    static constexpr const char* AmazonAppStoreBundleId = "com.amazon.venezia";
    static constexpr const char* GooglePlayStoreBundleId = "com.android.vending";
    static constexpr const char* SamsungGalaxyStoreBundleId = "com.sec.android.app.samsungapps";
    static constexpr const char* HuaweiStoreBundleId = "com.huawei.appmarket";
    static constexpr const char* XiaomiStoreBundleId = "com.xiaomi.market";
    static constexpr const char* AppleAppStoreBundleId = "com.apple.appstore";

    /// "android", "amazon", "samsung" or "ios". Throws `ArgumentError` for a store that it cannot emulate.
    static std::string GetPlatformID();
    static std::vector<std::string> GetSupportedClickTargets();
    static std::string GetAdUnitTypeString(AdUnit adUnit);
    /// Null when the response has none for the unit.
    static const CrossPromoQueue* GetQueueForAdUnit(const CrossPromoWaterfallResponse& response, AdUnit adUnit);
    static AssetPtr CreateFromQueueModel(const QueueAsset& asset);
    static std::string GetVendorBundleId();
    /// The region, screen, platform, click targets and model of this device, as both queries send them.
    static void FillDeviceFacts(CrossPromoWaterfallQuery& query);
    /// Compares the format without regard to case.
    static const QueueAsset* GetFromAssets(const std::vector<QueueAsset>& assets, const std::string& adUnitFormat);
};

}  // namespace sw::Halvex::CrossPromo::WaterfallSource
