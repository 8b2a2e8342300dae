#include "engine/physics/triggers.h"

#include "base/error.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/solid.h"

namespace sw {
namespace {

using Message = void (IColliderListener::*)(Ref<Collider>);

const SceneObject& OwnerOf(const Collider& collider) {
    const Ref<RigidBody> body = collider.AttachedBody();
    return body ? body->Object() : collider.Object();
}

void Tell(const Ref<Collider>& collider, Message message, const Ref<Collider>& other) {
    if (!collider || !other) return;
    std::vector<Ref<Component>> components = collider->Object().Components();
    if (const SceneObject& owner = OwnerOf(*collider); &owner != &collider->Object()) {
        components.insert(components.end(), owner.Components().begin(), owner.Components().end());
    }
    for (const Ref<Component>& component : components) {
        const auto listener = component.As<IColliderListener>();
        if (!listener || !other || !component->Object().IsActiveInHierarchy()) continue;
        Guarded([&] { (*listener.*message)(other); }, component->GetType().Name());
    }
}

}  // namespace

bool Triggers::Overlap::operator==(const Overlap& overlap) const {
    const Lifetime a = overlap.trigger.Life();
    const Lifetime b = overlap.other.Life();
    return (trigger.Life() == a && other.Life() == b) || (trigger.Life() == b && other.Life() == a);
}

void Triggers::Update(std::span<Collider* const> colliders) {
    std::swap(overlaps, previous);
    overlaps.clear();
    if (std::ranges::any_of(colliders, &Collider::isTrigger)) FindOverlaps(colliders);
    if (overlaps == previous) return;

    const auto report = [](const std::vector<Overlap>& these, const std::vector<Overlap>& except, Message message) {
        for (const Overlap& overlap : these) {
            if (std::ranges::find(except, overlap) != except.end()) continue;
            Tell(overlap.trigger, message, overlap.other);
            Tell(overlap.other, message, overlap.trigger);
        }
    };
    report(previous, overlaps, &IColliderListener::OnColliderExit);
    report(overlaps, previous, &IColliderListener::OnColliderEnter);
}

void Triggers::FindOverlaps(std::span<Collider* const> colliders) {
    solids.clear();
    for (const Collider* collider : colliders) solids.push_back(&collider->CurrentSolid());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (!colliders[i]->isTrigger) continue;
        for (std::size_t k = 0; k < colliders.size(); ++k) {
            const bool isCounted = colliders[k]->isTrigger && k <= i;
            if (isCounted || !solids[i]->Overlaps(*solids[k])) continue;
            if (&OwnerOf(*colliders[i]) != &OwnerOf(*colliders[k])) overlaps.push_back({colliders[i], colliders[k]});
        }
    }
}

}  // namespace sw
