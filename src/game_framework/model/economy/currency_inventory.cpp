/*
 * Keeps a fixed set of currency entries in an entity's inventory and saves the entity when one of
 * them reports a change. Initialize makes the entries and subscribes to them; loading and clearing
 * then work on these same objects, so that the subscriptions and the money, gems and energy
 * pointers stay valid. Flights are handed on to BaseFXManager.
 */
#include "game_framework/model/economy/currency_inventory.h"

#include "game_framework/model/economy/inventory_definitions.h"
#include "game_framework/model/world/fx_manager.h"

namespace sw::KVT {

template class BaseScriptableTypeInventoryEntityModule<Currency, CurrencyReference, CurrencyQuantity>;
namespace {

constexpr float floatingTextHeight = 0.5f;

}  // namespace

void EntityCurrencyInventory::Initialize(Entity& entity) {
    EntityModule::Initialize(entity);
    if (const auto registry = CurrencyDatabase::Instance()) {
        for (const auto& currency : registry->list) {
            // A currency listed twice, or a second Initialize, finds the entry already there, so
            // it is not subscribed to again.
            if (!currency || Get(currency->type)) continue;
            const Entry entry = GetOrAddContent(CreateReference(currency->type));
            entry->onChanged.Subscribe(this, &EntityCurrencyInventory::CurrencyChanged);
        }
    }
    money = Get(Currency::moneyId);
    gems = Get(Currency::gemsId);
    energy = Get(Currency::energyId);
}

void EntityCurrencyInventory::DeserializeJSON(const Json& data) {
    // Get creates nothing and contents is not emptied first, so a currency absent from the data
    // keeps its present amount.
    RestoreEntries(data, [this](const std::string& id) { return Get(id); });
}

double EntityCurrencyInventory::AddAmountWithFloatingText(const CurrencyReference& type, double amount,
                                                          Ref<SceneObject> animateFromPosition, bool playHaptics,
                                                          Callback callback, std::optional<int> animationAmount,
                                                          bool allowOverflow) {
    // Serves as the end callback of the flight. The caller's callback runs first, and still runs
    // when the owner is gone by then, though no text appears.
    const auto showAmount = [entity = GetOwner(), type, amount, callback = std::move(callback)] {
        if (callback) callback();
        if (!entity) return;
        const Vec3 position = entity->TransferAnimationTransform()->Position() + Axis::up * floatingTextHeight;
        BaseFXManager::MakeFloatingText(position, type, amount);
    };
    // When nothing is added there is no flight, and so neither callback nor text.
    return AddAmount(type, amount, animateFromPosition, playHaptics, showAmount, animationAmount, allowOverflow);
}

void EntityCurrencyInventory::MakeTransferAnimation(const CurrencyQuantity& quantity, Ref<SceneObject> fromPosition,
                                                    Ref<SceneObject> toPosition, bool playHaptics, Callback callback,
                                                    Callback perItemCallback,
                                                    PerItemCallbackTiming perItemCallbackTiming, bool render) {
    BaseFXManager::MakeCurrencyTransfer(quantity.reference, quantity.Amount(), fromPosition, toPosition, playHaptics,
                                        std::move(callback), std::move(perItemCallback), perItemCallbackTiming, render);
}

void EntityCurrencyInventory::ClearContents(Filter matches) {
    for (const Entry& entry : Entries(contents)) {
        // Erasing the entry instead would leave money, gems or energy pointing at an object
        // outside contents.
        if (matches(entry)) entry->Set(0);
    }
}

void EntityCurrencyInventory::CurrencyChanged() {
    onContentsChanged.Raise();
    SaveOwner();
}

}  // namespace sw::KVT
