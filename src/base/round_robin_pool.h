#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sw {

/// Hands out its items in turn, so one that was just released rests as long as possible. Grows by one when all are
/// in use, and never shrinks. `Item` is a handle, such as a `shared_ptr` or a `Ref`.
template <class Item>
class RoundRobinPool {
public:
    RoundRobinPool(std::function<Item()> itemFactory, int initialCount) : factory(std::move(itemFactory)) {
        for (int i = 0; i < initialCount; ++i) slots.push_back({factory(), false});
    }

    int Count() const { return static_cast<int>(slots.size()); }
    int CountUsedItems() const { return static_cast<int>(std::ranges::count(slots, true, &Slot::used)); }

    Item GetItem() {
        for (std::size_t tries = 0; tries < slots.size(); ++tries) {
            position = (position + 1) % slots.size();
            if (!std::exchange(slots[position].used, true)) return slots[position].item;
        }
        slots.push_back({factory(), true});
        return slots.back().item;
    }

    /// False for an item that is not in use or not from this pool.
    bool ReleaseItem(const Item& item) {
        for (Slot& slot : slots) {
            if (slot.used && slot.item == item) {
                slot.used = false;
                return true;
            }
        }
        return false;
    }

private:
    struct Slot {
        Item item;
        bool used;
    };

    std::function<Item()> factory;
    std::vector<Slot> slots;
    std::size_t position = 0;
};

}  // namespace sw
