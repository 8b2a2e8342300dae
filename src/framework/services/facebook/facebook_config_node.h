#pragma once

#include "framework/config/config_node.h"
#include "platform/value_map.h"

namespace sw::Halvex {

class FacebookConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "facebook";
    static void Describe(TypeBuilder<FacebookConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    /// For authoring tools: takes `appId` and `displayName` from the publisher's settings, where both platforms agree.
    void Import(const Platform::TextMap& androidParameters, const Platform::TextMap& iosPlist);

    std::string appId;
    std::string clientToken;
    bool initializeAutomatically = true;
    bool cookie = true;
    bool status = true;
    bool xfbml = false;

    // The SDK gets these two when it is packaged.
    std::string displayName;
    bool enableContentProvider = true;
};

}  // namespace sw::Halvex
