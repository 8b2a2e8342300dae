/*
 * Adds the combat component types to the registry that the caller passes in, base classes included
 * beside the concrete ones.
 */
#include "base/type_registry.h"
#include "game_framework/model/combat/interaction.h"
#include "game_framework/model/combat/interaction_points.h"
#include "game_framework/model/combat/pickup.h"
#include "game_framework/model/combat/ui_health_bar.h"
#include "game_framework/model/register_types.h"

namespace sw::KVT {

void RegisterCombatTypes(TypeRegistry& registry) {
    registry.Add<BaseHealthEntity, Damageable, UIHealthBar>();
    registry.Add<BaseInteraction, EnterInteraction, DynamicInteractionEntity, DynamicInteractionEditorEvents>();
    // Each instantiation of this template is a separate type, so the currency version is named in
    // full; the same template with other arguments would need its own entry.
    registry.Add<
        BaseCollectionPoint<Currency, CurrencyReference, CurrencyQuantity, EntityCurrencyInventory, CurrencyDisplay>,
        CurrencyCollectionPoint>();
    registry
        .Add<BaseDepositPoint<Currency, CurrencyReference, CurrencyQuantity, EntityCurrencyInventory, CurrencyDisplay>,
             CurrencyDepositPoint>();
    registry.Add<Pickup, PickupCurrency, PickupGeneric, PickupItem, PickupResource, PickupManager>();
}

}  // namespace sw::KVT
