/*
 * Turns the points into a polyline with running lengths when they are set, so that finding a
 * position later takes one binary search. `path` and `distances` match index for index and must be
 * rebuilt together.
 */
#include "engine/render/spline.h"

#include "engine/render/mesh/surface.h"

namespace sw {

void Spline::Describe(TypeBuilder<Spline>& type) {
    type.Base<Component>();
    type.Property("points", &Spline::Points, &Spline::SetPoints);
}

void Spline::SetPoints(std::vector<Vec3> value) {
    constexpr int piecesBetweenPoints = 10;
    points = std::move(value);
    path = SmoothPath(points, piecesBetweenPoints);
    distances = DistancesAlong(path);
}

Vec3 Spline::PositionAt(float share) const {
    if (path.empty()) return Object().Position();
    const float distance = Clamp01(share) * distances.back();
    // The first vertex beyond `distance`, so the piece that ends there has a length above zero to
    // divide by. At share 1 there is none, and the last vertex is the answer.
    const std::size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
    if (next == path.size()) return Object().ToWorld(path.back());
    return Object().ToWorld(
        Lerp(path[next - 1], path[next], InverseLerp(distances[next - 1], distances[next], distance)));
}

}  // namespace sw
