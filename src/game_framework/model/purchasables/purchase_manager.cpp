/*
 * Ties each listed item to its button and to a saved entry. Loading happens on creation, before
 * OnStarted subscribes Save to the level changes, so the first load does not write anything back
 * through this manager. After that, a level change of one item saves the whole list, and a change
 * of the money balance schedules a new check of the tip.
 */
#include "game_framework/model/purchasables/purchase_manager.h"

#include <algorithm>

#include "game_framework/core/data/database.h"
#include "game_framework/core/timing/simple_timer.h"

namespace sw::KVT {
namespace {

IJsonSerializable& SavedFormOf(const Ref<IPurchasable>& item) {
    // An entity module has the interface twice, which would make the direct cast ambiguous.
    if (const auto component = item.As<BaseComponentType>()) return *component;
    return *item.As<IJsonSerializable>();
}

// Asks for the price of a single step, whatever amount the buttons are set to buy.
bool IsAffordableInMoney(const PurchaseManager::PurchaseButtonLink& link) {
    const CurrencyReference money{std::string(Currency::moneyId)};
    return CanAffordPrice(money, link.purchasableObject->GetPurchaseCost());
}

}  // namespace

void PurchaseManager::PurchaseButtonLink::Describe(TypeBuilder<PurchaseButtonLink>& type) {
    type.Field("purchasableObject", &PurchaseButtonLink::purchasableObject);
    type.Field("button", &PurchaseButtonLink::button);
}

void PurchaseManager::Describe(TypeBuilder<PurchaseManager>& type) {
    type.Base<Component>();
    type.Field("purchasables", &PurchaseManager::purchasables);
    type.Field("autoSave", &PurchaseManager::autoSave);
    type.Field("autoLoad", &PurchaseManager::autoLoad);
    type.Field("saveStore", &PurchaseManager::saveStore);
    type.Field("buyAvailableTip", &PurchaseManager::buyAvailableTip);
}

void PurchaseManager::Save() {
    if (!autoSave) return;
    for (const PurchaseButtonLink& link : purchasables) {
        const Ref<IPurchasable>& item = link.purchasableObject;
        if (item) Database::Write(saveStore, item->PurchaseType(), SavedFormOf(item).SerializeJSON());
    }
}

void PurchaseManager::Load() {
    if (!autoLoad) return;
    for (const PurchaseButtonLink& link : purchasables) {
        const Ref<IPurchasable>& item = link.purchasableObject;
        const Json saved = Database::ReadOrReport<Json>(saveStore, item->PurchaseType(), "{}");
        Database::Restore(saveStore, item->PurchaseType(), [&] { SavedFormOf(item).DeserializeJSON(saved); });
    }
}

void PurchaseManager::RefreshUpgradeTip() {
    if (!buyAvailableTip) return;
    const auto check = [this] {
        // The tip is tested again because this runs later, when it may be gone. With an empty list
        // all_of is true, and the tip shows.
        if (buyAvailableTip) buyAvailableTip->SetActive(std::ranges::all_of(purchasables, IsAffordableInMoney));
    };
    // A purchase subtracts the money before it raises the level. A check made straight from the
    // balance event would still see the price of the old level, so it waits until the purchase is
    // through.
    SimpleTimer::Create(0, WhileAlive(this, check));
}

void PurchaseManager::OnStarted() {
    if (const auto money = Currency::PlayerMoney())
        money->onChanged.Subscribe(this, &PurchaseManager::RefreshUpgradeTip);
    // Ahead of the buttons, so that a level that is paid for is saved whatever their listeners throw.
    for (const PurchaseButtonLink& link : purchasables) {
        link.purchasableObject->onLevelChanged.Subscribe(this, &PurchaseManager::Save);
    }
    for (const PurchaseButtonLink& link : purchasables) link.Link();
    RefreshUpgradeTip();
}

}  // namespace sw::KVT
