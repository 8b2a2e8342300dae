#pragma once

#include <optional>
#include <span>

#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"

namespace sw {

struct RaycastHit {
    Ref<Collider> collider;
    /// On the collider's surface.
    Vec3 point;
    Vec3 normal;
    /// How far the ray, or the sphere's centre, went.
    float distance = 0;
};

/// Queries see every enabled collider, triggers too, where its object is at this moment. They allocate nothing and
/// visit each collider, which suits scenes of up to a few hundred.
class Physics {
public:
    static constexpr Vec3 gravity{0, -9.81f, 0};

    /// The nearest hit. A collider in which the cast starts is not hit. The direction may have any length but zero.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = infinity,
                                             LayerMask mask = LayerMask::All());
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = infinity,
                                                LayerMask mask = LayerMask::All());

    /// Fills `results` as far as it goes, and returns how many it wrote.
    static int OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> results,
                             LayerMask mask = LayerMask::All());
    /// Whether any collider overlaps the sphere.
    static bool CheckSphere(Vec3 center, float radius, LayerMask mask = LayerMask::All());

    /// The enabled colliders, in the order in which they were enabled. The live list.
    static std::span<Collider* const> Colliders();

    /// For the frame loop: moves the bodies, then reports to the triggers.
    static void Step(float seconds);
    /// For the frame loop: shows the bodies this share of the way through the last step, so that they move evenly at
    /// any frame rate.
    static void Present(float share);
};

}  // namespace sw
