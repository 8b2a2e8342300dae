/*
 * Merges the stats of the three upgrades into one collection for the income formulas. `Stats`
 * needs the component and all three upgrades to be present.
 */
#include "game/global_upgrades.h"

#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {

void GlobalUpgrades::Describe(TypeBuilder<GlobalUpgrades>& type) {
    type.Base<Component>();
    type.Field("powerUpgrade", &GlobalUpgrades::powerUpgrade);
    type.Field("moneyUpgrade", &GlobalUpgrades::moneyUpgrade);
    type.Field("jackpotUpgrade", &GlobalUpgrades::jackpotUpgrade);
}

const KVT::UnsafeStatCollection& GlobalUpgrades::Stats() {
    static KVT::UnsafeStatCollection stats;
    const GlobalUpgrades& upgrades = *Instance();
    // The collection is static, so without this the upgrades would be combined on top of the
    // previous call's result.
    stats.Clear();
    for (const Ref upgrade :
         {upgrades.powerUpgrade.get(), upgrades.moneyUpgrade.get(), upgrades.jackpotUpgrade.get()}) {
        stats.Combine(upgrade->Stats());
    }
    return stats;
}

}  // namespace sw::Game
