/*
 * Checks prices, payouts, level-ups and missions against fixed numbers. Tests that need upgrades
 * or money load the shared scene first, because both live in it, then set levels and read the
 * results through GlobalVars, LevelDatabase or MissionGenerator. The player starts at level 1 and
 * the prestige multiplier doubles with a level-up, so level n stands for 2^(n-1) until that passes
 * the range of a double.
 */
#include <cmath>
#include <limits>

#include "engine/ui/slider.h"
#include "game/game_upgrade.h"
#include "game/global_vars.h"
#include "game/level_database.h"
#include "game/mission_generator.h"
#include "game/ui/ui_level_up_interface.h"
#include "game_framework/model/missions/mission_events.h"
#include "game_framework/model/purchasables/ui_purchaseable_button.h"
#include "loop_scene.h"

namespace sw::Game {
namespace {

using test::Find;
using testing::ElementsAre;

class Economy : public LoopScene {
protected:
    // The number of presets sets the highest level, so the list is replaced before the level is
    // set. With every preset at 1, results differ by the level alone: level 5 of 10 is halfway,
    // which gives 50 - 46 / 2 = 27 taps.
    static void SetLevel(KVT::StatUpgradeScriptable& upgrade, int level, int maximum) {
        upgrade.presetAffects.assign(maximum, 1);
        upgrade.SetLevel(level, true);
    }
};

TEST_F(Economy, PowerShortensAChargeFromFiftyTapsToFour) {
    Load();
    for (const auto [level, taps] : {std::pair{0, 50.0f}, {5, 27.0f}, {10, 4.0f}}) {
        SetLevel(*Upgrades().powerUpgrade, level, 10);
        EXPECT_EQ(GlobalVars::GetPowerClickAmount(), 1 / taps) << level;
    }
}

TEST_F(Economy, ThePrestigeMultiplierScalesCostsAndEffectsAndTheJackpotTwice) {
    Load();
    KVT::StatUpgradeScriptable& income = *Upgrades().moneyUpgrade;
    income.costMode = KVT::CalculationMode::PRESET_VALUES;
    income.presetCosts = {150, 200, 250};
    // Two level-ups make the multiplier 4, so the cost is 150 x 4 and the wheel pays in steps of 5
    // x 4 = 20. The jackpot takes the multiplier through the wheel income and again through its
    // own factor: 20 x (10 x 4) = 800.
    LevelUp();
    LevelUp();

    EXPECT_EQ(income.GetPurchaseCost(), 600);
    EXPECT_THAT(GlobalVars::GetWheelIncomeAmounts(3), ElementsAre(20, 40, 60));
    EXPECT_EQ(GlobalVars::GetJackpotAmount(), 800);
    EXPECT_NEAR(LevelDatabase::LevelUpGoalAmount(), 507'100.240, 0.001);
}

TEST_F(Economy, AtTheHighestLevelsNothingIsInfiniteAndAJackpotStillPays) {
    constexpr double largest = std::numeric_limits<double>::max();
    Load();
    // The multiplier is 2^510 here, and its square still fits a double, which ends just below
    // 2^1024. The upgrades' 15 x 14 adds almost eight more powers of two, so the jackpot has to
    // stop at the largest double.
    LevelDatabase::SetCurrentLevel(511);
    for (KVT::StatUpgradeScriptable* upgrade : {Upgrades().moneyUpgrade.get(), Upgrades().jackpotUpgrade.get()}) {
        upgrade->SetLevel(2, true);
    }
    EXPECT_TRUE(std::isfinite(GlobalVars::WheelIncome()));
    EXPECT_EQ(GlobalVars::JackpotIncome(), largest) << "15 x 14 x 2^1020 passes the largest double.";
    for (const double amount : GlobalVars::GetWheelIncomeAmounts(8)) EXPECT_TRUE(std::isfinite(amount));

    // Doubles near the largest are about 2e292 apart, so 1e300 is enough to push a plain sum to
    // infinity. The balance has to saturate instead.
    GlobalVars::Money().Add(1e300);
    GlobalVars::Money().Add(GlobalVars::JackpotIncome());
    EXPECT_EQ(Money(), largest);
    GlobalVars::Money().Add(GlobalVars::JackpotIncome());
    EXPECT_EQ(Money(), largest);
    EXPECT_LT(LevelDatabase::LevelUpGoalAmount(), largest) << "Play goes on.";

    LevelDatabase::SetCurrentLevel(1100);
    for (const double amount : {LevelDatabase::PrestigeMultiplier(), LevelDatabase::NextPrestigeMultiplier(),
                                LevelDatabase::LevelUpGoalAmount(), GlobalVars::JackpotIncome()}) {
        EXPECT_EQ(amount, largest);
    }
    for (const double amount : {Upgrades().moneyUpgrade->GetPurchaseCost(), Upgrades().powerUpgrade->GetAffect()}) {
        EXPECT_TRUE(std::isfinite(amount));
    }
}

TEST_F(Economy, AStatThatNoUpgradeProvidesCountsAsOne) {
    Load();
    // The missing stat counts as 1 and not as 0, so the wheel income of 5 remains where the factor
    // of 10 would give 50.
    Upgrades().jackpotUpgrade->statToModify = nullptr;
    Upgrades().jackpotUpgrade->ResetLevel();
    EXPECT_EQ(GlobalVars::JackpotIncome(), 5);
}

TEST_F(Economy, TheJackpotRowFillsInThirdsUpToTheLastPrize) {
    Load(R"(<Ui name="Row"><UIPurchaseableButton/><Slider/><Image/>
              <UIJackpotUpgradeDisplay buttonIcon="@" progressBar="@" iconWhenMaxed="art/icons/star"/></Ui>)");
    Upgrades().jackpotUpgrade->currency = KVT::CurrencyReference("money");
    Find<KVT::UIPurchaseableButton>("Row").SetPurchasableItem(Upgrades().jackpotUpgrade);

    // Three levels make one prize: level 2 fills the bar to 2/3, and level 3 moves on to prize 1
    // with an empty bar. Level 15 would give index 5, past the last of the five prizes, so the
    // index stays at 4 and the bar stays full.
    for (const auto [level, prize, bar] : {std::tuple{0, 0, 0.0f}, {2, 0, 2 / 3.0f}, {3, 1, 0.0f}, {15, 4, 1.0f}}) {
        SetLevel(*Upgrades().jackpotUpgrade, level, 15);
        EXPECT_EQ(GlobalVars::GetJackpotBitcoinIndex(), prize) << level;
        EXPECT_EQ(Find<Slider>("Row").Value(), bar) << level;
        EXPECT_EQ(Find<Image>("Row").GetSprite() == GlobalVars::GetJackpotBitcoin().icon, level < 15) << level;
    }
}

TEST_F(Economy, OneSignificantFigureRoundsHalvesToEven) {
    for (const auto [value, rounded] : {std::pair{0, 0}, {1234, 1000}, {2500, 2000}, {3500, 4000}, {-87, -90}}) {
        EXPECT_EQ(GlobalVars::RoundToSignificantFigures(value), rounded);
    }
}

TEST_F(Economy, OnlyMoneySeenAtTheEndOfARoundUnlocksTheLevelUp) {
    Load(R"(<Ui name="Label"><Text/></Ui> <Ui name="Percent"><Text/></Ui> <Ui name="Up"><Button/></Ui>
            <Ui name="Bar"><Slider/><Image/>
              <UILevelUpInterface currentLevel="@Label" goalAmount="@Label" progressSlider="@" progressAmount="@Percent"
                                  levelUpButton="@Up" progressBarFlash="@" windowTitle="@Label"
                                  windowCurrentMultiplier="@Label" windowNextMultiplier="@Label"/></Ui>)");
    // The goal lies between 49,400 and 49,600. The text rounds a nearly full share up to 100%,
    // while the button goes by the exact amount.
    GlobalVars::Money().Add(49'400);
    Generator().ResetPower();
    EXPECT_EQ(Find<Text>("Percent").GetText(), "100%");
    EXPECT_FALSE(Find("Up").IsActiveSelf());

    // The balance now passes the goal, but the generator's reset is what records it, so DoLevelUp
    // refuses and changes neither level nor money.
    GlobalVars::Money().Add(200);
    LevelDatabase::DoLevelUp();
    EXPECT_EQ(LevelDatabase::CurrentLevel(), 1);
    EXPECT_EQ(Money(), 49'600);

    // This reset records 49,600. The next one sees 9,600 and must not lower the record.
    Generator().ResetPower();
    GlobalVars::Money().Subtract(40'000);
    Generator().ResetPower();
    EXPECT_TRUE(Find("Up").IsActiveSelf()) << "Spending does not take a reached goal back.";

    Find<UILevelUpInterface>("Bar").OnClickLevelUp();
    EXPECT_EQ(LevelDatabase::CurrentLevel(), 2);
    EXPECT_EQ(Find<Text>("Percent").GetText(), "0%");
    EXPECT_EQ(progress["level"], 1);
}

class Missions : public LoopScene {
protected:
    void SetUp() override {
        Load(R"(<Object name="Missions">
                  <RewardDatabase><list><SpinnerMissionReward type="mission_reward" currency="money"/></list></RewardDatabase>
                  <MissionDatabase><list><MissionData type="tap"/><MissionData type="generate"/></list></MissionDatabase>
                  <MissionGenerator/>
                </Object>)");
    }
    static KVT::MissionPtr Current() { return MissionGenerator::Instance()->ActiveMissions().at(0); }
};

TEST_F(Missions, TargetsGrowUpToTheFiveHundredth) {
    const std::tuple<int, const char*, double> cases[] = {
        {0, "tap", 25},     {1, "generate", 100},      {2, "win", 5},      {18, "spin", 1},      {19, "spin", 2},
        {500, "tap", 5000}, {501, "generate", 10'000}, {9000, "win", 125}, {504, "jackpot", 10}, {7, "level", 0}};
    for (const auto& [n, type, target] : cases) {
        EXPECT_EQ(MissionGenerator::GetMissionTargetValue(n, type), target) << type << ' ' << n;
    }
}

TEST_F(Missions, TheRewardIsHalfAJackpotWithHalvesToEven) {
    Upgrades().moneyUpgrade->presetAffects[0] = 1;
    Upgrades().moneyUpgrade->ResetLevel();
    // With a wheel income of 1 the jackpot equals its factor, so the halves are 1.5, 2.5 and 3.5.
    for (const auto [jackpot, reward] : {std::pair{3.0f, 2}, {5.0f, 2}, {7.0f, 4}}) {
        Upgrades().jackpotUpgrade->presetAffects[0] = jackpot;
        Upgrades().jackpotUpgrade->ResetLevel();
        EXPECT_EQ(MissionGenerator::Instance()->GenerateMission(0)->rewardQuantity.amount, reward);
    }
}

TEST_F(Missions, ALevelUpRetiresTheMissionUnpaid) {
    KVT::MissionEvents::AddProgress("tap", 22);
    KVT::MissionEvents::AddProgress("spin", 9);
    EXPECT_EQ(MissionGenerator::CurrentMissionProgress(), 22);

    LevelUp();
    test::Frames();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(MissionGenerator::NumCompletedMissions(), 1);
    EXPECT_EQ(MissionGenerator::CurrentMissionProgress(), 0);
    EXPECT_EQ(Current()->type, "generate");
    // After one level-up the wheel income is 10 and the jackpot factor 20, so the new mission pays
    // half of 200.
    EXPECT_EQ(Current()->rewardQuantity.amount, 100);
    EXPECT_EQ(KVT::Quest::activeQuests.size(), 1);
}

}  // namespace
}  // namespace sw::Game
