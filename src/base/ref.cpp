/*
 * Tells handles whether their object still exists by comparing numbers. A Tracked takes a slot and
 * remembers its number; ending the life raises that number, so that copies of its Lifetime stop
 * matching, and offers the slot to a later object.
 */
#include "base/ref.h"

#include <deque>
#include <mutex>
#include <vector>

#include "base/class_name.h"
#include "base/error.h"
#include "base/immortal.h"

namespace sw {
namespace {

using Slot = std::atomic<std::uint64_t>;

// Slots are reused but never freed, so a stale handle can always read its slot.
struct SlotTable {
    std::mutex mutex;
    std::deque<Slot> slots;
    std::vector<Slot*> unused;
};

SlotTable& Table() {
    static Immortal<SlotTable> table;
    return *table;
}

}  // namespace

Lifetime Lifetime::Forever() {
    static Slot slot = 0;
    return {&slot, 0};
}

Tracked::Tracked() {
    SlotTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    // A deque that grows at its end leaves the slots that handles point to in place.
    if (table.unused.empty()) table.unused.push_back(&table.slots.emplace_back(0));
    Slot* slot = table.unused.back();
    table.unused.pop_back();
    life = {slot, slot->load()};
}

Tracked::~Tracked() {
    EndLife();
}

void Tracked::EndLife() {
    // After an early EndLife the destructor stops here; otherwise the slot would be listed twice
    // and two objects would share it.
    if (!life.IsAlive()) return;
    SlotTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    ++*life.slot;
    table.unused.push_back(life.slot);
}

void detail::ThrowAbsent(const std::type_info& type) {
    throw AbsentError("The " + ClassName(type) + " is missing or has been destroyed.");
}

void detail::ThrowUntracked(const std::type_info& type) {
    throw InvalidOperationError(FullClassName(type) + " must derive from Tracked to be referred to or to be an owner.");
}

}  // namespace sw
