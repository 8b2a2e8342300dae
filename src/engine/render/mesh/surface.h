#pragma once

#include <span>
#include <vector>

#include "base/function_ref.h"
#include "engine/render/mesh/profile.h"
#include "engine/render/view.h"

namespace sw {

/// Triangles under construction. Each faces the way its normals do, so generators need not mind the winding.
class Surface {
public:
    /// Of `columns` by `rows` cells; `vertexAt` gets each corner.
    void AddGrid(int columns, int rows, FunctionRef<MeshVertex(int column, int row)> vertexAt);
    /// Turns a profile of (radius, y) about the y axis.
    void AddLathe(const Profile& profile, int segments);
    /// Gives a closed profile of (x, y) a depth along z, with rounded edges.
    void AddExtrusion(const Profile& outline, float depth, float bevel);
    /// With closed ends. `uv.x` runs from 0 to 1 along the path's length. With a `tolerance` above 0, the rings of
    /// points that the surface passes within that distance of without them are left out, and those that it passes
    /// within twice it where its bend is at least 24 times as wide as it passes off them.
    void AddTube(std::span<const Vec3> path, float radius, int sides, float tolerance = 0);
    void Transform(const Mat4& matrix);
    /// Gives every triangle a normal of its own.
    void Facet();

    void AppendTo(Geometry& geometry, int subMesh, Color color) const;

private:
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddCap(const Profile& outline, float inset, float z);
    Vec3 FaceNormal(std::uint32_t a, std::uint32_t b, std::uint32_t c) const;

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// A smooth curve through `points`, as `steps` straight pieces from each to the next.
std::vector<Vec3> SmoothPath(std::span<const Vec3> points, int steps);
/// The distance along `path` to each of its points.
std::vector<float> DistancesAlong(std::span<const Vec3> path);

}  // namespace sw
