/*
 * Keeps a character's equipped items in a list of named slots and their summed stats in `stats`.
 * Changes go through EquipItem and DequipItem, which call PutOn and TakeOff for the item's own
 * hooks and the events, and then rebuild the sum with UpdateStats. Loading fills the list without
 * putting items on; OnStarted does that later. Event handlers may change the list while a change
 * is under way, so the code works on copies or searches again after raising events.
 */
#include "game_framework/model/stats/character_equipment.h"

#include "base/json_record.h"
#include "engine/log/engine_log.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::KVT {
namespace {

constexpr std::string_view weaponSlot = "weapon";

struct SavedSlot {
    static void Describe(TypeBuilder<SavedSlot>& type) {
        type.Field("slot", &SavedSlot::slot);
        type.Field("item", &SavedSlot::item);
    }

    std::string slot;
    // Kept as raw JSON, so that RestoreInstance can look up the id and let the item read its own
    // fields.
    Json item;
};

struct SavedEquipment {
    static void Describe(TypeBuilder<SavedEquipment>& type) { type.Field("list", &SavedEquipment::list); }

    // Optional, to tell a record without a list from one with an empty list.
    std::optional<std::vector<SavedSlot>> list;
};

}  // namespace

void CharacterEquipment::EquipmentSlot::Describe(TypeBuilder<EquipmentSlot>& type) {
    type.Field("slot", &EquipmentSlot::slot);
    type.Field("item", &EquipmentSlot::item);
}

void CharacterEquipment::Describe(TypeBuilder<CharacterEquipment>& type) {
    type.Base<EntityModule>();
    type.Field("defaultEquipment", &CharacterEquipment::defaultEquipment);
}

void CharacterEquipment::Initialize(Entity& entity) {
    CharacterEntityModule::Initialize(entity);
    owner->DoWhenCharacterAnimationIsSet(WhileAlive(this, [this] {
        for (const EquipmentSlot& entry : std::vector(defaultEquipment)) {
            // An occupied slot wins over its default. Only the asset's `type` is passed on, so
            // what gets equipped is a new instance and not the asset itself.
            if (entry.item && !HasItemInSlot(entry.slot)) EquipItem(entry.slot, entry.item->type);
        }
    }));
}

Json CharacterEquipment::SerializeJSON() const {
    std::vector<SavedSlot> list;
    // Items are used without a null check here and below: EquipItem rejects null and
    // DeserializeJSON adds only items that passed the cast, and code that writes to `slots`
    // directly has to keep to that.
    for (const EquipmentSlot& entry : slots) list.push_back({entry.slot, entry.item->SerializeJSON()});
    return ToJson(SavedEquipment{std::move(list)});
}

void CharacterEquipment::DeserializeJSON(const Json& data) {
    // The defaults may be on already, with their models shown.
    for (const EquipmentSlot& entry : std::exchange(slots, {})) entry.item->OnDequip();
    const auto saved = FromJson<SavedEquipment>(data);
    if (!saved.list) return;
    bool complete = true;
    for (const SavedSlot& entry : *saved.list) {
        const auto restored = ItemDatabase::RestoreInstance(entry.item, Format("in slot \"{0}\"", entry.slot));
        complete = complete && restored.complete;
        // Null both when nothing was restored and when the item is of another kind; only the
        // second case is reported here, as RestoreInstance has already warned about the first.
        auto item = std::dynamic_pointer_cast<EquipableItem>(restored.item);
        if (restored.item && !item) {
            EngineLog::Warning(Format("The saved item \"{0}\" in slot \"{1}\" cannot be equipped, and is left out.",
                                      restored.item->type, entry.slot));
        }
        // Added without PutOn, so no owner is set and no equip event is raised while loading.
        if (item) slots.push_back({entry.slot, std::move(item)});
    }
    UpdateStats();
    // Thrown last, after the list and the stats are in place, so the caller learns of the loss
    // while the items that could be read stay equipped.
    if (!complete) throw FormatError("Some equipped items are only partly restored.");
}

void CharacterEquipment::EquipItem(std::string_view slot, std::shared_ptr<EquipableItem> item) {
    if (!item) throw ArgumentError("There is no item to equip.");
    const auto found = std::ranges::find(slots, slot, &EquipmentSlot::slot);
    if (found == slots.end()) {
        slots.push_back({std::string(slot), item});
    } else {
        TakeOff(found->item);
        // Handlers may have changed the list.
        const auto at = std::ranges::find(slots, slot, &EquipmentSlot::slot);
        if (at == slots.end()) {
            slots.push_back({std::string(slot), item});
        } else {
            at->item = item;
        }
    }
    // The item is already in its slot at this point, so handlers of the event can find it there.
    // `stats` follows only after them.
    PutOn(item);
    UpdateStats();
}

void CharacterEquipment::EquipItem(std::string_view slot, std::string_view id) {
    auto item = std::dynamic_pointer_cast<EquipableItem>(ItemDatabase::CreateInstance(id));
    if (!item) throw ArgumentError(Format("The item \"{0}\" cannot be equipped.", id));
    EquipItem(slot, std::move(item));
}

std::shared_ptr<EquipableItem> CharacterEquipment::DequipItem(std::string_view slot) {
    // This shared pointer keeps the item alive past its removal from the list, for the caller.
    const std::shared_ptr<EquipableItem> item = GetItemInSlot(slot);
    if (!HasItemInSlot(slot)) {
        EngineLog::Info(Format("There was no item in slot '{0}' to dequip", slot));
        return nullptr;
    }
    TakeOff(item);
    // Compares the item as well as the slot, so a replacement that a handler equipped during
    // TakeOff stays.
    std::erase_if(slots, [&](const EquipmentSlot& entry) { return entry.slot == slot && entry.item == item; });
    UpdateStats();
    return item;
}

std::shared_ptr<EquipableItem> CharacterEquipment::GetItemInSlot(std::string_view slot) const {
    const auto found = std::ranges::find(slots, slot, &EquipmentSlot::slot);
    return found == slots.end() ? nullptr : found->item;
}

bool CharacterEquipment::HasItemInSlot(std::string_view slot) const {
    return std::ranges::find(slots, slot, &EquipmentSlot::slot) != slots.end();
}

std::shared_ptr<Weapon> CharacterEquipment::CurrentWeapon() const {
    // The cast gives null both for an empty slot and for an item that is not a weapon.
    return std::dynamic_pointer_cast<Weapon>(GetItemInSlot(weaponSlot));
}

std::vector<std::shared_ptr<EquipableItem>> CharacterEquipment::ItemList() const {
    std::vector<std::shared_ptr<EquipableItem>> items;
    for (const EquipmentSlot& entry : slots) items.push_back(entry.item);
    return items;
}

void CharacterEquipment::OnStarted() {
    // Runs over a copy, because the hooks and handlers called by PutOn may equip or remove items.
    for (const EquipmentSlot& entry : std::vector(slots)) PutOn(entry.item);
}

void CharacterEquipment::UpdateStats() {
    // Rebuilt from nothing instead of adjusted by differences, so a removed item cannot leave a
    // remainder. Listeners are told once, after the last item.
    stats.Clear(false);
    for (const EquipmentSlot& entry : slots) stats.Combine(entry.item->stats, false);
    stats.RaiseCollectionChanged();
}

void CharacterEquipment::PutOn(const std::shared_ptr<EquipableItem>& item) {
    // The owner comes first, so that OnEquip can already use it.
    item->SetOwner(owner);
    item->OnEquip();
    RaiseItemEquipped(item);
}

void CharacterEquipment::TakeOff(const std::shared_ptr<EquipableItem>& item) {
    item->OnDequip();
    RaiseItemDequipped(item);
}

}  // namespace sw::KVT
