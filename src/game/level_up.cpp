/*
 * Performs the level-up: it checks the goal, moves the level on, clears what was earned, stops the
 * round in progress and then tells the listeners. The events come last, so that listeners find the
 * new level and the reset upgrades.
 */
#include "game/game_events.h"
#include "game/global_upgrades.h"
#include "game/global_vars.h"
#include "game/level_database.h"
#include "game/power_generator.h"
#include "game/reward_screen.h"
#include "game/sound_manager.h"
#include "game/wheel/wheel_controller.h"
#include "game_framework/model/missions/mission_events.h"
#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {

void LevelDatabase::DoLevelUp() {
    if (HighestMoneyAchieved() < LevelUpGoalAmount()) return;

    // First, since each upgrade caches its effect, multiplier included, when it is reset.
    SetCurrentLevel(KVT::AddLevels(CurrentLevel(), 1));
    GlobalVars::Money().Set(0);
    SetHighestMoneyAchieved(0);
    const Ref<GlobalUpgrades> upgrades = GlobalUpgrades::Instance();
    upgrades->powerUpgrade->ResetLevel();
    upgrades->moneyUpgrade->ResetLevel();
    upgrades->jackpotUpgrade->ResetLevel();

    // The wheel may be absent, and is then skipped. The reward screen and the generator must
    // exist.
    if (const Ref<WheelController> wheel = WheelController::GameWheel()) wheel->CancelSpin();
    RewardScreen::Instance()->Cancel();
    PowerGenerator::Instance()->ResetPower();

    GameEvents::EnterLevelUp();
    // The mission generator replaces its mission here, before the "level" progress below is
    // reported.
    onLevelUp.Raise();
    KVT::MissionEvents::AddProgress("level", 1);
    SoundManager::PlaySound("prize.claim.jackpot");
}

}  // namespace sw::Game
