/*
 * Registers the gateway's types in a single call, the ad placements together with the database
 * type declared for them.
 */
#include "base/type_registry.h"
#include "game_framework/model/gateway/privacy_policy_viewer.h"
#include "game_framework/model/gateway/ui_timed_booster_item.h"
#include "game_framework/model/register_types.h"

namespace sw::KVT {

void RegisterGatewayTypes(TypeRegistry& registry) {
    registry.Add<AdVariant, AdVariantDatabase, PrivacyPolicyViewer, TimedUpgradeManager, UITimedBoosterItem>();
}

}  // namespace sw::KVT
