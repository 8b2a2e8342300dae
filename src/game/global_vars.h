#pragma once

#include <memory>
#include <vector>

#include "game_framework/model/entities/base_player_character.h"

namespace sw::Game {

/// The local player, who carries the money, and the formulas that turn the upgrades into the loop's numbers.
class GlobalVars : public KVT::BasePlayerCharacter {
public:
    /// One kind of jackpot prize.
    struct Bitcoin {
        static void Describe(TypeBuilder<Bitcoin>& type);

        Ref<SceneObject> modelTemplate;
        std::shared_ptr<Sprite> icon;
    };

    static void Describe(TypeBuilder<GlobalVars>& builder);

    static inline Ref<GlobalVars> instance;

    // These throw `AbsentError` when the currency is not registered.
    static KVT::CurrencyQuantity& Money();
    static KVT::CurrencyQuantity& Gems();
    static KVT::CurrencyQuantity& Energy();

    /// The amounts of the game go as far as a double does: what would pass the largest is the largest, and what has no
    /// value is 0, so that nothing shows or pays infinity or NaN.
    static double Bounded(double amount);

    /// What the smallest sector pays.
    static double WheelIncome();
    /// The product of two stats, so it carries the prestige multiplier twice.
    static double JackpotIncome();
    static double GetJackpotAmount() { return JackpotIncome(); }
    /// The share of a full charge that one tap adds.
    static float GetPowerClickAmount();
    /// One to `quantity` times the wheel income.
    static std::vector<double> GetWheelIncomeAmounts(int quantity);

    /// `dt` goes from 0 to 1, and each prize covers an equal share of it.
    static int GetBitcoinDataIndex(float dt);
    static const Bitcoin& GetBitcoinData(float dt);
    // The prize that the jackpot upgrade's level selects.
    static int GetJackpotBitcoinIndex();
    static const Bitcoin& GetJackpotBitcoin();

    /// To one figure, halves to even.
    static double RoundToSignificantFigures(double num);

    /// From the lowest jackpot level to the highest; at least one.
    std::vector<Bitcoin> bitcoinData;

protected:
    void OnCreated() override;
};

}  // namespace sw::Game
