#pragma once

#include "base/event.h"
#include "game_framework/core/data/references.h"

namespace sw::Game {

class Level : public KVT::BaseComponentType {};

/// The endless ladder of prestige levels. It keeps nothing in memory: every call goes to the save store.
class LevelDatabase : public KVT::BaseComponentTypeDatabase<Level> {
public:
    /// The first is 1.
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    /// Since the last level-up. Only `UILevelUpInterface::Refresh` raises it.
    static double HighestMoneyAchieved();
    static void SetHighestMoneyAchieved(double amount);

    /// Scales every upgrade's cost and effect.
    static double PrestigeMultiplier();
    static double NextPrestigeMultiplier();
    static double LevelUpGoalAmount();

    /// Trades the money, the upgrades and the round in progress for the next level. Does nothing below the goal.
    static void DoLevelUp();

    /// Follows `GameEvents::onLevelUp`.
    static inline Event<> onLevelUp;
};

struct LevelReference : KVT::BaseComponentTypeReference<Level> {
    using BaseComponentTypeReference::BaseComponentTypeReference;
};

}  // namespace sw::Game
