/*
 * Runs the Bullet world on behalf of the enabled bodies, colliders and joints. A step first
 * regroups the colliders into actors if the scene's hierarchy has changed, lets the actors
 * prepare, and brings the links in line with the joints. Only then does the solver run, after
 * which the actors take over its results and show them. Between steps, `Present` shows a share of
 * the last one, and both do next to nothing while all is at rest.
 */
#include "engine/physics/dynamics.h"

#include "engine/physics/bullet.h"

namespace sw {
namespace {

btDefaultCollisionConstructionInfo SmallPools() {
    // The default takes megabytes. Beyond a pool, the heap is used.
    constexpr int contactPairs = 256;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = contactPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = contactPairs;
    return info;
}

// Counts the ancestors: 0 for a root object, 2 for a grandchild. As a sort key it puts parents
// first.
int DepthOf(const std::shared_ptr<Actor>& actor) {
    int depth = 0;
    for (auto at = actor->owner->Object().Parent(); at; at = at->Parent()) ++depth;
    return depth;
}

}  // namespace

/// A joint in the solver. It keeps its two actors, which the solver's constraint points to, alive.
class Dynamics::Link {
public:
    Link(btDynamicsWorld& itsWorld, FixedJoint& itsJoint, std::shared_ptr<Actor> itsOwn,
         std::shared_ptr<Actor> itsOther)
        : joint(&itsJoint), world(itsWorld), own(std::move(itsOwn)), other(std::move(itsOther)), terms(Terms()) {
        const SceneObject& object = joint->Object();
        const Vec3 anchor = object.ToWorld(joint->anchor);
        Vec3 target = other ? other->owner->Object().ToWorld(joint->connectedAnchor) : joint->connectedAnchor;
        // The anchor's present place becomes the target, so the joint pulls nothing into position
        // when it starts.
        if (joint->autoConfigureConnectedAnchor) target = anchor;
        // Both frames take the joint object's rotation of this moment, each expressed in its own
        // body's space. That is how the present angle between the two becomes the one that is
        // held. `ground` stands at the origin unrotated, so its frame is the world's.
        const btTransform targetFrame = ToBullet(target, object.Rotation());
        constraint.emplace(own->SolverBody(), other ? other->SolverBody() : ground,
                           own->WorldToBody() * ToBullet(anchor, object.Rotation()),
                           other ? other->WorldToBody() * targetFrame : targetFrame);
        // `true` stops the two linked bodies from colliding with each other.
        world.addConstraint(&*constraint, true);
        Wake();
    }
    Link(const Link&) = delete;
    ~Link() {
        // The world holds a bare pointer to the constraint, so it must let go before the member is
        // destroyed. Waking the bodies afterwards lets a sleeper react to the loss of its hold.
        world.removeConstraint(&*constraint);
        Wake();
    }

    // A link is never adjusted in place: any change of its terms makes it stale, and `UpdateLinks`
    // builds a new one. The joint is tested first because `Terms` reads through it.
    bool IsCurrent() const {
        const auto isLive = [](const auto& component) { return component && component->IsActiveAndEnabled(); };
        return isLive(joint) && isLive(own->owner) && (!other || isLive(other->owner)) && terms == Terms();
    }
    /// A sleeper does not notice that the kinematic body it hangs on is moving.
    void PassOnMotion() {
        if (own->IsCarried() || (other && other->IsCarried())) Wake();
    }

    const Ref<FixedJoint> joint;

private:
    using Settings = std::tuple<Lifetime, Vec3, Vec3, bool, int, int>;

    Settings Terms() const {
        return {joint->connectedBody.Life(),         joint->anchor,   joint->connectedAnchor,
                joint->autoConfigureConnectedAnchor, own->Revision(), other ? other->Revision() : 0};
    }
    void Wake() {
        own->SolverBody().activate();
        if (other) other->SolverBody().activate();
    }

    btDynamicsWorld& world;
    std::shared_ptr<Actor> own;
    std::shared_ptr<Actor> other;
    // Declared after the joint and the actors, which `Terms` reads while the constructor
    // initialises the members.
    Settings terms;
    // Has no mass, so it does not move. Declared before the constraint that refers to it, so it is
    // destroyed after it.
    btRigidBody ground{0, nullptr, nullptr};
    std::optional<btFixedConstraint> constraint;
};

Dynamics::Dynamics() : configuration(SmallPools()) {
    world.setForceUpdateAllAabbs(false);
}

// Defined here because destroying the links needs the whole of `Link`. Members go in reverse
// order: links, then actors, then the world that both use.
Dynamics::~Dynamics() = default;

void Dynamics::Step(const PhysicsWorld& enabled, float seconds) {
    // `groupedVersion` starts out empty and so differs from any version, which makes the first
    // step group too.
    if (std::exchange(groupedVersion, SceneObject::HierarchyVersion()) != SceneObject::HierarchyVersion()) {
        Regroup(enabled);
    }
    for (const auto& actor : actors) actor->BeforeStep(seconds);
    UpdateLinks(enabled);
    // The first step at rest still goes on to the loop below, which leaves each object at its
    // final pose. From the second on there is nothing to do.
    const bool wasAtRest = std::exchange(isAtRest, std::ranges::none_of(actors, &Actor::IsAwake));
    if (isAtRest && wasAtRest) return;
    // With 0 substeps Bullet takes a single step of exactly `seconds`, without dividing or
    // interpolating it.
    if (!isAtRest) world.stepSimulation(seconds, 0);
    for (const auto& actor : actors) {
        actor->AfterStep();
        actor->Present(1);
    }
}

void Dynamics::Present(float share) {
    if (isAtRest) return;
    // Two passes, because presenting a parent shifts the objects below it: each actor has done its
    // `AdoptMove` before the first object is moved.
    for (const auto& actor : actors) actor->AdoptMove();
    for (const auto& actor : actors) actor->Present(share);
}

std::shared_ptr<Actor> Dynamics::FindActor(const Component* owner) const {
    const auto found = std::ranges::find_if(actors, [owner](const auto& actor) { return actor->owner == owner; });
    // A null owner finds nothing, so `UpdateLinks` may pass in a body that does not exist.
    return owner && found != actors.end() ? *found : nullptr;
}

void Dynamics::Regroup(const PhysicsWorld& enabled) {
    const auto actorOf = [this](Component& owner) -> Actor& {
        const auto found = FindActor(&owner);
        return found ? *found : *actors.emplace_back(std::make_shared<Actor>(world, owner));
    };
    // The actors themselves are kept, so those that stay enabled go on with what they hold; only
    // their collider lists are built anew.
    for (const auto& actor : actors) actor->colliders.clear();
    for (RigidBody* body : enabled.bodies) actorOf(*body);
    for (Collider* collider : enabled.colliders) {
        const Ref<RigidBody> body = collider->AttachedBody();
        // Colliders under one body share that body's actor. One without a body gets an actor of
        // its own, with the collider as owner.
        actorOf(body ? static_cast<Component&>(*body) : *collider).colliders.push_back(collider);
    }
    std::erase_if(actors, [](const auto& actor) {
        // A body needs no colliders to stay, only to be active; an actor without a body lives by
        // its collider.
        return actor->body ? !actor->body->IsActiveAndEnabled() : actor->colliders.empty();
    });
    std::ranges::stable_sort(actors, {}, DepthOf);
}

void Dynamics::UpdateLinks(const PhysicsWorld& enabled) {
    // Stale links go first, so that a joint whose terms changed gets its new link in the loop
    // below, within the same step.
    std::erase_if(links, [](const auto& link) { return !link->IsCurrent(); });
    for (FixedJoint* joint : enabled.joints) {
        if (std::ranges::any_of(links, [joint](const auto& link) { return link->joint == joint; })) continue;
        const auto own = FindActor(joint->GetComponent<RigidBody>().Get());
        const auto other = FindActor(joint->connectedBody.Get());
        // A null `other` has two meanings. If the connected body was never set, the joint holds to
        // the world; if it was set but has no actor now, no link is made.
        const bool isToWorld = joint->connectedBody.Life() == Lifetime();
        if (own && own != other && (other || isToWorld)) {
            links.push_back(std::make_unique<Link>(world, *joint, own, other));
        }
    }
    for (const auto& link : links) link->PassOnMotion();
}

}  // namespace sw
