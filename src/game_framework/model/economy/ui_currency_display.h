#pragma once

#include <memory>
#include <vector>

#include "game_framework/model/economy/currency_inventory.h"

namespace sw {
class Text;
}

namespace sw::KVT {

/// The counter of one currency. It writes to every active label on its object and below it.
class UICurrencyDisplay : public Component {
public:
    /// Which changes are counted towards; the others show at once.
    enum class NumberBehaviour { INSTANT = 0, COUNT_WHEN_ADDING = 1, COUNT_WHEN_SPENDING = 2, COUNT_BOTH = 3 };

    static void Describe(TypeBuilder<UICurrencyDisplay>& type);

    virtual void RefreshInstant();
    /// Writes `displayMoney`, while it counts in the form of the amount that it counts towards.
    virtual void Refresh();

    CurrencyReference currency;
    bool useLocalPlayer = true;
    /// Shown when `useLocalPlayer` is off.
    Ref<EntityCurrencyInventory> owner;
    NumberBehaviour numberBehaviour = NumberBehaviour::INSTANT;
    /// The share of the remaining gap that is closed in a second.
    float countSpeed = 5;

protected:
    virtual void Setup();
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    std::vector<Ref<Text>> text;
    double displayMoney = 0;
    double lastDisplayMoney = -1;
    std::shared_ptr<CurrencyQuantity> localCurrency;

private:
    void Follow(std::shared_ptr<CurrencyQuantity> quantity);
};

SW_DESCRIBE_ENUM(UICurrencyDisplay::NumberBehaviour, INSTANT, COUNT_WHEN_ADDING, COUNT_WHEN_SPENDING, COUNT_BOTH)

}  // namespace sw::KVT
