/*
 * Declares the purchase tracker, which other code sees as a read-only data source through
 * IPurchaseDataSource. One lifetime total feeds two calculators, one for each receiver of
 * milestones.
 */
#pragma once

#include "ads/business_logic/event_history.h"
#include "ads/business_logic/purchases.h"
#include "ads/business_logic/revenue_thresholds.h"
#include "ads/business_logic/tracking_common.h"

namespace sw::Halvex::BusinessLogic {

/// Remembers whether and when the player paid, and reports the milestones of the lifetime purchase revenue.
class IapRevenueTracking final : public Tracked, public IPurchaseDataSource {
public:
    // Keys of values already stored on devices; changing one loses the status saved under it.
    static constexpr const char* purchaseMadePrefsKey = "HVXWasPurchaseMade";
    static constexpr const char* lastPurchaseTimePrefsKey = "HVXLastPurchaseTime";

    explicit IapRevenueTracking(const std::shared_ptr<BusinessLogicConfigNode>& configNode);

    bool WasPurchaseMade() const override { return wasPurchaseMade; }
    DateTime LastPurchaseTime() const override { return lastPurchaseTime; }

    // Does nothing when importing is off in the node.
    void SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteSettings& remoteConfig);
    // Expects a purchase that has succeeded; the state is not checked here.
    void TrackPurchase(const Purchase& purchase);
    /// Adds nothing to the lifetime revenue.
    void TrackCustomPurchase(double revenue, const std::string& currency, const std::string& contentId);
    void ClearPurchaseStatus();

    EventHistory eventHistory{"IapRevenueTracking"};

private:
    void RecordPurchase();

    EventSinks sinks;
    // Must stay above the calculators, which are constructed with it: members are built in the
    // order of their declaration.
    LifetimeRevenue lifetimeRevenue{"MV_LIFETIME_IAP_REVENUE"};
    ThresholdCalculator mmpThresholdCalculator;
    ThresholdCalculator facebookThresholdCalculator;
    // Has no default because the constructor reads it from the preferences.
    bool wasPurchaseMade;
    DateTime lastPurchaseTime;
};

}  // namespace sw::Halvex::BusinessLogic
