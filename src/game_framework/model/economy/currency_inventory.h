#pragma once

#include "game_framework/model/economy/currency.h"
#include "game_framework/model/economy/inventory.h"

namespace sw::KVT {

/// One quantity for each registered currency, which stays the same object for the module's life: loading and the
/// `Clear` forms change only its amount. Any change of one, also a direct one, saves the entity.
class EntityCurrencyInventory
    : public BaseScriptableTypeInventoryEntityModule<Currency, CurrencyReference, CurrencyQuantity> {
public:
    void Initialize(Entity& entity) override;
    std::string SaveKey() const override { return "currencies"; }
    /// Skips currencies that are no longer registered.
    void DeserializeJSON(const Json& data) override;

    /// Null for an unknown id.
    Entry Get(std::string_view type) const { return Find(contents, type); }

    /// The animated `AddAmount`, which ends with the requested amount floating above the owner.
    double AddAmountWithFloatingText(const CurrencyReference& type, double amount, Ref<SceneObject> animateFromPosition,
                                     bool playHaptics = false, Callback callback = {},
                                     std::optional<int> animationAmount = {}, bool allowOverflow = false);

    void MakeTransferAnimation(const CurrencyQuantity& quantity, Ref<SceneObject> fromPosition,
                               Ref<SceneObject> toPosition, bool playHaptics, Callback callback,
                               Callback perItemCallback, PerItemCallbackTiming perItemCallbackTiming,
                               bool render) override;

    // Null when the currency is not registered.
    std::shared_ptr<CurrencyQuantity> money;
    std::shared_ptr<CurrencyQuantity> gems;
    std::shared_ptr<CurrencyQuantity> energy;

private:
    void ClearContents(Filter matches) override;
    void CurrencyChanged();
};

}  // namespace sw::KVT
