/*
 * Moves a capsule by hand, without a solver body. Move cuts the motion into short steps, and after
 * each one Separate pushes the capsule out of the colliders it overlaps, noting whether a push
 * came from ground flat enough to stand on. The object itself is placed once, at the end.
 * SimpleMove adds falling on top, and relies on the grounded state that the previous Move left.
 */
#include "engine/physics/character_controller.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "base/clock.h"
#include "engine/physics/bullet.h"
#include "engine/physics/physics.h"
#include "engine/physics/solid.h"

namespace sw {
namespace {

/// A sweep goes in steps no longer than this share of the radius, so that it cannot pass through a thin wall.
constexpr float stepShare = 0.5f;
// Caps the cost of a long move, beyond which steps grow longer than the share: with a radius of
// 0.5, from 16 units on.
constexpr int maxSteps = 64;
/// Rounds of pushing out per step: enough for a corner of two walls and a floor.
constexpr int separationRounds = 4;
/// What it keeps falling by while it stands, so that it stays in touch with the ground.
constexpr float groundedFallSpeed = -0.5f;

// True for the root itself too, so the character collides neither with its own collider nor with
// those of its children.
bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        if (at == &root) return true;
    }
    return false;
}

}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>();
    type.Field("radius", &CharacterController::radius);
    type.Field("height", &CharacterController::height);
    type.Field("slopeLimit", &CharacterController::slopeLimit);
}

void CharacterController::Shape(Solid& solid, Vec3 scale) const {
    solid.MakeCapsule(radius, height, scale);
}

void CharacterController::Move(Vec3 motion) {
    const Vec3 start = Object().Position();
    const float worldRadius = CurrentSolid().WorldBounds().Size().x / 2;
    const float length = glm::length(motion);
    // A radius of 0.5 and a motion of 1.2 give 5 steps of 0.24. No motion still gives one step, so
    // overlaps and the grounded state are brought up to date.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / (worldRadius * stepShare))), 1, maxSteps);
    Vec3 position = start;
    // Cleared once for the whole move, so touching ground in any step counts.
    touchedGround = false;
    for (int step = 0; step < steps; ++step) {
        position += motion / static_cast<float>(steps);
        Separate(position);
    }
    Object().SetPosition(position);
    isGrounded = touchedGround;
    const float seconds = Clock::DeltaTime();
    // Measured from the way really covered, so walls reduce it. It is zero when no time passes.
    velocity = seconds > 0 ? (position - start) / seconds : Vec3();
}

void CharacterController::SimpleMove(Vec3 horizontalVelocity) {
    const float seconds = Clock::DeltaTime();
    fallSpeed = isGrounded ? groundedFallSpeed : fallSpeed + Physics::gravity.y * seconds;
    Move(Vec3(horizontalVelocity.x, fallSpeed, horizontalVelocity.z) * seconds);
    // Also reset on landing, because a separate Move may leave the ground before the next
    // SimpleMove, which would then add to the landing speed.
    if (isGrounded) fallSpeed = groundedFallSpeed;
}

void CharacterController::Separate(Vec3& position) {
    const float floorCosine = std::cos(glm::radians(slopeLimit));
    Solid capsule;
    Shape(capsule, Object().WorldScale());
    // Stays the same while `position` changes, since the object is neither moved nor turned in
    // here.
    const Vec3 offset = Object().ToWorld(center) - Object().Position();
    for (int round = 0; round < separationRounds; ++round) {
        capsule.Place(position + offset, Object().Rotation());
        bool moved = false;
        for (Collider* other : Physics::Colliders()) {
            if (other->isTrigger || IsWithin(other->Object(), Object())) continue;
            const Solid& solid = other->CurrentSolid();
            if (!capsule.Overlaps(solid)) continue;
            btGjkEpaSolver2::sResults result;
            const bool isDeep = btGjkEpaSolver2::Penetration(
                capsule.Shape().get(), ToBullet(capsule.Position(), capsule.Rotation()), solid.Shape().get(),
                ToBullet(solid.Position(), solid.Rotation()), ToBullet(Axis::up), result);
            if (!isDeep) continue;
            // Leads from the capsule's deepest point to the other's surface, so adding it to the
            // position resolves the overlap.
            const Vec3 push = FromBullet(result.witnesses[1] - result.witnesses[0]);
            if (glm::length(push) <= 1e-6f) continue;
            // The height of the unit push is the cosine of the slope. With a limit of 45 degrees
            // (0.71), a slope of 30 (0.87) is ground and one of 60 (0.5) is not.
            if (Normalized(push).y >= floorCosine) touchedGround = true;
            position += push;
            // Placed again at once, so that the next collider is tested against the pushed
            // capsule.
            capsule.Place(position + offset, Object().Rotation());
            moved = true;
        }
        // A push may lead into a collider already checked, so only a round without any push ends
        // the work early.
        if (!moved) break;
    }
}

}  // namespace sw
