#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/cancellation.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "base/time_span.h"
#include "base/type_builder.h"
#include "cross_promo/contract/records.h"

// The collaborators that the cross-promotion service finds by type, and the ads that it hands out.
namespace sw::Halvex::CrossPromo {

/// Turns the tracking templates of one displayed ad into addresses to call.
class ITrackingEvents {
public:
    virtual ~ITrackingEvents() = default;

    virtual std::vector<std::string> ProcessUrls(const std::vector<std::string>& urls) = 0;
    virtual void AddParameter(std::string key, std::string value) = 0;
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
};

/// What is known of an ad as it is displayed.
class IAdInfo {
public:
    virtual ~IAdInfo() = default;

    /// The app ids of a split ad that were clicked.
    virtual std::set<std::string>& AlreadyClickedSplit() = 0;
    virtual bool IsInstalled() const = 0;
    virtual void SetIsInstalled(bool value) = 0;
    virtual std::string WebUrl() const = 0;
    virtual std::string StoreUrl() const = 0;
    /// Tracking addresses.
    virtual std::vector<std::string> Clicks() const = 0;
    virtual std::vector<std::string> Impressions() const = 0;
    virtual bool AlreadyClicked() const = 0;
    virtual void SetAlreadyClicked(bool value) = 0;
    virtual std::shared_ptr<ITrackingEvents> TrackingEvents() const = 0;
    /// The queue that the ad came from.
    virtual std::string PlacementIdentifier() const = 0;
    virtual std::string AppStoreId() const = 0;
    virtual std::string SchemaUri() const = 0;
    virtual void SetSchemaUri(std::string value) = 0;
    virtual bool AlreadyImpressed() const = 0;
    virtual void SetAlreadyImpressed(bool value) = 0;
    virtual std::string PromotedAppId() const = 0;
    virtual std::string BundleId() const = 0;
    virtual std::string VendorBundleId() const = 0;
    virtual std::string UtmSource() const = 0;
    virtual std::string AppStoreProductPageId() const = 0;
    virtual std::string DirectClickLink() const = 0;
};
using AdInfoPtr = std::shared_ptr<IAdInfo>;

/// One ad of any format. It is used once: after `Hide` or `Destroy` it refuses to show again.
///
/// Its owners are its controller's queue and list of active ads, which a handler of its events may empty: the
/// controller forgets an ad once it is hidden, has failed or is destroyed. So an ad's method that raises one of its
/// events, or waits, first takes `const auto self = shared_from_this();`, which keeps the ad alive until it returns.
class IAd {
public:
    virtual ~IAd() = default;

    virtual AdInfoPtr DisplayedAdInfo() const = 0;
    virtual void Show() = 0;
    virtual void Click() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void Impress() = 0;
    /// For the ad's tracking addresses.
    virtual void AddTrackingParam(std::string key, std::string value) = 0;

    Event<> shown;
    Event<> hidden;
    Event<> showFailed;
    Event<> clicked;
};
using AdPtr = std::shared_ptr<IAd>;

/// An ad that promotes several apps in one view.
class ISplitAd {
public:
    virtual ~ISplitAd() = default;
    virtual void Click(std::string appId, std::vector<std::string> clickEndpoints) = 0;
    virtual void Impress(std::string appId, std::vector<std::string> impressionEndpoints) = 0;
};

class IAdFilterArgs {
public:
    virtual ~IAdFilterArgs() = default;
    virtual std::string BundleId() const = 0;
    virtual std::string NumericId() const = 0;
};

/// Decides whether a promoted app may be shown.
class IAdFilter {
public:
    virtual ~IAdFilter() = default;

    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual bool CanShowAd(const IAdFilterArgs& args) = 0;
    virtual std::string GetIosSchema(const IAdFilterArgs& args) = 0;
    virtual bool IsTargetAppNotInstalled(const IAdFilterArgs& args) = 0;
    virtual void AddToFilter(const IAdFilterArgs& args) = 0;
};

/// The controller of one ad unit, with one queue of ads per placement.
class ICrossPromoAdUnitController {
public:
    virtual ~ICrossPromoAdUnitController() = default;

    /// Waterfall data has arrived.
    virtual bool IsAvailable() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    /// Null when none is ready.
    virtual AdPtr GetAdForPlacement(const std::string& placement) = 0;
    virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
    virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
    /// Moves the placement's rotation on after an impression.
    virtual void AdvanceQueue(const std::string& placement) = 0;
};
using AdUnitControllerPtr = std::shared_ptr<ICrossPromoAdUnitController>;

class IFullscreenAdController {
public:
    virtual ~IFullscreenAdController() = default;
    virtual bool IsCurrentlyDisplayingFullscreenAd() const = 0;
};

class IClickTarget;

class IMoreGamesController {
public:
    virtual ~IMoreGamesController() = default;
    virtual void SetMoreGamesData(std::string contentUrl, OrderedMap<std::string, AdInfoPtr> adInfos) = 0;
    virtual void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) = 0;
};

class IAdSignature {
public:
    virtual ~IAdSignature() = default;
    virtual std::string Signature() const = 0;
    virtual std::string Nonce() const = 0;
    virtual std::int64_t Timestamp() const = 0;
    virtual std::uint16_t CampaignId() const = 0;
    virtual std::string PromotedAppId() const = 0;
    virtual std::string PromotingAppId() const = 0;
};

/// Fills the unit controllers' queues from the server.
class IWaterfallsSource {
public:
    using ControllerLookup = std::function<AdUnitControllerPtr(AdUnit)>;
    virtual ~IWaterfallsSource() = default;

    virtual bool IsInitialized() const = 0;
    /// Each unit's entries go to `SetWaterfallsData` of the controller that `getAdController` gives.
    virtual void Initialize(ControllerLookup getAdController) = 0;
    /// With `cache`, the answer is kept for use without a network.
    virtual void PrepareQueueByName(std::string queueName, bool cache) = 0;
    virtual void Deinitialize() = 0;
    virtual Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(std::string promotedAppId, AdUnit adUnit,
                                                                             std::uint16_t fidelityType) = 0;
    /// Null when there is none.
    virtual Task<std::shared_ptr<SelectorData>> GetPatternSelectorDataAsync(AdUnit adUnit, std::string queueName,
                                                                            CancellationToken cancellationToken,
                                                                            std::optional<TimeSpan> timeout) = 0;
};

/// A waterfall source that also serves the more-games page.
class IMoreGamesWaterfallSource {
public:
    virtual ~IMoreGamesWaterfallSource() = default;
    virtual void AttachMoreGamesController(std::shared_ptr<IMoreGamesController> controller) = 0;
};

/// A way of carrying out a click: the store, a web page. Higher priorities are tried first.
class IClickTarget {
public:
    virtual ~IClickTarget() = default;

    virtual std::int32_t Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    /// True when this target handled the click.
    virtual Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) = 0;
    /// For one app of a split ad, with its click addresses.
    virtual Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                    std::vector<std::string> trackingEndpoints) = 0;
};

/// A way of reporting an impression. Higher priorities are tried first.
class IImpressionTarget {
public:
    virtual ~IImpressionTarget() = default;

    virtual std::int32_t Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    /// True when this target handled the impression.
    virtual Task<bool> ExecuteImpression(AdUnit adUnit, AdInfoPtr adInfo) = 0;
    virtual Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints) = 0;
    /// With `processUrls`, the addresses go through the ad's tracking events first.
    virtual Task<bool> ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints,
                                         bool processUrls) = 0;
};

}  // namespace sw::Halvex::CrossPromo
