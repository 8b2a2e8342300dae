/*
 * Enters bodies and joints in the `PhysicsWorld` lists while they are enabled, which is where
 * `Dynamics` finds them. Impulses change the velocity at once, whereas torques are summed in
 * `pendingTorque` until a step uses them.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"

namespace sw {

void RigidBody::Describe(TypeBuilder<RigidBody>& type) {
    type.Base<Component>();
    type.Field("isKinematic", &RigidBody::isKinematic);
    type.Field("useGravity", &RigidBody::useGravity);
    type.Field("mass", &RigidBody::mass);
    type.Field("drag", &RigidBody::drag);
    type.Field("angularDrag", &RigidBody::angularDrag);
    type.Field("friction", &RigidBody::friction);
    type.Field("bounciness", &RigidBody::bounciness);
    type.Field("ignoredLayers", &RigidBody::ignoredLayers);
}

void RigidBody::AddImpulse(Vec3 impulse) {
    // An impulse of 4 on a mass of 2 adds a speed of 2. Kinematic bodies ignore it, as their
    // object moves them.
    if (!isKinematic) velocity += impulse / SafeMass();
}

void RigidBody::AddTorque(Vec3 torque) {
    if (!isKinematic) pendingTorque += torque;
}

float RigidBody::SafeMass() const {
    constexpr float lightest = 1e-4f;
    // Keeps the division by mass finite: zero and negative masses count as 0.0001. As `lightest`
    // comes first, a NaN mass yields it too.
    return std::max(lightest, mass);
}

void RigidBody::OnEnabled() {
    PhysicsWorld::Get().bodies.push_back(this);
}

void RigidBody::OnDisabled() {
    std::erase(PhysicsWorld::Get().bodies, this);
}

void FixedJoint::Describe(TypeBuilder<FixedJoint>& type) {
    type.Base<Component>();
    type.Field("connectedBody", &FixedJoint::connectedBody);
    type.Field("anchor", &FixedJoint::anchor);
    type.Field("connectedAnchor", &FixedJoint::connectedAnchor);
    type.Field("autoConfigureConnectedAnchor", &FixedJoint::autoConfigureConnectedAnchor);
}

void FixedJoint::OnEnabled() {
    PhysicsWorld::Get().joints.push_back(this);
}

void FixedJoint::OnDisabled() {
    std::erase(PhysicsWorld::Get().joints, this);
}

}  // namespace sw
