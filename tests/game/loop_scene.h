#pragma once

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/system/haptics.h"
#include "game/global_upgrades.h"
#include "game/power_generator.h"
#include "game/reward_screen.h"
#include "game/wheel/wheel_controller.h"
#include "game_framework/model/purchasables/stat_upgrade.h"
#include "support/engine/heard_sounds.h"
#include "support/engine_run.h"

namespace sw::Game {

/// The game's world, whose animations drive the loop, with bare buttons and an economy of its own. At their levels 0,
/// 1 and 2 the upgrades give 2, 3 and 4 volts, a wheel income of 5, 10 and 15, and a jackpot of 10, 12 and 14 times
/// that.
class LoopScene : public testing::Test, public Tracked {
protected:
    /// Runs one frame.
    void Load(std::string_view moreObjects = {});
    /// With the rewards client, and a guest whom the payment service knows.
    void LoadSignedIn();

    static PowerGenerator& Generator() { return *PowerGenerator::Instance(); }
    static WheelController& Wheel() { return *WheelController::GameWheel(); }
    static RewardScreen& Reward() { return *RewardScreen::Instance(); }
    static GlobalUpgrades& Upgrades() { return *GlobalUpgrades::Instance(); }
    static double Money();

    static void Charge();
    /// Charges, presses the spin button, and runs until the wheel has stopped on the sector with that amount.
    static void Win(double coins);
    /// A press on the middle of the generator or the prize.
    static void TapWorld(int times = 1);
    static void LevelUp();
    /// In the order of the wheel.
    static std::vector<double> Amounts();

    test::HeardSounds heard;
    std::vector<HapticKind> haptics;
    /// The sums of what was reported to the missions.
    std::map<std::string, double> progress;
    int resets = 0;

private:
    void Start();
};

}  // namespace sw::Game
