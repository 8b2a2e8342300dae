/*
 * Gives the resource inventory its compiled template code and its transfer effect. The inventory's
 * transfer hook passes the resource, the amount, both end points and the callbacks on to the
 * effects manager, and keeps nothing itself.
 */
#include "game_framework/model/resources/resource_inventory.h"

#include "game_framework/model/economy/inventory_definitions.h"
#include "game_framework/model/world/fx_manager.h"

namespace sw::KVT {

// Emits the template's members for these three types here, so their definitions must be visible
// above this line.
template class BaseScriptableTypeInventoryEntityModule<Resource, ResourceReference, ResourceQuantity>;

void EntityResourceInventory::MakeTransferAnimation(const ResourceQuantity& quantity, Ref<SceneObject> fromPosition,
                                                    Ref<SceneObject> toPosition, bool playHaptics, Callback callback,
                                                    Callback perItemCallback,
                                                    PerItemCallbackTiming perItemCallbackTiming, bool render) {
    BaseFXManager::MakeResourceTransfer(quantity.reference, quantity.Amount(), fromPosition, toPosition, playHaptics,
                                        std::move(callback), std::move(perItemCallback), perItemCallbackTiming, render);
}

}  // namespace sw::KVT
