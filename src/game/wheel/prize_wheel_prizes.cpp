/*
 * Deals the prizes out to the sectors at the start, and again after each generator reset and each
 * level change of the jackpot or money upgrade. OnReset does all of this: the first run fixes the
 * order of the sectors, and later runs only write new amounts in that order.
 */
#include "game/wheel/prize_wheel_prizes.h"

#include <map>

#include "base/random.h"
#include "game/global_upgrades.h"
#include "game/global_vars.h"
#include "game/power_generator.h"
#include "game/wheel/sector.h"
#include "game_framework/model/purchasables/stat_upgrade.h"

namespace sw::Game {
namespace {

/// Equal keys keep the order of the list, so the later sectors are the likelier places of the jackpot.
std::vector<Ref<Sector>> SortedByRandomKeys(const std::vector<Ref<Sector>>& sectors) {
    std::multimap<int, Ref<Sector>> byKey;
    for (const Ref<Sector>& sector : sectors) byKey.emplace(Random::Range(0, static_cast<int>(sectors.size())), sector);
    std::vector<Ref<Sector>> sorted;
    for (const auto& [key, sector] : byKey) sorted.push_back(sector);
    return sorted;
}

}  // namespace

void PrizeWheelPrizes::Describe(TypeBuilder<PrizeWheelPrizes>& type) {
    type.Base<Component>();
    type.Field("sectors", &PrizeWheelPrizes::sectors);
}

void PrizeWheelPrizes::OnStarted() {
    PowerGenerator::Instance()->onReset.Subscribe(this, &PrizeWheelPrizes::OnReset);
    GlobalUpgrades::Instance()->jackpotUpgrade->onLevelChanged.Subscribe(this, &PrizeWheelPrizes::OnReset);
    GlobalUpgrades::Instance()->moneyUpgrade->onLevelChanged.Subscribe(this, &PrizeWheelPrizes::OnReset);
    OnReset();
}

void PrizeWheelPrizes::OnReset() {
    if (sectors.empty()) return;
    // Kept from then on, so that an upgrade changes the amounts but does not move the prizes
    // about.
    if (shuffledSectors.empty()) shuffledSectors = SortedByRandomKeys(sectors);

    // One amount fewer than there are sectors: with 8 sectors, 7 amounts go to places 0 to 6 and
    // the jackpot to place 7.
    const auto amounts = GlobalVars::GetWheelIncomeAmounts(static_cast<int>(shuffledSectors.size()) - 1);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        shuffledSectors[i]->SetBigWin(false);
        shuffledSectors[i]->SetCoins(amounts[i]);
    }
    shuffledSectors.back()->SetBigWin(true);
    shuffledSectors.back()->SetCoins(GlobalVars::JackpotIncome());
}

}  // namespace sw::Game
