/*
 * Holds the settings of the business logic: which clicks are forwarded, and at which revenue
 * totals milestones are reported. The values here are defaults, and some can be replaced by remote
 * config while the application runs.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/config/config_node.h"

namespace sw::Halvex::BusinessLogic {

struct ThresholdCalculatorConfiguration {
    static void Describe(TypeBuilder<ThresholdCalculatorConfiguration>& type);

    /// Sorts the list and makes it start with 0.
    void Validate();

    /// US dollars, ascending. The first never fires.
    std::vector<float> thresholds;
    bool eventsEnabled = true;
};

/// "Mmp" is the attribution service.
class BusinessLogicConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "businessLogic";
    static constexpr std::string_view defaultAssetName = "Business Logic Config Node";
    static void Describe(TypeBuilder<BusinessLogicConfigNode>& type);

    std::string_view Key() const override { return configKey; }
    bool Validate() override;

    // When false, the service does not fetch or subscribe to remote config, and the values of this
    // node stand.
    bool importFirebaseConfig = true;
    bool facebookMediationClickedEvents = false;
    bool mmpMediationClickedEvents = false;
    bool useDynamicRevenueFb = false;
    bool useDynamicRevenueMmp = false;
    bool facebookCrossPromotionClickedEvents = false;
    bool mmpCrossPromotionClickedEvents = false;
    // The first part of the initialiser is the list, the second is eventsEnabled. The lists are
    // already sorted and start with 0, so Validate leaves these defaults unchanged.
    ThresholdCalculatorConfiguration firebaseAdRevenueThresholds{{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 2}, true};
    ThresholdCalculatorConfiguration mmpAdRevenueThresholds{{0, 0.3f, 0.4f, 0.5f, 0.7f, 1, 2}, false};
    ThresholdCalculatorConfiguration facebookAdRevenueThresholds{
        {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 10, 20, 50},
        true};
    // A list with nothing but 0 has no milestone that can fire, so purchase milestones need a
    // longer list, from this node or from remote config.
    ThresholdCalculatorConfiguration mmpIapRevenueThresholds{{0}, false};
    ThresholdCalculatorConfiguration facebookIapRevenueThresholds{{0}, false};
    bool debugMode = false;
};

}  // namespace sw::Halvex::BusinessLogic
