/*
 * Keeps one solver body in step with its components. BeforeStep takes in moves made from outside,
 * surveys the colliders, rebuilds the body if the survey differs from the last build, and then
 * drives a dynamic body or lets a kinematic one follow its object. After the solver has run,
 * AfterStep reads velocities and the end pose back, and Present shows a blend of the step's two
 * end poses. The solver's origin is the centre of mass, not the object's position, so poses are
 * converted on the way in and out.
 */
#include "engine/physics/actor.h"

#include "engine/physics/bullet.h"
#include "engine/physics/physics.h"
#include "engine/physics/solid.h"

namespace sw {
namespace {

/// The solver multiplies the values of both sides, so with this a body's own count.
constexpr float neutralSurface = 1;
constexpr float restingSpeed = 0.1f;
constexpr float restingSpin = 0.2f;

struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Without its force argument, activate() leaves static and kinematic objects as they are,
        // so sleeping kinematic bodies stay asleep.
        static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
        return true;
    }
};

}  // namespace

// Offsets are worked out afresh from world poses before each step, so exact comparison would
// rebuild the body for mere rounding. The absolute value is there because q and -q are the same
// rotation.
bool Actor::Part::operator==(const Part& other) const {
    constexpr float tolerance = 1e-3f;
    // The dot product is the cosine of half the angle between the two, so this allows about half a
    // degree.
    constexpr float sameTurn = 1 - 1e-5f;
    return shape == other.shape && glm::distance(offset.position, other.offset.position) < tolerance &&
           std::abs(glm::dot(offset.rotation, other.offset.rotation)) > sameTurn;
}

Actor::Actor(btDynamicsWorld& itsWorld, Component& itsOwner)
    : owner(&itsOwner), body(owner.As<RigidBody>()), world(itsWorld) {
    // Otherwise adding the body to the world would overwrite the gravity that Drive sets for it.
    solverBody.setFlags(solverBody.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    solverBody.setSleepingThresholds(restingSpeed, restingSpin);
    solverBody.setFriction(neutralSurface);
    solverBody.setRestitution(neutralSurface);
}

Actor::~Actor() {
    // Without a compound the body was never added to the world, so there is nothing to remove.
    if (!compound) return;
    WakeNeighbours();
    world.removeRigidBody(&solverBody);
}

Actor::Pose Actor::ObjectPose() const {
    return {owner->Object().Position(), owner->Object().Rotation()};
}

// With the centre of mass at (0, 1, 0), an unturned object at (5, 0, 0) puts the solver's origin
// at (5, 1, 0). AfterStep does the reverse.
btTransform Actor::SolverPose(const Pose& pose) const {
    return ToBullet(pose.position + pose.rotation * centerOfMass, pose.rotation);
}

btTransform Actor::WorldToBody() const {
    return SolverPose(ObjectPose()).inverse();
}

void Actor::BeforeStep(float seconds) {
    // Comes before Rebuild, which lets a body that stays dynamic go on from `to`; a move from
    // outside must be in there by then.
    AdoptMove();
    Survey(surveyed);
    if (!compound || surveyed != build) Rebuild();
    if (body) {
        solverBody.setFriction(body->friction);
        solverBody.setRestitution(body->bounciness);
    }
    build.isDynamic ? Drive() : Follow(seconds);
    // The last step's end is the next one's start. For a dynamic body AfterStep then moves `to`
    // on, unless it sleeps.
    from = to;
}

void Actor::Survey(Build& result) const {
    const Pose pose = ObjectPose();
    // Offsets are relative to the object's position and turn, so moving the object as a whole does
    // not count as a change.
    const Quat unturn = glm::inverse(pose.rotation);
    result.parts.clear();
    result.layers = {};
    for (const Ref<Collider>& collider : colliders) {
        if (collider->isTrigger) continue;
        const Solid& solid = collider->CurrentSolid();
        result.parts.push_back(
            {solid.Shape(), {unturn * (solid.Position() - pose.position), unturn * solid.Rotation()}});
        result.layers = result.layers | LayerMask::Of(collider->Object().layer);
    }
    result.isDynamic = body && !body->isKinematic;
    result.mass = result.isDynamic ? body->SafeMass() : 0;
    result.ignoredLayers = body ? body->ignoredLayers : LayerMask();
}

void Actor::Rebuild() {
    if (compound) {
        // Must come before the removal, since the search uses the body's broadphase entry.
        WakeNeighbours();
        world.removeRigidBody(&solverBody);
    }
    // Read while `build` is still the old one. The object may show a pose between two steps, so a
    // body that stays dynamic continues from the solver's end pose instead.
    const Pose pose = build.isDynamic && surveyed.isDynamic ? to : ObjectPose();
    build = surveyed;
    ++revision;

    compound.emplace(false);
    for (const Part& part : build.parts) {
        compound->addChildShape(ToBullet(part.offset.position, part.offset.rotation), part.shape.get());
    }
    // The mass is taken to fill the box about the parts, whose centre becomes the solver's origin.
    btVector3 min;
    btVector3 max;
    compound->getAabb(btTransform::getIdentity(), min, max);
    centerOfMass = FromBullet((min + max) / 2);
    for (int i = 0; const Part& part : build.parts) {
        compound->updateChildTransform(i++, ToBullet(part.offset.position - centerOfMass, part.offset.rotation));
    }
    btVector3 inertia(build.mass, build.mass, build.mass);
    if (!build.parts.empty()) compound->calculateLocalInertia(build.mass, inertia);

    solverBody.setCollisionShape(&*compound);
    solverBody.setMassProps(build.mass, inertia);
    // Has to follow setMassProps, which marks a body without mass as static; this makes it
    // kinematic.
    solverBody.setCollisionFlags(build.isDynamic ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    // Sweeps a small sphere ahead of a fast body, so that it cannot pass through a floor.
    const float halfThickness = (max - min)[(max - min).minAxis()] / 2;
    // If the box about the parts is 1 by 0.2 by 1, sweeping starts at a motion of 0.1 in a step,
    // with a sphere of radius 0.025. A threshold of 0 turns it off.
    solverBody.setCcdMotionThreshold(build.isDynamic ? halfThickness : 0);
    solverBody.setCcdSweptSphereRadius(halfThickness / 4);
    solverBody.forceActivationState(ACTIVE_TAG);
    Teleport(pose);
    world.addRigidBody(&solverBody, static_cast<int>(build.layers.bits), static_cast<int>(~build.ignoredLayers.bits));
    WakeNeighbours();
}

// Both ends of the step get the same pose, so Present does not glide across the jump. The
// interpolation transform is set as well, because the solver takes a kinematic body's speed from
// its distance to the world transform.
void Actor::Teleport(const Pose& pose) {
    from = to = pose;
    placed = shown = ObjectPose();
    solverBody.setWorldTransform(SolverPose(pose));
    solverBody.setInterpolationWorldTransform(solverBody.getWorldTransform());
    solverBody.updateInertiaTensor();
    solverBody.activate(true);
}

void Actor::AdoptMove() {
    // Compared with what the object read back after it was last placed, not with `to`, from which
    // a blended pose differs without anyone having moved it.
    if (!build.isDynamic || !body || ObjectPose() == shown) return;
    WakeNeighbours();
    Teleport(ObjectPose());
}

void Actor::Drive() {
    // Taken and cleared, so a torque acts for one step only.
    const Vec3 torque = std::exchange(body->pendingTorque, {});
    const Vec3 gravity = body->useGravity ? Physics::gravity : Vec3();
    // Compared before the setters below overwrite the solver's values. Waking the body without a
    // difference would keep it from ever falling asleep.
    const bool isPushed = torque != Vec3() || gravity != FromBullet(solverBody.getGravity()) ||
                          body->velocity != FromBullet(solverBody.getLinearVelocity()) ||
                          body->angularVelocity != FromBullet(solverBody.getAngularVelocity());
    if (isPushed) solverBody.activate();
    solverBody.setGravity(ToBullet(gravity));
    solverBody.setDamping(body->drag, body->angularDrag);
    solverBody.setLinearVelocity(ToBullet(body->velocity));
    solverBody.setAngularVelocity(ToBullet(body->angularVelocity));
    solverBody.applyTorque(ToBullet(torque));
}

void Actor::Follow(float seconds) {
    const Pose pose = ObjectPose();
    const bool hasMoved = std::exchange(to, pose) != pose;
    // An awake kinematic body would keep all that touch it awake.
    solverBody.forceActivationState(hasMoved ? ACTIVE_TAG : ISLAND_SLEEPING);
    if (hasMoved) {
        // Called on both sides of the move: first for what touched the old place, then, with the
        // box updated, for what is at the new one.
        WakeNeighbours();
        solverBody.setWorldTransform(SolverPose(pose));
        world.updateSingleAabb(&solverBody);
        WakeNeighbours();
    } else {
        // The solver measures the speed of awake ones only, and would keep the last.
        solverBody.saveKinematicState(seconds);
    }
}

void Actor::WakeNeighbours() {
    btVector3 min;
    btVector3 max;
    world.getBroadphase()->getAabb(solverBody.getBroadphaseHandle(), min, max);
    Waker waker;
    world.getBroadphase()->aabbTest(min, max, waker);
}

void Actor::AfterStep() {
    if (!build.isDynamic) return;
    // Copied for a sleeping body too, so that Drive finds both sides equal and lets it sleep on.
    body->velocity = FromBullet(solverBody.getLinearVelocity());
    body->angularVelocity = FromBullet(solverBody.getAngularVelocity());
    if (!solverBody.isActive()) return;
    // The rotation goes first, as the next line turns the centre of mass by it.
    to.rotation = FromBullet(solverBody.getWorldTransform().getRotation());
    to.position = FromBullet(solverBody.getWorldTransform().getOrigin()) - to.rotation * centerOfMass;
}

// From x = 2 to x = 4, a share of 0.25 shows 2.5. Equal ends skip the blend, whose rounding could
// make a resting pose differ from `placed`.
void Actor::Present(float share) {
    if (!build.isDynamic || !body || body->isKinematic || !body->IsActiveAndEnabled()) return;
    const Pose pose =
        from == to ? to : Pose{Lerp(from.position, to.position, share), Slerp(from.rotation, to.rotation, share)};
    // A body at rest is put back only when the body above it has carried it off.
    if (pose == placed && ObjectPose() == shown) return;
    body->Object().SetPosition(pose.position);
    body->Object().SetRotation(pose.rotation);
    placed = pose;
    shown = ObjectPose();
}

}  // namespace sw
