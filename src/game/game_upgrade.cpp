/*
 * Scales the framework's cost and effect by the current prestige multiplier. The product is
 * bounded afterwards, so one that overflows becomes the largest double instead of infinity.
 */
#include "game/game_upgrade.h"

#include "game/global_vars.h"
#include "game/level_database.h"

namespace sw::Game {

double GameUpgrade::GetPurchaseCost(std::optional<int> atLevel) const {
    return GlobalVars::Bounded(StatUpgradeScriptable::GetPurchaseCost(atLevel) * LevelDatabase::PrestigeMultiplier());
}

double GameUpgrade::GetAffect(std::optional<int> atLevel) const {
    return GlobalVars::Bounded(StatUpgradeScriptable::GetAffect(atLevel) * LevelDatabase::PrestigeMultiplier());
}

}  // namespace sw::Game
