/*
 * Makes the Facebook settings known to the type system and imports the app's id and display name
 * from the settings of two platforms. `Describe` ties each field to a name given as text, so a new
 * setting needs a line there as well as a member. `Import` takes the value from the Android side
 * and uses the plist only to check it.
 */
#include "framework/services/facebook/facebook_config_node.h"

#include "base/type_builder.h"
#include "framework/logging/log.h"

namespace sw::Halvex {

void FacebookConfigNode::Describe(TypeBuilder<FacebookConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("appId", &FacebookConfigNode::appId);
    type.Field("displayName", &FacebookConfigNode::displayName);
    type.Field("clientToken", &FacebookConfigNode::clientToken);
    type.Field("initializeAutomatically", &FacebookConfigNode::initializeAutomatically);
    type.Field("cookie", &FacebookConfigNode::cookie);
    type.Field("status", &FacebookConfigNode::status);
    type.Field("xfbml", &FacebookConfigNode::xfbml);
    type.Field("enableContentProvider", &FacebookConfigNode::enableContentProvider);
}

void FacebookConfigNode::Import(const Platform::TextMap& androidParameters, const Platform::TextMap& iosPlist) {
    // The keys are handled one by one, so a conflict over one does not keep the other from being
    // imported.
    for (const auto& [key, field] : {std::pair{"Facebook_appId", &appId}, {"Facebook_displayName", &displayName}}) {
        if (!androidParameters.contains(key)) continue;
        const std::string& value = androidParameters.at(key);
        // Android's "123" is taken if the plist says "123" or has no entry. If the plist says
        // "456", the field keeps its earlier value. A key that only the plist holds was skipped
        // above.
        if (!iosPlist.contains(key) || iosPlist.at(key) == value) {
            *field = value;
        } else {
            Log::ErrorFormat(
                "{0} error importing configuration from plist. Value of '{1}' in AndroidParameters '{2}' is not equal "
                "to value in iOS plist '{3}'. Make sure they are the same and import again.",
                "FacebookConfigNode", key, value, iosPlist.at(key));
        }
    }
}

}  // namespace sw::Halvex
