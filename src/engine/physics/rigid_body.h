#pragma once

#include "engine/physics/layer_mask.h"
#include "engine/scene/component.h"

namespace sw {

/// Makes the colliders on and below its object one body. Fields may change at any time, and so may the object's
/// pose: the body goes on from there.
class RigidBody : public Component {
public:
    static void Describe(TypeBuilder<RigidBody>& type);

    /// At once, through the centre of mass. For a change of velocity whatever the mass, add to `velocity`.
    void AddImpulse(Vec3 impulse);
    /// In world axes, for the length of the next physics step.
    void AddTorque(Vec3 torque);

    /// Moved by its object instead of moving it. It pushes other bodies, and its own velocities are set to zero.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    /// The share of the speed that is lost in a second, from 0 to 1.
    float drag = 0;
    float angularDrag = 0.05f;
    float friction = 0.6f;
    /// From 0 to 1.
    float bounciness = 0;
    /// It passes through colliders on these.
    LayerMask ignoredLayers;

    Vec3 velocity;
    /// Radians a second about the world's axes.
    Vec3 angularVelocity;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Actor;
    float SafeMass() const;

    Vec3 pendingTorque;
};

/// Holds the body on its own object to another, at the angle that they have when the joint first acts.
/// The two do not collide. A joint whose connected body is destroyed or switched off lets go.
class FixedJoint : public Component {
public:
    static void Describe(TypeBuilder<FixedJoint>& type);

    /// Never set, the body is held to the world.
    Ref<RigidBody> connectedBody;
    /// The point that is held, in this object's space.
    Vec3 anchor;
    /// Where it is held, in the connected object's space (or the world's).
    Vec3 connectedAnchor;
    /// Holds the anchor where it is, instead of at `connectedAnchor`.
    bool autoConfigureConnectedAnchor = true;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace sw
