/*
 * Declares the record of a displayed ad and the tracking objects that it asks for addresses. The
 * record holds its tracking object by shared pointer, so a copy of the record has flags of its own
 * but the same tracking parameters. The platform variant changes the result by overriding the
 * macro map; the building of the addresses stays in the base.
 */
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cross_promo/contract/interfaces.h"
#include "cross_promo/service/ad_data.h"

namespace sw::Halvex::CrossPromo {

/// Turns an ad's tracking templates into addresses to call: replaces the macros and appends the extra parameters.
class TrackingEvents : public ITrackingEvents {
public:
    static constexpr const char* AssetIdParam = "af_ad_id";
    static constexpr const char* AssetUnitFormatParam = "af_ad";
    // Declared in the base, but filled in by the Android variant.
    static constexpr const char* OsVersionKey = "{OS_VERSION}";
    static void Describe(TypeBuilder<TrackingEvents>& type);

    TrackingEvents() = default;
    explicit TrackingEvents(AdDataPtr adData);

    /// A template without "?" keeps its macros and gets "?" and the parameters.
    std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) override;
    /// Replaces the value of a key in its place.
    void AddParameter(std::string key, std::string value) override;
    // Builds new addresses from the templates at each call; nothing is cached.
    std::vector<std::string> Clicks() const override;
    std::vector<std::string> Impressions() const override;
    /// "&key=value..." unescaped.
    std::string AdditionalAssetParams() const;

protected:
    using ReplaceMap = OrderedMap<std::string, std::optional<std::string>>;
    // Maps a macro, braces included, to its value. A variant should start from the base's map, or
    // the common macros stay unreplaced.
    virtual ReplaceMap BuildReplaceMap() const;

    // Null in a default-made object until FromAdData assigns a filled one over it.
    AdDataPtr adData;
    // Templates as they came with the ad, macros still in place.
    std::vector<std::string> clickUrlsRaw;
    std::vector<std::string> impressionUrlsRaw;
    // The order of the entries is their order in the address. An unset value is sent as an empty
    // one.
    OrderedMap<std::string, std::optional<std::string>> additionalAssetParams;
};

// Should hold no fields of its own: FromAdData makes it by the default constructor and then
// assigns the base part, which would leave such fields at their defaults.
class TrackingEventsAndroid final : public TrackingEvents {
public:
    static constexpr const char* GaidKey = "{GAID}";
    static void Describe(TypeBuilder<TrackingEventsAndroid>& type);

    using TrackingEvents::TrackingEvents;

private:
    ReplaceMap BuildReplaceMap() const override;
};

/// What is known of an ad as it is displayed. Copies share the tracking events and the clicked split apps.
class DisplayedAdInfo final : public IAdInfo {
public:
    static std::shared_ptr<DisplayedAdInfo> FromAdData(const AdDataPtr& adData, const std::string& placement);

    // Changes made through this reference show in every copy of the record.
    std::set<std::string>& AlreadyClickedSplit() override { return *alreadyClickedSplit; }
    bool IsInstalled() const override { return isInstalled; }
    void SetIsInstalled(bool value) override { isInstalled = value; }
    std::string WebUrl() const override { return webUrl; }
    std::string StoreUrl() const override { return storeUrl; }
    std::vector<std::string> Clicks() const override;
    std::vector<std::string> Impressions() const override;
    bool AlreadyClicked() const override { return alreadyClicked; }
    void SetAlreadyClicked(bool value) override { alreadyClicked = value; }
    std::shared_ptr<ITrackingEvents> TrackingEvents() const override { return trackingEvents; }
    std::string PlacementIdentifier() const override { return placementIdentifier; }
    std::string AppStoreId() const override { return appStoreId; }
    // An unset address and an empty one look the same to the caller; ToString tells them apart.
    std::string SchemaUri() const override { return schemaUri.value_or(""); }
    void SetSchemaUri(std::string value) override { schemaUri = std::move(value); }
    bool AlreadyImpressed() const override { return alreadyImpressed; }
    void SetAlreadyImpressed(bool value) override { alreadyImpressed = value; }
    std::string PromotedAppId() const override { return promotedAppId; }
    std::string BundleId() const override { return bundleId; }
    std::string VendorBundleId() const override { return vendorBundleId; }
    std::string UtmSource() const override { return utmSource; }
    std::string AppStoreProductPageId() const override { return appStoreProductPageId; }
    std::string DirectClickLink() const override { return directClickLink; }
    /// For logs.
    std::string ToString() const;
    const AdDataPtr& AdData() const { return adData; }

    std::string placementIdentifier;
    std::string creationId;
    std::string promotedAppId;
    std::string promotedAppName;
    // Used by Clicks when there is no tracking object.
    std::vector<std::string> clickTrackingUrls;
    std::vector<std::string> impressionTrackingUrls;
    std::string promotedMediaType;
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    std::string bundleId;
    std::string vendorBundleId;
    std::string appStoreId;
    bool useDefaultPage = false;
    std::string storeUrl;
    std::string webUrl;
    std::string utmSource;
    // Belongs to this copy alone: whoever passes a copy to the service has to write the result
    // back, as Banner does.
    bool alreadyClicked = false;
    bool alreadyImpressed = false;
    // Shared by copies, so a split app clicked through one counts as clicked in all. Must not be
    // null, since AlreadyClickedSplit and ToString dereference it.
    std::shared_ptr<std::set<std::string>> alreadyClickedSplit = std::make_shared<std::set<std::string>>();
    // Text taken from the ad data when there is a current video. AddParameter does not change it.
    std::optional<std::string> additionalAssetParams;
    std::optional<std::string> schemaUri;
    bool isInstalled = false;
    bool isSplitAd = false;
    bool isMoreGames = false;

private:
    // The method of the same name hides the type inside this class, hence the qualified name.
    std::shared_ptr<CrossPromo::TrackingEvents> trackingEvents;
    std::string directClickLink;
    // Keeps the ad data alive as long as the record.
    AdDataPtr adData;
};

}  // namespace sw::Halvex::CrossPromo
