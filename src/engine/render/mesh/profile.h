#pragma once

#include <span>
#include <vector>

#include "base/geometry.h"

namespace sw {

struct ProfilePoint {
    Vec2 position;
    Vec2 normal;
    /// Moving every point by this moves every edge outwards by one.
    Vec2 miter;
};

/// A flat line to turn or extrude. A sharp corner is there twice, with a normal for each side.
using Profile = std::vector<ProfilePoint>;

/// The points may run either way round. Shallow bends are shaded smoothly; the other corners are rounded by
/// `cornerRadius`, as far as their edges allow. An open line has its outside away from the y axis. A closed one ends
/// with its first point again. Throws `FormatError` when there are too few points.
Profile MakeProfile(std::vector<Vec2> points, bool closed, float cornerRadius);

/// Indices of triangles that cover a counter-clockwise outline.
std::vector<int> Triangulate(std::span<const Vec2> outline);

}  // namespace sw
