#pragma once

#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {

/// An upgrade whose costs and effects both grow with the prestige multiplier.
class GameUpgrade : public KVT::StatUpgradeScriptable {
public:
    double GetPurchaseCost(std::optional<int> atLevel = {}) const override;
    double GetAffect(std::optional<int> atLevel = {}) const override;
};

}  // namespace sw::Game
