#pragma once

#include "base/event.h"
#include "base/type_builder.h"

namespace sw::KVT {

/// Making an item copy with rolled stats and rarity.
class Crafting {
public:
    /// Of one crafting. Only `luck` enters a roll; the levels are carried for callers.
    struct Context {
        static void Describe(TypeBuilder<Context>& type);

        bool useTargetLevel = false;
        int targetLevel = 1;
        int levelRangeBelow = 5;
        int levelRangeAbove = 5;
        /// Multiplies every rolled value, so 0 drops them all.
        float luck = 0;
    };

    /// For game code; nothing here raises it.
    static inline Event<> onItemCrafted;
};

}  // namespace sw::KVT
