#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game_framework/model/entities/entity.h"
#include "game_framework/model/stats/item.h"

namespace sw::KVT {

/// Item copies in numbered slots, which pickups fill. Items are told apart by identity, not by id. It saves its
/// owner after every change.
class EntityItemInventory : public EntityModule {
public:
    struct Slot {
        Slot() = default;
        Slot(int number, std::shared_ptr<Item> held) : item(std::move(held)), slot(number) {}

        std::shared_ptr<Item> item;
        int slot = 0;
    };

    static void Describe(TypeBuilder<EntityItemInventory>& type);

    std::string SaveKey() const override { return "itemInventory"; }
    Json SerializeJSON() const override;
    /// Items that are no longer registered are skipped with a warning. Raises nothing and does not save.
    void DeserializeJSON(const Json& data) override;

    /// Into the first free slot below `maxSlots`, or into `slot`, which is not held to that limit. False, changing
    /// nothing, when that is taken.
    virtual bool AddItem(std::shared_ptr<Item> item, int slot = -1);
    virtual bool RemoveItem(const std::shared_ptr<Item>& item);
    /// Raises `onItemRemoved` but not `onContentsChanged`. Null for a slot that holds nothing.
    virtual std::shared_ptr<Item> RemoveItem(int slot);
    /// -1 when it is not held.
    virtual int GetItemSlot(const std::shared_ptr<Item>& item) const;
    virtual std::shared_ptr<Item> GetItem(const std::shared_ptr<Item>& item) const;
    virtual std::shared_ptr<Item> GetItem(int slot) const;
    virtual bool HasItem(const std::shared_ptr<Item>& item) const { return GetItem(item) != nullptr; }
    virtual bool HasItem(int slot) const { return GetItem(slot) != nullptr; }

    int maxSlots = 32;
    Event<> onContentsChanged;
    Event<std::shared_ptr<Item>> onItemAdded;
    Event<std::shared_ptr<Item>> onItemRemoved;
    std::vector<Slot> slots;

protected:
    /// -1 when every slot below `maxSlots` is taken.
    virtual int FindFirstFreeSlotID() const;

private:
    void SaveOwner();
};

}  // namespace sw::KVT
