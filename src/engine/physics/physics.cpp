/*
 * Answers casts and overlap queries from the nearest points of the enabled colliders' solids, and
 * drives the physics step. A cast advances a sphere towards each solid on the wanted layers and
 * keeps the shortest hit; a ray is a sphere of radius zero. `Step` creates or drops the solver as
 * needed, moves the bodies, and updates the triggers last, so that they follow the new poses.
 */
#include "engine/physics/physics.h"

#include "engine/physics/dynamics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/solid.h"

namespace sw {
namespace {

/// A convex solid lies wholly behind the plane at its nearest point, so the sphere can always go on to that plane.
std::optional<RaycastHit> Sweep(const Solid& solid, const Ray& ray, float radius, float maxDistance) {
    constexpr int maxAdvances = 32;
    constexpr float touching = 2e-4f;
    Solid::Nearest nearest = solid.NearestTo(ray.origin);
    // A sphere that already touches or overlaps the solid at its start does not hit it.
    if (nearest.distance <= radius) return std::nullopt;

    float distance = 0;
    for (int advance = 0; advance < maxAdvances; ++advance) {
        const float approach = -glm::dot(ray.direction, nearest.normal);
        // Moving along the plane or away from it can never reach the solid behind it. The negated
        // test also ends the sweep on NaN.
        if (!(approach > 0)) return std::nullopt;
        // The way to the plane is longer the more slanted the ray: a gap of 3 at an approach of
        // 0.5 allows an advance of almost 6.
        const float gap = nearest.distance - radius;
        // Stopping just short keeps the point outside, where the normal is defined.
        distance += (gap > touching ? gap - touching / 2 : gap) / approach;
        if (distance > maxDistance) return std::nullopt;
        const Solid::Nearest next = solid.NearestTo(ray.At(distance));
        // Ends when the last gap was small enough to close fully, or when the centre has landed
        // inside the solid. There `next` has no normal, so the hit uses the one from before.
        if (gap <= touching || next.distance <= 0) {
            const Vec3 point = ray.At(distance) - nearest.normal * radius;
            return RaycastHit{.point = point, .normal = nearest.normal, .distance = distance};
        }
        nearest = next;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    return SphereCast(ray, 0, maxDistance, mask);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    // With a direction of length one, distances along the ray are in world units, comparable to
    // `maxDistance`.
    const Ray unitRay{ray.origin, Normalized(ray.direction)};
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Colliders()) {
        if (!mask.Contains(collider->Object().layer)) continue;
        const auto hit = Sweep(collider->CurrentSolid(), unitRay, std::max(radius, 0.0f), maxDistance);
        // At equal distances the collider that was enabled first stays.
        if (!hit || (nearest && nearest->distance <= hit->distance)) continue;
        nearest = hit;
        nearest->collider = collider;
    }
    return nearest;
}

int Physics::OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> results, LayerMask mask) {
    std::size_t count = 0;
    for (Collider* collider : Colliders()) {
        // Full results end the search, so `CheckSphere`, with room for one, stops at its first
        // find.
        if (count == results.size()) break;
        if (!mask.Contains(collider->Object().layer)) continue;
        if (collider->CurrentSolid().NearestTo(center).distance <= radius) results[count++] = collider;
    }
    return static_cast<int>(count);
}

bool Physics::CheckSphere(Vec3 center, float radius, LayerMask mask) {
    Ref<Collider> first[1];
    return OverlapSphere(center, radius, first, mask) > 0;
}

std::span<Collider* const> Physics::Colliders() {
    return PhysicsWorld::Get().colliders;
}

void Physics::Step(float seconds) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Also true without any bodies. A solver made later starts empty and groups everything in its
    // first step.
    if (std::ranges::all_of(world.bodies, &RigidBody::isKinematic)) {
        world.dynamics.reset();
    } else if (!world.dynamics) {
        world.dynamics = std::make_shared<Dynamics>();
    }
    for (RigidBody* body : world.bodies) {
        // Done here rather than in the solver, which does not exist when all bodies are kinematic.
        if (body->isKinematic) body->velocity = body->angularVelocity = Vec3();
    }
    if (world.dynamics) world.dynamics->Step(world, seconds);
    world.triggers.Update(world.colliders);
}

void Physics::Present(float share) {
    if (const auto& dynamics = PhysicsWorld::Get().dynamics) dynamics->Present(share);
}

}  // namespace sw
