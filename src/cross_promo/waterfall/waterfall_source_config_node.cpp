/*
 * Registers the node's fields by name with the type system and turns its flags into a server url
 * and a list of ad units. The production url is looked up in Settings on each call; only the
 * banner page address, built by the constructor, keeps a copy of it.
 */
#include "cross_promo/waterfall/waterfall_source_config_node.h"

#include "engine/settings.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo::WaterfallSource {

void CrossPromoWaterfallSourceConfigNode::Describe(TypeBuilder<CrossPromoWaterfallSourceConfigNode>& type) {
    using Node = CrossPromoWaterfallSourceConfigNode;
    type.Base<ConfigNode>();
    type.Field("useProductionServer", &Node::useProductionServer);
    type.Field("customServerUrl", &Node::customServerUrl);
    type.Field("queryForBanners", &Node::queryForBanners);
    type.Field("queryForEmbeddedSquare", &Node::queryForEmbeddedSquare);
    type.Field("queryForInterstitials", &Node::queryForInterstitials);
    type.Field("queryForRewarded", &Node::queryForRewarded);
    type.Field("queryForMoreGames", &Node::queryForMoreGames);
    type.Field("queryForInteractiveIcons", &Node::queryForInteractiveIcons);
    type.Field("useDifferentAppIdInEditor", &Node::useDifferentAppIdInEditor);
    type.Field("applicationIdentifier", &Node::applicationIdentifier);
    type.Field("editorIdfa", &Node::editorIdfa);
    type.Field("bannerHtmlContainer", &Node::bannerHtmlContainer);
    type.Field("emulateTargetStore", &Node::emulateTargetStore);
    type.Field("emulatedTargetStore", &Node::emulatedTargetStore);
}

// Settings must already hold the url when a node is built. A later change of the setting, or a
// custom server, does not move this page.
CrossPromoWaterfallSourceConfigNode::CrossPromoWaterfallSourceConfigNode()
    : bannerHtmlContainer(ProductionServerUrl() + "/templates/banner-container.html") {}

std::string CrossPromoWaterfallSourceConfigNode::ProductionServerUrl() {
    return Settings::Get("cross_promo.production_url");
}

std::string CrossPromoWaterfallSourceConfigNode::ServiceUrl() const {
    // The flag wins over a custom url that is filled in. With the flag off and no custom url, each
    // call logs the warning again.
    if (useProductionServer) return ProductionServerUrl();
    if (!customServerUrl.empty()) return customServerUrl;
    Log::Warning("Custom server url is empty. Will use production server url instead.");
    return ProductionServerUrl();
}

// Rewarded comes before interstitial here, unlike in the fields. queryForMoreGames adds no unit,
// and with all five flags off the list is empty.
std::vector<std::string> CrossPromoWaterfallSourceConfigNode::GetSupportedAdUnits() const {
    std::vector<std::string> units;
    if (queryForBanners) units.emplace_back("banner");
    if (queryForEmbeddedSquare) units.emplace_back("embedded");
    if (queryForRewarded) units.emplace_back("rewarded");
    if (queryForInterstitials) units.emplace_back("interstitial");
    if (queryForInteractiveIcons) units.emplace_back("interactiveIcons");
    return units;
}

}  // namespace sw::Halvex::CrossPromo::WaterfallSource
