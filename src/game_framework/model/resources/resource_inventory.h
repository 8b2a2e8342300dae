#pragma once

#include "game_framework/model/economy/inventory.h"
#include "game_framework/model/resources/resource.h"

namespace sw::KVT {

/// Loading and the `Clear` forms replace its entries, so do not keep one across them.
class EntityResourceInventory
    : public BaseScriptableTypeInventoryEntityModule<Resource, ResourceReference, ResourceQuantity> {
public:
    std::string SaveKey() const override { return "inventory.resources"; }

    void MakeTransferAnimation(const ResourceQuantity& quantity, Ref<SceneObject> fromPosition,
                               Ref<SceneObject> toPosition, bool playHaptics, Callback callback,
                               Callback perItemCallback, PerItemCallbackTiming perItemCallbackTiming,
                               bool render) override;
};

}  // namespace sw::KVT
