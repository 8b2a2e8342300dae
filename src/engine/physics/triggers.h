#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"

namespace sw {

/// Remembers what is inside each trigger, and reports the changes.
class Triggers {
public:
    void Update(std::span<Collider* const> colliders);

private:
    struct Overlap {
        Ref<Collider> trigger;
        Ref<Collider> other;

        bool operator==(const Overlap& overlap) const;
        /// The same for either order of the two.
        std::pair<Lifetime, Lifetime> Key() const;
    };

    void FindOverlaps(std::span<Collider* const> colliders);

    std::vector<Overlap> overlaps;
    // Members so that a step allocates nothing.
    std::vector<Overlap> previous;
    std::vector<const Solid*> solids;
    std::vector<std::size_t> order;
};

}  // namespace sw
