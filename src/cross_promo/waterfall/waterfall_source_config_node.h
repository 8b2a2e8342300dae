#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "framework/config/config_node.h"

namespace sw::Halvex::CrossPromo::WaterfallSource {

enum class EmulatedStore { GooglePlay, AmazonApps, SamsungGalaxy };
SW_DESCRIBE_ENUM(EmulatedStore, GooglePlay, AmazonApps, SamsungGalaxy)

/// How the waterfall sources talk to the cross-promotion server.
class CrossPromoWaterfallSourceConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "CrossPromoWaterfallSourceConfigNode";
    static constexpr const char* ConfigNodeKey = "CrossPromoWaterfallSourceConfigNode";
    static void Describe(TypeBuilder<CrossPromoWaterfallSourceConfigNode>& type);

    /// The publisher's server, from the setting "cross_promo.production_url".
    static std::string ProductionServerUrl();

    std::string_view Key() const override { return configKey; }

    /// The production server, unless a custom one is set.
    std::string ServiceUrl() const;
    std::string MoreGamesServiceUrl() const { return ServiceUrl(); }
    std::string QueueApiRoute() const { return "/api/runtime/queue"; }
    std::string MoreGamesApiRoute() const { return "/api/runtime/MoreGamesQueue"; }
    std::string SkAdNSignatureApiRoute() const { return "api/get-skad-signature"; }
    std::string WhitelistsApiRoute() const { return "api/Whitelists/{productId}"; }
    /// The names of the units that a queue query asks for, in the server's order.
    std::vector<std::string> GetSupportedAdUnits() const;

    bool useProductionServer = true;
    std::string customServerUrl;
    /// Alone, it does not start the query of "default".
    bool queryForBanners = true;
    bool queryForEmbeddedSquare = true;
    bool queryForInterstitials = true;
    bool queryForRewarded = true;
    bool queryForMoreGames = false;
    bool queryForInteractiveIcons = true;
    // Read only inside the editor.
    bool useDifferentAppIdInEditor = false;
    std::string applicationIdentifier;
    std::string editorIdfa = "11122233-0000-0000-0000-000000000000";
    /// The page that hosts banner and icon creatives.
    std::string bannerHtmlContainer;
    /// In development builds: pretend to be installed from `emulatedTargetStore`.
    bool emulateTargetStore = false;
    EmulatedStore emulatedTargetStore = EmulatedStore::GooglePlay;

    CrossPromoWaterfallSourceConfigNode();
};

}  // namespace sw::Halvex::CrossPromo::WaterfallSource
