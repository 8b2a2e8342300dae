#pragma once

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "base/error.h"

namespace sw {

/// Hands out the item with the smallest priority first, and equal ones in the order they came. An item may be
/// queued more than once; operations that name one mean its foremost entry.
template <class Item, class Priority = float>
class SimplePriorityQueue {
public:
    int Count() const { return static_cast<int>(entries.size()); }
    bool Contains(const Item& item) const { return Find(item) != entries.end(); }

    /// A copy, in the order of `Dequeue`, so the queue may change during a walk over it.
    std::vector<Item> Items() const {
        std::vector<Item> items;
        for (const Entry& entry : entries) items.push_back(entry.item);
        return items;
    }

    void Enqueue(Item item, Priority priority) {
        const auto place = std::ranges::upper_bound(entries, priority, {}, &Entry::priority);
        entries.insert(place, Entry{std::move(item), priority});
    }

    /// Throws `InvalidOperationError` when the queue is empty, as `Dequeue` does.
    const Item& First() const {
        RequireItems();
        return entries.front().item;
    }

    Item Dequeue() {
        RequireItems();
        Item item = std::move(entries.front().item);
        entries.pop_front();
        return item;
    }

    /// Of its foremost entry. Throws `InvalidOperationError` when it is not queued.
    Priority GetPriority(const Item& item) const {
        const auto found = Find(item);
        if (found == entries.end()) throw InvalidOperationError("The item is not in the priority queue.");
        return found->priority;
    }

    /// The item goes behind those that already have that priority. Returns whether it was queued.
    bool UpdatePriority(Item item, Priority priority) {
        if (!Remove(item)) return false;
        Enqueue(std::move(item), priority);
        return true;
    }

    bool Remove(const Item& item) {
        const auto found = Find(item);
        if (found == entries.end()) return false;
        entries.erase(found);
        return true;
    }

    void Clear() { entries.clear(); }

private:
    struct Entry {
        Item item;
        Priority priority;
    };

    auto Find(const Item& item) const { return std::ranges::find(entries, item, &Entry::item); }

    void RequireItems() const {
        if (entries.empty()) throw InvalidOperationError("The priority queue is empty.");
    }

    std::deque<Entry> entries;
};

}  // namespace sw
