/*
 * Registers the economy's currency, inventory, display and transfer animation types with the
 * registry it is given, all in a single call.
 */
#include "base/type_registry.h"
#include "game_framework/model/economy/currency_display.h"
#include "game_framework/model/economy/transfer_animation.h"
#include "game_framework/model/economy/ui_currency_display.h"
#include "game_framework/model/register_types.h"

namespace sw::KVT {

void RegisterEconomyTypes(TypeRegistry& registry) {
    registry.Add<Currency, CurrencyDatabase, EntityCurrencyInventory, CurrencyDisplay, UICurrencyDisplay,
                 TransferAnimation>();
}

}  // namespace sw::KVT
