#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/event.h"
#include "game_framework/model/economy/currency.h"

namespace sw::KVT {

/// What the player buys level by level. Level 0 is not bought.
class IPurchasable {
public:
    virtual ~IPurchasable() = default;

    virtual void RaiseOnLevelChanged() = 0;
    virtual const CurrencyReference& PurchaseCurrency() const = 0;
    virtual bool IsPurchased() const = 0;
    virtual int CurrentLevel() const = 0;
    /// 0 or below for none.
    virtual int MaxLevel() const = 0;
    /// The price of the step up from that level, by default from the current one.
    virtual double GetPurchaseCost(std::optional<int> atLevel = {}) const = 0;
    /// Whether it is below its maximum, whatever the price.
    virtual bool CanBuyPurchasebleItem() const = 0;
    virtual bool CanOfferRVPurchasebleItem() const = 0;
    /// The id under which it is saved.
    virtual const std::string& PurchaseType() const = 0;
    /// Charges nothing.
    virtual void LevelUpPurchaseableItem(int numLevels) = 0;

    Event<> onLevelChanged;
};

struct PurchasableLevelMilestone {
    static void Describe(TypeBuilder<PurchasableLevelMilestone>& type);

    int level = 0;
    double multiplier = 0;
};

class ILevelMilestones {
public:
    virtual ~ILevelMilestones() = default;

    virtual std::span<const PurchasableLevelMilestone> LevelMilestones() const = 0;
    /// The highest that is reached.
    virtual std::optional<PurchasableLevelMilestone> CurrentLevelMilestoneSetting() const = 0;
    /// The first in the list that is not reached.
    virtual std::optional<PurchasableLevelMilestone> NextLevelMilestoneSetting() const = 0;
};

/// Whether the local player can pay the price. Nobody can pay one that is not finite.
bool CanAffordPrice(const CurrencyReference& currency, double price);
/// Takes a price that `CanAffordPrice` has accepted. One below zero is free and pays nothing out.
void PayPrice(const CurrencyReference& currency, double price);

/// A sum that stops at the limits of `int`, since a saved level can be anything.
int AddLevels(int level, int levels);

}  // namespace sw::KVT
