/*
 * Registers each configuration class with its `TypeBuilder`, pairing a name string with a member,
 * and repairs the node's source name. The unit classes register the shared `AdUnitConfiguration`
 * part through `Base`, and `CrossPromoConfigNode` then holds one object of each unit class as a
 * field of its own.
 */
#include "cross_promo/service/config_node.h"

namespace sw::Halvex::CrossPromo {

// These two fields reach the unit classes through their `Base` call, so a setting added here
// becomes part of each unit's description.
void AdUnitConfiguration::Describe(TypeBuilder<AdUnitConfiguration>& type) {
    type.Field("defaultPlacementIdentifier", &AdUnitConfiguration::defaultPlacementIdentifier);
    type.Field("adsDownloadedInAdvance", &AdUnitConfiguration::adsDownloadedInAdvance);
}

// The base fields come with `Base`, but their starting values are those of this class: its
// constructor sets `adsDownloadedInAdvance` to 2, where the other units start with 1.
void EmbeddedSquareAdUnitConfiguration::Describe(TypeBuilder<EmbeddedSquareAdUnitConfiguration>& type) {
    type.Base<AdUnitConfiguration>();
    type.Field("behaviourOnClick", &EmbeddedSquareAdUnitConfiguration::behaviourOnClick);
    type.Field("nextVideoDelay", &EmbeddedSquareAdUnitConfiguration::nextVideoDelay);
}

void BannerAdUnitConfiguration::Describe(TypeBuilder<BannerAdUnitConfiguration>& type) {
    type.Base<AdUnitConfiguration>();
}

void InterstitialConfiguration::Describe(TypeBuilder<InterstitialConfiguration>& type) {
    type.Base<AdUnitConfiguration>();
}

void RewardedConfiguration::Describe(TypeBuilder<RewardedConfiguration>& type) {
    type.Base<AdUnitConfiguration>();
}

void MoreGamesConfiguration::Describe(TypeBuilder<MoreGamesConfiguration>& type) {
    type.Base<AdUnitConfiguration>();
}

void InteractiveIconsConfiguration::Describe(TypeBuilder<InteractiveIconsConfiguration>& type) {
    type.Base<AdUnitConfiguration>();
}

// Each name string is bound to the member beside it by hand, so a renamed or added member needs
// its line here changed too.
void CrossPromoConfigNode::Describe(TypeBuilder<CrossPromoConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("waterfallsSource", &CrossPromoConfigNode::waterfallsSource);
    type.Field("prepareQueuesOnInit", &CrossPromoConfigNode::prepareQueuesOnInit);
    type.Field("embeddedSquareConfiguration", &CrossPromoConfigNode::embeddedSquareConfiguration);
    type.Field("bannerConfiguration", &CrossPromoConfigNode::bannerConfiguration);
    type.Field("interstitialConfiguration", &CrossPromoConfigNode::interstitialConfiguration);
    type.Field("rewardedConfiguration", &CrossPromoConfigNode::rewardedConfiguration);
    type.Field("moreGamesConfiguration", &CrossPromoConfigNode::moreGamesConfiguration);
    type.Field("interactiveIconsConfiguration", &CrossPromoConfigNode::interactiveIconsConfiguration);
    type.Field("iosSchemaTranslationUrl", &CrossPromoConfigNode::iosSchemaTranslationUrl);
    type.Field("maximumConcurrentDownloads", &CrossPromoConfigNode::maximumConcurrentDownloads);
    type.Field("editorEventBehaviour", &CrossPromoConfigNode::editorEventBehaviour);
    type.Field("additionalQueues", &CrossPromoConfigNode::additionalQueues);
}

// The result tells whether the node was changed: false when a source name was already present,
// true when the default had to be put in. A second call therefore returns false. Only emptiness is
// tested; a name that matches no class passes here and is met when the service creates the source.
bool CrossPromoConfigNode::Validate() {
    if (!waterfallsSource.empty()) return false;
    waterfallsSource = DefaultCrossPromoWaterfallSourceType;
    return true;
}

}  // namespace sw::Halvex::CrossPromo
