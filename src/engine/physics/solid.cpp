/*
 * Keeps a Bullet shape, its pose and its world bounds, and measures distances and overlaps with
 * them. A `Make` call must come first, then `Place`, which needs the shape; `WorldBounds` and
 * `Overlaps` rely on the bounds it stored. `Reform` decides whether a `Make` call has to build a
 * new shape, so repeating the same form keeps the old one. Nearest points on boxes and round forms
 * are computed directly, while hulls go through Bullet's GJK solver.
 */
#include "engine/physics/solid.h"

#include <cstring>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/bullet.h"

namespace sw {
namespace {

/// The solver needs some thickness, even of an object that is scaled to nothing.
constexpr float thinnest = 1e-3f;
/// The solver rounds a hull off by this much.
constexpr float hullMargin = 0.01f;

std::shared_ptr<btConvexShape> HullOf(std::span<const Vec3> points, Vec3 scale) {
    const auto hull = std::make_shared<btConvexHullShape>();
    if (points.empty()) {
        hull->addPoint({0, 0, 0});
    } else {
        btConvexHullComputer corners;
        // Only picks out which points are corners. The hull then takes the original points by
        // index, scaled, and not the computer's own rounded copies.
        corners.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0, 0);
        for (int i = 0; i < corners.vertices.size(); ++i) {
            // `false` puts off the bounds, which `recalcLocalAabb` works out once for all corners.
            hull->addPoint(ToBullet(points[corners.original_vertex_index[i]] * scale), false);
        }
    }
    hull->setMargin(hullMargin);
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace

bool Solid::Reform(Form newForm, Vec3 newMeasures) {
    // A world scale wavers in its last digits as its object turns.
    constexpr float tolerance = 1e-4f;
    // The tolerance is relative: measures of length 10 may differ by 0.001. The old measures are
    // kept then, so a slow drift still adds up until it forces a new shape.
    const bool isSame = glm::distance(measures, newMeasures) <= tolerance * glm::length(measures);
    if (shape && form == newForm && isSame) return false;
    form = newForm;
    measures = newMeasures;
    areBoundsStale = true;
    return true;
}

void Solid::MakeBox(Vec3 halfSize) {
    if (Reform(Form::Box, glm::max(halfSize, thinnest))) shape = std::make_shared<btBoxShape>(ToBullet(measures));
}

void Solid::MakeRound(float radius, float length) {
    // For round forms, `measures` holds the radius in x and the length of the core line in y,
    // which the nearest-point code reads back.
    if (!Reform(Form::Round, {std::max(radius, thinnest), length, 0})) return;
    if (length > 0) {
        shape = std::make_shared<btCapsuleShape>(measures.x, length);
    } else {
        shape = std::make_shared<btSphereShape>(measures.x);
    }
}

void Solid::MakeCapsule(float radius, float height, Vec3 scale) {
    // Radius 0.5 and height 2 at scale (1, 2, 1) give a world radius of 0.5 and a line of 4 - 1 =
    // 3. At (1, 1, 3) the radius is 1.5 and 2 - 3 is negative, so the line is 0 and a sphere
    // results.
    const Vec3 extent = glm::abs(scale * Vec3(radius, height, radius));
    const float worldRadius = std::max(extent.x, extent.z);
    MakeRound(worldRadius, std::max(extent.y - 2 * worldRadius, 0.0f));
}

void Solid::MakeHull(std::span<const Vec3> points, Vec3 scale) {
    const bool isSame = points.size() == hullPoints.size() &&
                        (points.empty() || std::memcmp(points.data(), hullPoints.data(), points.size_bytes()) == 0);
    if (!isSame) {
        hullPoints.assign(points.begin(), points.end());
        // For hulls `Reform` compares just the scale. Without a shape it always reports a change,
        // so new points lead to a new hull.
        shape.reset();
    }
    if (Reform(Form::Hull, scale)) shape = HullOf(points, scale);
}

void Solid::Place(Vec3 newPosition, Quat newRotation) {
    // The exchange stands first so that the flag is cleared on each call. A new form needs new
    // bounds even if the pose is the same.
    if (!std::exchange(areBoundsStale, false) && position == newPosition && rotation == newRotation) return;
    position = newPosition;
    rotation = newRotation;
    btVector3 min;
    btVector3 max;
    shape->getAabb(ToBullet(position, rotation), min, max);
    bounds = {FromBullet(min), FromBullet(max)};
}

Solid::Nearest Solid::NearestTo(Vec3 point) const {
    // The core of a round solid or a hull is exact; what lies about it is added here.
    const float skin = form == Form::Round ? measures.x : form == Form::Hull ? hullMargin : 0;
    const Vec3 local = glm::inverse(rotation) * (point - position);
    const Vec3 away = local - NearestLocal(local);
    const float length = glm::length(away);
    // Inside, the point itself is returned with zero normal and distance. This also avoids
    // dividing by a zero length.
    if (length <= skin) return {point};
    const Vec3 normal = rotation * (away / length);
    return {point - normal * (length - skin), normal, length - skin};
}

Vec3 Solid::NearestLocal(Vec3 point) const {
    // A point inside the box is left as it is, which `NearestTo` sees as a length of zero.
    if (form == Form::Box) return glm::clamp(point, -measures, measures);
    if (form == Form::Round) return {0, std::clamp(point.y, -measures.y / 2, measures.y / 2), 0};
    // A sphere of radius zero plays the point. When the solver finds no separation, the point lies
    // in the core and is returned itself.
    const btSphereShape dot(0);
    btGjkEpaSolver2::sResults result;
    const bool isApart = btGjkEpaSolver2::Distance(shape.get(), btTransform::getIdentity(), &dot,
                                                   ToBullet(point, Quat()), ToBullet(point), result);
    return isApart ? FromBullet(result.witnesses[0]) : point;
}

bool Solid::Overlaps(const Solid& other) const {
    // Bounds that are apart on any axis settle it without the costlier solver.
    if (glm::any(glm::lessThan(bounds.max, other.bounds.min))) return false;
    if (glm::any(glm::lessThan(other.bounds.max, bounds.min))) return false;
    btGjkEpaSolver2::sResults cores;
    const bool isApart = btGjkEpaSolver2::Distance(shape.get(), ToBullet(position, rotation), other.shape.get(),
                                                   ToBullet(other.position, other.rotation), {1, 0, 0}, cores);
    // Bullet measures between the cores, without margins, and for spheres and capsules the margin
    // is the whole radius. Spheres of 0.5 and 0.7 with centres 1.1 apart overlap, as 1.1 is within
    // 1.2.
    return !isApart || cores.distance <= shape->getMargin() + other.shape->getMargin();
}

}  // namespace sw
