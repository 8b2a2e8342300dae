/*
 * Tests and takes payments from the local player's balance and adds levels without overflow;
 * CanAffordPrice has to accept a price before PayPrice, which uses the balance without looking
 * whether there is one.
 */
#include "game_framework/model/purchasables/purchasable.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"

namespace sw::KVT {

void PurchasableLevelMilestone::Describe(TypeBuilder<PurchasableLevelMilestone>& type) {
    type.Field("level", &PurchasableLevelMilestone::level);
    type.Field("multiplier", &PurchasableLevelMilestone::multiplier);
}

bool CanAffordPrice(const CurrencyReference& currency, double price) {
    const auto balance = currency.OnLocalPlayer();
    return balance && std::isfinite(price) && balance->CanAfford(price);
}

void PayPrice(const CurrencyReference& currency, double price) {
    currency.OnLocalPlayer()->Subtract(std::max(price, 0.0));
}

int AddLevels(int level, int levels) {
    // Added as doubles, so 2147483647 plus 10 ends at 2147483647 and does not wrap.
    return SaturatingCast<int>(static_cast<double>(level) + levels);
}

}  // namespace sw::KVT
