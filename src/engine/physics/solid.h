#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"

class btConvexShape;

namespace sw {

/// A convex volume placed in the world, in world units. Giving it the form that it already has costs little.
class Solid {
public:
    struct Nearest {
        Vec3 point;
        /// Outwards; zero, like the distance, for a point inside.
        Vec3 normal;
        float distance = 0;
    };

    void MakeBox(Vec3 halfSize);
    /// All that is within `radius` of an upright line of that length: a sphere or a capsule.
    void MakeRound(float radius, float length);
    /// A capsule along y of `height` from tip to tip, scaled as an object's: it stays round, with the larger of the
    /// scales across.
    void MakeCapsule(float radius, float height, Vec3 scale);
    void MakeHull(std::span<const Vec3> points, Vec3 scale);
    void Place(Vec3 newPosition, Quat newRotation);

    Nearest NearestTo(Vec3 point) const;
    bool Overlaps(const Solid& other) const;
    Bounds WorldBounds() const { return bounds; }
    Vec3 Position() const { return position; }
    Quat Rotation() const { return rotation; }
    /// A new one after each change of form.
    const std::shared_ptr<btConvexShape>& Shape() const { return shape; }

private:
    enum class Form { Box, Round, Hull };

    /// Returns false when that is the form already.
    bool Reform(Form newForm, Vec3 newMeasures);
    Vec3 NearestLocal(Vec3 point) const;

    Form form = Form::Box;
    Vec3 measures;
    std::vector<Vec3> hullPoints;
    std::shared_ptr<btConvexShape> shape;
    Vec3 position;
    Quat rotation;
    Bounds bounds;
    bool areBoundsStale = true;
};

}  // namespace sw
