/*
 * Registers the growth functions, purchasable items, stat upgrades and their UI components with
 * the registry that the caller passes in; a new type of these kinds has to join one of the lists
 * to be registered by this call.
 */
#include "base/type_registry.h"
#include "game_framework/model/purchasables/purchase_manager.h"
#include "game_framework/model/purchasables/upgrade.h"
#include "game_framework/model/purchasables/upgrade_displays.h"
#include "game_framework/model/register_types.h"

namespace sw::KVT {

void RegisterPurchasableTypes(TypeRegistry& registry) {
    registry.Add<LinearGrowthFunction, ExponentialGrowthFunction, PolynomialGrowthFunction, LogarithmicGrowthFunction,
                 PolynomialLogGrowthFunction, QuasilinearGrowthFunction>();
    registry.Add<PurchasableItemScriptable, PurchasableItemComponent, PurchasableEntityModule, Upgrade>();
    registry.Add<StatUpgradeScriptable, StatUpgradeComponent, StatUpgradeModule, MultiStatUpgradeScriptable>();
    registry.Add<PurchaseManager, UIPurchaseableButton, UIStatUpgradeDisplay, UIUpgrade>();
}

}  // namespace sw::KVT
