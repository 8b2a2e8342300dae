#pragma once

#include <memory>
#include <string>

#include "game_framework/core/data/references.h"
#include "game_framework/model/economy/quantity.h"

namespace sw {
class Sprite;
}

namespace sw::KVT {

class BaseCharacter;
class CurrencyQuantity;
class EntityCurrencyInventory;

/// A kind of soft money: how its amounts are written, and how one coin looks.
class Currency : public BaseScriptableType {
public:
    static void Describe(TypeBuilder<Currency>& builder);

    static constexpr std::string_view moneyId = "money";
    static constexpr std::string_view gemsId = "gems";
    static constexpr std::string_view energyId = "energy";

    // Null when the currency is not registered.
    static std::shared_ptr<Currency> MoneyCurrency();
    static std::shared_ptr<Currency> GemCurrency();
    static std::shared_ptr<Currency> EnergyCurrency();
    // Also null without a local player.
    static std::shared_ptr<CurrencyQuantity> PlayerMoney();
    static std::shared_ptr<CurrencyQuantity> PlayerGems();
    static std::shared_ptr<CurrencyQuantity> PlayerEnergy();

    std::string Format(double value) const;
    /// The place of the last digit that `Format` writes for `value`.
    double ShownStep(double value) const;
    /// The singular up to and including 1.
    const std::string& FormatName(double value) const { return value <= 1 ? singularName : pluralName; }
    /// A sample of the formatting, for whoever authors the currency.
    std::string Example() const;

    std::string symbol = "$";
    int decimalPlaces = 2;
    std::string singularName = "Dollar";
    std::string pluralName = "Dollars";
    Color textColor;
    std::shared_ptr<Sprite> icon;

    /// A template whose first mesh is the coin in flights and piles.
    Ref<SceneObject> worldModel;
    Vec3 worldModelPosition;
    Vec3 worldModelRotation;
    float worldModelScale = 1;
};

class CurrencyDatabase : public BaseScriptableTypeDatabase<Currency> {};

class CurrencyReference : public BaseScriptableTypeReference<Currency> {
public:
    using BaseScriptableTypeReference::BaseScriptableTypeReference;

    // Null when the holder is absent or has no such currency.
    std::shared_ptr<CurrencyQuantity> OnLocalPlayer() const;
    std::shared_ptr<CurrencyQuantity> OnPlayer(Ref<BaseCharacter> player) const;
    std::shared_ptr<CurrencyQuantity> OnEntity(Ref<EntityCurrencyInventory> entityModule) const;

    // These throw `AbsentError` for an unknown id.
    std::string Format(double value) const;
    std::string FormatName(double value) const;
    double ShownStep(double value) const;
};

class CurrencyQuantity : public BaseScriptableTypeQuantity<CurrencyReference, Currency> {
public:
    using BaseScriptableTypeQuantity::BaseScriptableTypeQuantity;
};

}  // namespace sw::KVT
