/*
 * Reads and writes the prestige level and the highest money in the save store, and derives the
 * multipliers and the level-up goal from the level. Damaged values are corrected on reading, not
 * on writing.
 */
#include "game/level_database.h"

#include <algorithm>
#include <cmath>

#include "game/global_vars.h"

namespace sw::Game {
namespace {

using KVT::Database;

constexpr std::string_view store = "levelManager";
constexpr std::string_view levelKey = "level";
constexpr std::string_view highestMoneyKey = "highestMoney";

constexpr double multiplierGrowth = 2;
constexpr double goalGrowth = 1.6;
constexpr double goalLevelOffset = 22;
constexpr double goalBase = 10;

}  // namespace

// The game counts levels up from 1: a saved value below that is damage, and taken as the first level.
int LevelDatabase::CurrentLevel() {
    return std::max(Database::ReadOrReport<int>(store, levelKey, "1"), 1);
}

void LevelDatabase::SetCurrentLevel(int level) {
    Database::Write(store, levelKey, level);
}

double LevelDatabase::HighestMoneyAchieved() {
    const double saved = Database::ReadOrReport<double>(store, highestMoneyKey, "1");
    // `std::max` would let NaN through, hence the test. A stored 0 is read back as 1.
    return std::isfinite(saved) ? std::max(saved, 1.0) : 1;
}

void LevelDatabase::SetHighestMoneyAchieved(double amount) {
    Database::Write(store, highestMoneyKey, amount);
}

double LevelDatabase::PrestigeMultiplier() {
    // Level 1 gives 1 and level 4 gives 8. A power too large for a double is bounded.
    return GlobalVars::Bounded(std::pow(multiplierGrowth, CurrentLevel() - 1.0));
}

double LevelDatabase::NextPrestigeMultiplier() {
    return GlobalVars::Bounded(std::pow(multiplierGrowth, CurrentLevel()));
}

double LevelDatabase::LevelUpGoalAmount() {
    // At level 1 this is 1.6 to the power of 23, plus 10: about 49,528.
    return GlobalVars::Bounded(PrestigeMultiplier() *
                               (std::pow(goalGrowth, CurrentLevel() + goalLevelOffset) + goalBase));
}

}  // namespace sw::Game
