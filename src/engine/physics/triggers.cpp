/*
 * Finds the pairs of colliders that overlap with at least one trigger among them, and tells
 * listeners on both sides what began and what ended. `Update` keeps the last result in `previous`,
 * fills `overlaps` anew through `FindOverlaps`, sorts it by `Key` and compares the two lists, so
 * that an overlap that lasts stays silent. `Tell` carries each change to the components beside the
 * collider and to those of the body it is attached to.
 */
#include "engine/physics/triggers.h"

#include <algorithm>

#include "base/error.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/solid.h"

namespace sw {
namespace {

using Message = void (IColliderListener::*)(Ref<Collider>);

// Returns the object itself by reference, since callers compare addresses to see whether two
// colliders share an owner.
const SceneObject& OwnerOf(const Collider& collider) {
    const Ref<RigidBody> body = collider.AttachedBody();
    return body ? body->Object() : collider.Object();
}

void Tell(const Ref<Collider>& collider, Message message, const Ref<Collider>& other) {
    if (!collider || !other) return;
    // A copy, so that the owner's components can be appended and the loop walks a list of its own
    // while listeners run.
    std::vector<Ref<Component>> components = collider->Object().Components();
    if (const SceneObject& owner = OwnerOf(*collider); &owner != &collider->Object()) {
        components.insert(components.end(), owner.Components().begin(), owner.Components().end());
    }
    for (const Ref<Component>& component : components) {
        const auto listener = component.As<IColliderListener>();
        // `other` is checked again for each listener, because an earlier one may have emptied the
        // reference.
        if (!listener || !other || !component->Object().IsActiveInHierarchy()) continue;
        Guarded([&] { (*listener.*message)(other); }, component->GetType().Name());
    }
}

}  // namespace

bool Triggers::Overlap::operator==(const Overlap& overlap) const {
    return Key() == overlap.Key();
}

// With the lesser lifetime first, a pair whose trigger and other trade places between steps is
// still the same overlap and raises no message.
std::pair<Lifetime, Lifetime> Triggers::Overlap::Key() const {
    const Lifetime a = trigger.Life();
    const Lifetime b = other.Life();
    return a < b ? std::pair(a, b) : std::pair(b, a);
}

void Triggers::Update(std::span<Collider* const> colliders) {
    std::swap(overlaps, previous);
    overlaps.clear();
    // Without a trigger the list stays empty, and whatever `previous` holds is reported as ended.
    if (std::ranges::any_of(colliders, &Collider::isTrigger)) FindOverlaps(colliders);
    // Both lists in one order, so that telling them apart is a walk through each and not a search.
    std::ranges::sort(overlaps, {}, &Overlap::Key);
    if (overlaps == previous) return;

    // What the first list has and the second lacks, in the first's order.
    const auto report = [](const std::vector<Overlap>& these, const std::vector<Overlap>& except, Message message) {
        // With keys A < B < C, `previous` {A, B} and `overlaps` {B, C}, the first pass reports the
        // exit of A and the second the enter of C.
        auto other = except.begin();
        for (const Overlap& overlap : these) {
            while (other != except.end() && other->Key() < overlap.Key()) ++other;
            if (other != except.end() && other->Key() == overlap.Key()) continue;
            Tell(overlap.trigger, message, overlap.other);
            Tell(overlap.other, message, overlap.trigger);
        }
    };
    report(previous, overlaps, &IColliderListener::OnColliderExit);
    report(overlaps, previous, &IColliderListener::OnColliderEnter);
}

void Triggers::FindOverlaps(std::span<Collider* const> colliders) {
    solids.clear();
    order.clear();
    for (const Collider* collider : colliders) solids.push_back(&collider->CurrentSolid());
    for (std::size_t i = 0; i < colliders.size(); ++i) order.push_back(i);
    // Sweep along x: only volumes whose bounds meet there can overlap, so a scene of many apart stays cheap.
    const auto minX = [&](std::size_t i) { return solids[i]->WorldBounds().min.x; };
    std::ranges::sort(order, {}, minX);
    for (std::size_t a = 0; a < order.size(); ++a) {
        const std::size_t i = order[a];
        const Bounds& first = solids[i]->WorldBounds();
        for (std::size_t b = a + 1; b < order.size(); ++b) {
            const std::size_t k = order[b];
            const Bounds& second = solids[k]->WorldBounds();
            // Those after it in `order` start at least as far right, so none of them can reach
            // `first` either. Bounds that just touch go on to the exact test.
            if (second.min.x > first.max.x) break;
            if (!colliders[i]->isTrigger && !colliders[k]->isTrigger) continue;
            if (second.min.y > first.max.y || first.min.y > second.max.y || second.min.z > first.max.z ||
                first.min.z > second.max.z) {
                continue;
            }
            // Colliders of one owner are never paired, and the exact test of the solids comes
            // last.
            if (&OwnerOf(*colliders[i]) == &OwnerOf(*colliders[k]) || !solids[i]->Overlaps(*solids[k])) continue;
            // The trigger comes first; of two triggers, the one enabled first.
            const bool iFirst = colliders[i]->isTrigger && (!colliders[k]->isTrigger || i < k);
            overlaps.push_back(iFirst ? Overlap{colliders[i], colliders[k]} : Overlap{colliders[k], colliders[i]});
        }
    }
}

}  // namespace sw
