#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw {

/// A smooth curve through points in its object's space.
class Spline : public Component {
public:
    static void Describe(TypeBuilder<Spline>& type);

    const std::vector<Vec3>& Points() const { return points; }
    void SetPoints(std::vector<Vec3> value);

    /// In the world, at that share of the length. It agrees with a `TubeRenderer`'s clip.
    Vec3 PositionAt(float share) const;
    /// The curve as short straight pieces, in the object's space.
    const std::vector<Vec3>& Path() const { return path; }

private:
    std::vector<Vec3> points;
    std::vector<Vec3> path;
    std::vector<float> distances;
};

}  // namespace sw
