/*
 * Registers the AppsFlyer settings by name on top of those of ConfigNode, and checks the single
 * one that has a required format.
 */
#include "framework/attribution/apps_flyer_config_node.h"

#include "base/text.h"
#include "base/type_builder.h"
#include "framework/logging/log.h"

namespace sw::Halvex {

void AppsFlyerConfigNode::Describe(TypeBuilder<AppsFlyerConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("devKey", &AppsFlyerConfigNode::devKey);
    type.Field("startAutomatically", &AppsFlyerConfigNode::startAutomatically);
    type.Field("startRequiresCustomUserId", &AppsFlyerConfigNode::startRequiresCustomUserId);
    type.Field("usePurchaseConnector", &AppsFlyerConfigNode::usePurchaseConnector);
    type.Field("userInviteAttribution", &AppsFlyerConfigNode::userInviteAttribution);
    type.Field("oneLinkId", &AppsFlyerConfigNode::oneLinkId);
    type.Field("debugMode", &AppsFlyerConfigNode::debugMode);
    type.Field("purchaseConnectorSandbox", &AppsFlyerConfigNode::purchaseConnectorSandbox);
    type.Field("storeVariant", &AppsFlyerConfigNode::storeVariant);
}

bool AppsFlyerConfigNode::IsValid() const {
    constexpr std::size_t oneLinkIdLength = 4;
    // The ID counts only while invite attribution is on. With the flag off, an empty ID goes
    // straight to the base check. With it on, "ab12" goes on to the base check too, while "abc"
    // logs a warning and gives false without asking the base. Length is the whole test here, not
    // which characters are used.
    if (!userInviteAttribution || Utf8Length(oneLinkId) == oneLinkIdLength) return ConfigNode::IsValid();
    Log::WarningFormat("{0} :: {1} :: {2}", "AppsFlyerConfigNode", "IsValid",
                       oneLinkId.empty()
                           ? "one link ID is empty."
                           : "one link ID didn't contain the correct format, and should have 4 characters.");
    return false;
}

}  // namespace sw::Halvex
