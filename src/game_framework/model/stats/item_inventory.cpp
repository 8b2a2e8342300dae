/*
 * Keeps an entity's item copies in a flat list of slot number and item, and turns that list into a
 * save record and back. An empty slot has no entry, so whether a slot is free is found by
 * searching the list. Adding and removing change the list first, then raise events, then save the
 * owner, so listeners already see the new contents. Reading a record only fills the list.
 */
#include "game_framework/model/stats/item_inventory.h"

#include "base/json_record.h"
#include "engine/log/engine_log.h"

namespace sw::KVT {
namespace {

struct SavedSlot {
    static void Describe(TypeBuilder<SavedSlot>& type) {
        type.Field("slot", &SavedSlot::slot);
        type.Field("item", &SavedSlot::item);
    }

    int slot = 0;
    Json item;
};

struct SavedInventory {
    static void Describe(TypeBuilder<SavedInventory>& type) { type.Field("list", &SavedInventory::list); }

    // Optional, so a record without a list is accepted; it leaves the inventory empty, as an empty
    // list does.
    std::optional<std::vector<SavedSlot>> list;
};

}  // namespace

void EntityItemInventory::Describe(TypeBuilder<EntityItemInventory>& type) {
    type.Base<EntityModule>();
    type.Field("maxSlots", &EntityItemInventory::maxSlots);
}

Json EntityItemInventory::SerializeJSON() const {
    std::vector<SavedSlot> list;
    for (const Slot& entry : slots) list.push_back({entry.slot, entry.item->SerializeJSON()});
    return ToJson(SavedInventory{std::move(list)});
}

void EntityItemInventory::DeserializeJSON(const Json& data) {
    slots.clear();
    const auto saved = FromJson<SavedInventory>(data);
    if (!saved.list) return;
    bool complete = true;
    for (const SavedSlot& entry : *saved.list) {
        const auto restored = ItemDatabase::RestoreInstance(entry.item, Format("in slot {0}", entry.slot));
        complete = complete && restored.complete;
        if (restored.item) slots.emplace_back(entry.slot, restored.item);
    }
    // Thrown only after the loop, so one damaged record does not cost the items behind it: by now
    // the list holds every item that was restored, partly read ones included.
    if (!complete) throw FormatError("Some items are only partly restored.");
}

bool EntityItemInventory::AddItem(std::shared_ptr<Item> item, int slot) {
    if (!item) throw ArgumentError("There is no item to add.");
    // Any negative number asks for a free slot. With `maxSlots` 3 and slots 0 and 2 taken it
    // becomes 1; with all three taken it is -1, which the next check refuses.
    if (slot < 0) slot = FindFirstFreeSlotID();
    if (slot < 0 || HasItem(slot)) return false;
    slots.emplace_back(slot, item);
    onItemAdded.Raise(item);
    onContentsChanged.Raise();
    SaveOwner();
    return true;
}

bool EntityItemInventory::RemoveItem(const std::shared_ptr<Item>& item) {
    const int slot = GetItemSlot(item);
    if (slot < 0) return false;
    std::erase_if(slots, [slot](const Slot& entry) { return entry.slot == slot; });
    onItemRemoved.Raise(item);
    onContentsChanged.Raise();
    SaveOwner();
    return true;
}

std::shared_ptr<Item> EntityItemInventory::RemoveItem(int slot) {
    // This copy of the pointer keeps the item alive for the event and the caller once its entry is
    // erased.
    const std::shared_ptr<Item> item = slot < 0 ? nullptr : GetItem(slot);
    if (!item) return nullptr;
    std::erase_if(slots, [slot](const Slot& entry) { return entry.slot == slot; });
    onItemRemoved.Raise(item);
    SaveOwner();
    return item;
}

int EntityItemInventory::GetItemSlot(const std::shared_ptr<Item>& item) const {
    const auto found = std::ranges::find(slots, item, &Slot::item);
    // A null item counts as not held, whatever the search found.
    return item && found != slots.end() ? found->slot : -1;
}

std::shared_ptr<Item> EntityItemInventory::GetItem(const std::shared_ptr<Item>& item) const {
    return GetItemSlot(item) >= 0 ? item : nullptr;
}

std::shared_ptr<Item> EntityItemInventory::GetItem(int slot) const {
    const auto found = std::ranges::find(slots, slot, &Slot::slot);
    return found == slots.end() ? nullptr : found->item;
}

int EntityItemInventory::FindFirstFreeSlotID() const {
    for (int slot = 0; slot < maxSlots; ++slot) {
        if (!HasItem(slot)) return slot;
    }
    return -1;
}

void EntityItemInventory::SaveOwner() {
    if (const Ref<Entity> entity = GetOwner()) entity->Save();
}

}  // namespace sw::KVT
