/*
 * Names the config fields for the type builder and brings the threshold lists into the form their
 * users expect. Validating the node first normalises its five lists and then hands over to the
 * base class.
 */
#include "ads/business_logic/business_logic_config.h"

#include <algorithm>

#include "base/type_builder.h"

namespace sw::Halvex::BusinessLogic {

void ThresholdCalculatorConfiguration::Describe(TypeBuilder<ThresholdCalculatorConfiguration>& type) {
    // The field names are plain strings, so renaming a member does not rename its field.
    type.Field("thresholds", &ThresholdCalculatorConfiguration::thresholds);
    type.Field("eventsEnabled", &ThresholdCalculatorConfiguration::eventsEnabled);
}

void ThresholdCalculatorConfiguration::Validate() {
    // Sorting comes first so that looking at the front element is enough to tell whether 0 is
    // present. {2, 0.5} becomes {0, 0.5, 2}, an empty list becomes {0}, and {0, 1} stays as it is.
    // Duplicates are kept.
    std::ranges::sort(thresholds);
    if (thresholds.empty() || thresholds.front() != 0) thresholds.insert(thresholds.begin(), 0);
}

void BusinessLogicConfigNode::Describe(TypeBuilder<BusinessLogicConfigNode>& type) {
    using Self = BusinessLogicConfigNode;
    type.Base<ConfigNode>();
    type.Field("importFirebaseConfig", &Self::importFirebaseConfig);
    type.Field("facebookMediationClickedEvents", &Self::facebookMediationClickedEvents);
    type.Field("mmpMediationClickedEvents", &Self::mmpMediationClickedEvents);
    type.Field("useDynamicRevenueFb", &Self::useDynamicRevenueFb);
    type.Field("useDynamicRevenueMmp", &Self::useDynamicRevenueMmp);
    type.Field("facebookCrossPromotionClickedEvents", &Self::facebookCrossPromotionClickedEvents);
    type.Field("mmpCrossPromotionClickedEvents", &Self::mmpCrossPromotionClickedEvents);
    type.Field("firebaseAdRevenueThresholds", &Self::firebaseAdRevenueThresholds);
    type.Field("mmpAdRevenueThresholds", &Self::mmpAdRevenueThresholds);
    type.Field("facebookAdRevenueThresholds", &Self::facebookAdRevenueThresholds);
    type.Field("mmpIapRevenueThresholds", &Self::mmpIapRevenueThresholds);
    type.Field("facebookIapRevenueThresholds", &Self::facebookIapRevenueThresholds);
    type.Field("debugMode", &Self::debugMode);
}

bool BusinessLogicConfigNode::Validate() {
    // The pointers let the loop change the members themselves. Normalising cannot fail, so the
    // result comes from the base class alone.
    for (auto* list : {&firebaseAdRevenueThresholds, &mmpAdRevenueThresholds, &facebookAdRevenueThresholds,
                       &mmpIapRevenueThresholds, &facebookIapRevenueThresholds}) {
        list->Validate();
    }
    return ConfigNode::Validate();
}

}  // namespace sw::Halvex::BusinessLogic
