/*
 * Declares the AppsFlyer settings with the defaults that hold when the configuration leaves them
 * out, and the list of stores that one of them picks from.
 */
#pragma once

#include "base/enum.h"
#include "framework/config/config_node.h"

namespace sw::Halvex {

/// The store that a build is made for, spelled as in the configuration.
enum class Store {
    invalid,
    ios,
    google_play,
    amazon,
    samsung,
    huawei,
    xiaomi,
    steam,
    azerion,
    epic_android,
    one_store,
    nintendo,
    windows,
    webgl,
    bemobi,
    now_gg,
    epic,
    crazy_games
};
// The names are repeated by hand, so a new store has to be added to both lists.
SW_DESCRIBE_ENUM(Store, invalid, ios, google_play, amazon, samsung, huawei, xiaomi, steam, azerion, epic_android,
                 one_store, nintendo, windows, webgl, bemobi, now_gg, epic, crazy_games)

class AppsFlyerConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "appsFlyer";
    static void Describe(TypeBuilder<AppsFlyerConfigNode>& type);
    std::string_view Key() const override { return configKey; }
    bool IsValid() const override;

    std::string devKey;
    bool startAutomatically = true;
    // Makes the service hold back its automatic start until SetCustomUserId is called. It has no
    // such effect when startAutomatically is off.
    bool startRequiresCustomUserId = false;
    bool usePurchaseConnector = true;
    bool userInviteAttribution = false;
    std::string oneLinkId;
    bool debugMode = false;
    bool purchaseConnectorSandbox = false;
    Store storeVariant = Store::invalid;
};

}  // namespace sw::Halvex
