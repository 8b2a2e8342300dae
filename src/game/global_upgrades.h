#pragma once

#include <memory>

#include "game_framework/core/singletons.h"

namespace sw::KVT {
class StatUpgradeScriptable;
class UnsafeStatCollection;
}  // namespace sw::KVT

namespace sw::Game {

/// The game's three upgrades. Those of power and jackpot need a maximum level of at least 1.
class GlobalUpgrades : public KVT::SafeInstancedComponent<GlobalUpgrades> {
public:
    static void Describe(TypeBuilder<GlobalUpgrades>& type);

    /// The effects of all three. Every call refills the same collection.
    static const KVT::UnsafeStatCollection& Stats();

    std::shared_ptr<KVT::StatUpgradeScriptable> powerUpgrade;
    std::shared_ptr<KVT::StatUpgradeScriptable> moneyUpgrade;
    std::shared_ptr<KVT::StatUpgradeScriptable> jackpotUpgrade;
};

}  // namespace sw::Game
