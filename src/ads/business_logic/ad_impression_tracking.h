/*
 * Declares the tracker that turns ad impressions into analytics events and revenue milestones.
 * Impressions come in through TrackAdImpression, while SetConfiguration may be called again
 * whenever remote settings arrive. The private members are the running total, the calculators that
 * watch it and the filters that limit who hears of it.
 */
#pragma once

#include "ads/ad_impression.h"
#include "ads/business_logic/event_history.h"
#include "ads/business_logic/revenue_thresholds.h"
#include "ads/business_logic/tracking_common.h"

namespace sw::Halvex::BusinessLogic {

/// An impression that game code reports itself.
struct CustomAdImpressionInfo : Advertisements::AdImpressionInfo {
    CustomAdImpressionInfo(AdRevenueMediation mediationKind, std::string itsPlacement, double itsRevenue,
                           std::string itsAdNetwork, std::string itsAdFormat, std::string itsAdUnitId);
};

/// Reports every paid impression, and the milestones of the lifetime ad revenue.
class AdImpressionTracking final : public Tracked {
public:
    explicit AdImpressionTracking(const std::shared_ptr<BusinessLogicConfigNode>& configNode);

    /// From any thread.
    void TrackAdImpression(const Advertisements::IAdImpressionInfo& impressionData);
    void SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteSettings& remoteConfig);

    EventHistory eventHistory{"AdImpressionTracking"};

private:
    static constexpr double defaultDynamicThreshold = 0.05;

    /// The install sources whose milestones a service may hear of. An empty whitelist lets all through.
    struct AdSourceFilter {
        // Reads the stored install source on each call and logs the verdict; `check` only labels
        // that log line.
        bool Passes(const char* check) const;

        std::vector<std::string> whitelist;
        std::vector<std::string> blacklist;
    };

    void AddRevenue(double revenue);
    void SendFirebaseThreshold(float threshold);
    void SendMmpThreshold(float threshold);
    void SendFacebookThreshold(float threshold);
    void CheckDynamicRevenue();
    void ReadDynamicRevenue(const RemoteSettings& remoteConfig);

    EventSinks sinks;
    // Must stay declared above the calculators and dynamicAdRevenueReached: members are
    // initialized in declaration order, and all of those use it.
    LifetimeRevenue lifetimeRevenue{"MV_LIFETIME_REVENUE"};
    ThresholdCalculator firebaseThresholdCalculator;
    ThresholdCalculator mmpThresholdCalculator;
    ThresholdCalculator facebookThresholdCalculator;
    AdSourceFilter mmpSources;
    AdSourceFilter facebookSources;

    bool dynamicAdRevenueFacebook = false;
    bool dynamicAdRevenueMmp = false;
    double dynamicAdRevenueThreshold = defaultDynamicThreshold;
    // A total that already meets the threshold at construction counts as reached, so the milestone
    // is not sent for revenue earned before.
    bool dynamicAdRevenueReached = lifetimeRevenue.Revenue() >= dynamicAdRevenueThreshold;
};

}  // namespace sw::Halvex::BusinessLogic
