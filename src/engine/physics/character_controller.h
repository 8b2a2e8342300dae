#pragma once

#include "engine/physics/collider.h"

namespace sw {

/// An upright capsule that its object moves by sweeping it through the other colliders, sliding along what it meets.
/// No solver moves it; bodies meet it as an immovable obstacle, and triggers see it as any other collider. Colliders
/// on its own object and below it are not in its way.
class CharacterController : public Collider {
public:
    static void Describe(TypeBuilder<CharacterController>& type);

    /// Moves by `motion` at once, as far as the way is free.
    void Move(Vec3 motion);
    /// Moves this frame at `horizontalVelocity` (its y is ignored), falling under gravity while nothing holds it up.
    void SimpleMove(Vec3 horizontalVelocity);

    /// Of the last move, in world units a second.
    Vec3 Velocity() const { return velocity; }
    /// Whether the last move ended on something that holds it up.
    bool IsGrounded() const { return isGrounded; }

    float radius = 0.5f;
    /// From tip to tip.
    float height = 2;
    /// Surfaces steeper than this, in degrees, are walls.
    float slopeLimit = 45;

private:
    void Shape(Solid& solid, Vec3 scale) const override;
    /// Pushes `position` out of whatever the capsule overlaps there.
    void Separate(Vec3& position);

    Vec3 velocity;
    float fallSpeed = 0;
    bool isGrounded = false;
    bool touchedGround = false;
};

}  // namespace sw
