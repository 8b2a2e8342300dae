/*
 * Computes incomes, tap strength and the jackpot prize from the current upgrades each time it is
 * asked. Amounts of money pass through `Bounded`, and level shares pick a point between two limits
 * or an entry in `bitcoinData`. The static functions work through `instance`, so the player must
 * have been created before the currencies or prizes are used.
 */
#include "game/global_vars.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/rounding.h"
#include "engine/render/sprite.h"
#include "game/global_upgrades.h"
#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {
namespace {

constexpr float tapsAtLowestPower = 50;
constexpr float tapsAtHighestPower = 4;

KVT::CurrencyQuantity& Present(const std::shared_ptr<KVT::CurrencyQuantity>& quantity, std::string_view id) {
    if (!quantity) throw AbsentError(Format("The currency \"{0}\" is not registered.", id));
    return *quantity;
}

// The division is done in floats, since whole numbers would give 0 for every level below the
// maximum. Level 5 of 20 gives 0.25.
float LevelShare(const KVT::IPurchasable& upgrade) {
    return static_cast<float>(upgrade.CurrentLevel()) / static_cast<float>(upgrade.MaxLevel());
}

}  // namespace

void GlobalVars::Bitcoin::Describe(TypeBuilder<Bitcoin>& type) {
    type.Field("modelTemplate", &Bitcoin::modelTemplate);
    type.Field("icon", &Bitcoin::icon);
}

void GlobalVars::Describe(TypeBuilder<GlobalVars>& builder) {
    builder.Base<BasePlayerCharacter>();
    builder.Field("bitcoinData", &GlobalVars::bitcoinData);
}

void GlobalVars::OnCreated() {
    // Both handles are set before the base step, so whatever that step runs can already find this
    // player.
    instance = this;
    localPlayer = this;
    BasePlayerCharacter::OnCreated();
}

KVT::CurrencyQuantity& GlobalVars::Money() {
    return Present(instance->currencies->money, KVT::Currency::moneyId);
}

KVT::CurrencyQuantity& GlobalVars::Gems() {
    return Present(instance->currencies->gems, KVT::Currency::gemsId);
}

KVT::CurrencyQuantity& GlobalVars::Energy() {
    return Present(instance->currencies->energy, KVT::Currency::energyId);
}

double GlobalVars::Bounded(double amount) {
    // NaN needs its own test, because `std::clamp` would hand it back unchanged. Infinities are
    // caught by the clamp.
    if (std::isnan(amount)) return 0;
    return std::clamp(amount, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

double GlobalVars::WheelIncome() {
    return Bounded(GlobalUpgrades::Stats().GetStatValue("money", 1));
}

double GlobalVars::JackpotIncome() {
    // It carries the prestige multiplier twice, and so passes the largest double first.
    return Bounded(WheelIncome() * GlobalUpgrades::Stats().GetStatValue("jackpot", 1));
}

float GlobalVars::GetPowerClickAmount() {
    const float share = Clamp01(LevelShare(*GlobalUpgrades::Instance()->powerUpgrade));
    // The number of taps falls evenly with the level, not the amount per tap: share 0 gives 1/50,
    // share 0.5 gives 1/27 and share 1 gives 1/4.
    return 1 / (tapsAtLowestPower - (tapsAtLowestPower - tapsAtHighestPower) * share);
}

std::vector<double> GlobalVars::GetWheelIncomeAmounts(int quantity) {
    const double income = WheelIncome();
    std::vector<double> amounts;
    // An income of 5 and a quantity of 3 give 5, 10 and 15. A quantity below 1 gives an empty
    // list.
    for (int step = 1; step <= quantity; ++step) amounts.push_back(Bounded(income * step));
    return amounts;
}

int GlobalVars::GetBitcoinDataIndex(float dt) {
    const int count = static_cast<int>(instance->bitcoinData.size());
    // With 4 prizes, 0.5 gives index 2, while 1 would give 4 and is held at 3. Without prizes the
    // result is -1, which is why `GetBitcoinData` checks for an empty list first.
    return std::min(count - 1, FloorToInt(static_cast<float>(count) * std::max(dt, 0.0f)));
}

const GlobalVars::Bitcoin& GlobalVars::GetBitcoinData(float dt) {
    if (instance->bitcoinData.empty()) throw InvalidOperationError("There are no jackpot prizes in bitcoinData.");
    return instance->bitcoinData[GetBitcoinDataIndex(dt)];
}

int GlobalVars::GetJackpotBitcoinIndex() {
    return GetBitcoinDataIndex(LevelShare(*GlobalUpgrades::Instance()->jackpotUpgrade));
}

const GlobalVars::Bitcoin& GlobalVars::GetJackpotBitcoin() {
    return GetBitcoinData(LevelShare(*GlobalUpgrades::Instance()->jackpotUpgrade));
}

double GlobalVars::RoundToSignificantFigures(double num) {
    // Zero has no logarithm to take a scale from.
    if (num == 0) return 0;
    const double scale = std::pow(10.0, std::floor(std::log10(std::abs(num))));
    // For 347 the scale is 100, and 3.47 rounds to 3, giving 300. A half goes to the even figure,
    // so 250 gives 200. The sign survives, as only the logarithm uses the absolute value.
    return scale * RoundHalfEven(num / scale);
}

}  // namespace sw::Game
