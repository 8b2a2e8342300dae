/*
 * Declares the interface other code uses to report custom impressions and purchases, and the
 * service that implements it. The service owns the three trackers and the bindings that feed them
 * from other services. The trackers are public so that the tester panel can reach their histories.
 */
#pragma once

#include <memory>

#include "ads/ad_controller.h"
#include "ads/business_logic/ad_impression_tracking.h"
#include "ads/business_logic/basic_analytics_tracking.h"
#include "ads/business_logic/iap_revenue_tracking.h"

namespace sw::Halvex::BusinessLogic {

/// Its operations do nothing before it has started.
class IBusinessLogicService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IBusinessLogicService>& type);

    virtual void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& adImpressionInfo) = 0;
    // The purchase is recorded as made now; the tracker uses none of the three values.
    virtual void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId) = 0;
    // Empty until the service has started, so callers must check it.
    virtual Ref<IPurchaseDataSource> PurchaseStatus() const = 0;
};

/// Turns ad and purchase activity into analytics and attribution events.
class BusinessLogicService final : public CoreService, public IBusinessLogicService {
public:
    // Sent as the ad_type of events, and compared by the analytics tracker to decide whether
    // "ad_video" is due. Changing the text changes what is reported.
    static constexpr const char* rewardedAdType = "rewarded";
    static constexpr const char* interstitialAdType = "interstitial";
    static constexpr const char* bannerAdType = "banner";
    static void Describe(TypeBuilder<BusinessLogicService>& type);

    void TrackCustomAdImpression(const Advertisements::IAdImpressionInfo& adImpressionInfo) override;
    void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId) override;
    Ref<IPurchaseDataSource> PurchaseStatus() const override { return iapRevenueTracking.get(); }

    // Null until the service has started.
    std::unique_ptr<IapRevenueTracking> iapRevenueTracking;
    std::unique_ptr<AdImpressionTracking> adImpressionTracking;
    std::unique_ptr<BasicAnalyticsTracking> analyticsTracking;

private:
    using Controller = Advertisements::IAdUnitControllerBase;

    void OnInitialize() override;
    // Ends the subscriptions only. The trackers stay, so purchase status can still be read.
    void OnDeinitialize() override { bindings.reset(); }

    void BindRemoteConfig();
    void BindPurchases();
    void BindAttribution();
    void BindAds();
    // The controller is captured by reference in the callbacks, so it must live as long as the
    // bindings do.
    void BindFullscreenAds(Controller& controller, const char* adType);
    void ApplyConfiguration();
    void TrackClick(const Controller& controller);
    void TrackPurchase(const Purchase& purchase, const char* notification);

    // Shared with the revenue trackers, which are handed this pointer.
    std::shared_ptr<BusinessLogicConfigNode> configNode;
    // Holds no values until the first successful fetch.
    RemoteSettings remoteConfig;
    /// Owns every subscription to other services.
    std::shared_ptr<Tracked> bindings;
};

}  // namespace sw::Halvex::BusinessLogic
