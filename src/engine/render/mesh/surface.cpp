/*
 * Collects vertices and triangle indices for grids, lathes, extrusions and tubes, then reshapes
 * them and adds them to a Geometry. The generators describe a grid through a callback, and AddGrid
 * stores its corners and joins them by AddTriangle, which derives the winding from the vertex
 * normals. Normals must therefore point outwards when a vertex is added. Transform and Facet
 * rework all that has been collected so far, and AppendTo copies it out without changing it, so
 * one surface can be appended again after another Transform.
 */
#include "engine/render/mesh/surface.h"

namespace sw {
namespace {

constexpr int bevelSteps = 2;

Vec2 OnCircle(int step, int steps) {
    // The remainder makes the last step land exactly on the first, so rounding cannot open a seam.
    const float angle = 2 * pi * (step % steps) / steps;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

// Not normalized: its length is twice the triangle's area, and 0 for a collapsed one.
Vec3 Surface::FaceNormal(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
    return glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
}

// Swaps two corners when the face looks against its vertex normals. A result of 0 adds nothing,
// which drops the collapsed triangles at a lathe's axis or a tube's tips.
void Surface::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const float facing = glm::dot(FaceNormal(a, b, c), vertices[a].normal + vertices[b].normal + vertices[c].normal);
    if (facing > 0) indices.insert(indices.end(), {a, b, c});
    if (facing < 0) indices.insert(indices.end(), {a, c, b});
}

// Both ends are included, so there are (columns + 1) * (rows + 1) vertices, stored row by row
// before any triangle reads them. With 3 columns, the cell at column 2 of row 1 has low = 6 and
// high = 10.
void Surface::AddGrid(int columns, int rows, FunctionRef<MeshVertex(int, int)> vertexAt) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) vertices.push_back(vertexAt(column, row));
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t low = first + row * (columns + 1) + column;
            const std::uint32_t high = low + columns + 1;
            AddTriangle(low, high, high + 1);
            AddTriangle(low, high + 1, low + 1);
        }
    }
}

// Column `segments` repeats the positions of column 0 but has uv.x at 1, so a texture can close
// around the shape. The profile needs at least two points.
void Surface::AddLathe(const Profile& profile, int segments) {
    const int rows = static_cast<int>(profile.size()) - 1;
    AddGrid(segments, rows, [&](int column, int row) {
        const Vec2 around = OnCircle(column, segments);
        const auto turned = [&](Vec2 flat) { return Vec3(flat.x * around.x, flat.y, flat.x * around.y); };
        return MeshVertex{turned(profile[row].position), turned(profile[row].normal),
                          Vec2(column, row) / Vec2(segments, rows)};
    });
}

void Surface::AddExtrusion(const Profile& outline, float depth, float bevel) {
    // Beyond half the depth the front and back bevels would cross.
    bevel = std::clamp(bevel, 0.0f, depth / 2);
    const int steps = bevel > 0 ? bevelSteps : 0;
    const int columns = static_cast<int>(outline.size()) - 1;
    AddGrid(columns, 2 * steps + 1, [&](int column, int row) {
        const float side = row <= steps ? -1 : 1;
        // With a bevel, rows 0 to 2 run through 90, 45 and 0 degrees at the back and rows 3 to 5
        // through 0, 45 and 90 at the front. At 0 the point lies on the outline itself; at 90 it
        // is inset by the full bevel and meets the cap.
        const float angle = (row <= steps ? steps - row : row - steps - 1) * pi / 2 / bevelSteps;
        const auto& [position, normal, miter] = outline[column];
        const Vec2 flat = position - miter * bevel * (1 - std::cos(angle));
        return MeshVertex{{flat, side * (depth / 2 - bevel * (1 - std::sin(angle)))},
                          {normal * std::cos(angle), side * std::sin(angle)},
                          flat + 0.5f};
    });
    AddCap(outline, bevel, -depth / 2);
    AddCap(outline, bevel, depth / 2);
}

void Surface::AddCap(const Profile& outline, float inset, float z) {
    std::vector<Vec2> points;
    for (const ProfilePoint& point : outline) {
        const Vec2 flat = point.position - point.miter * inset;
        // Drops the second entry of a sharp corner and the repeated first point. Both copies have
        // the same position and miter, so exact comparison finds them.
        if (points.empty() || (flat != points.back() && flat != points.front())) points.push_back(flat);
    }
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // The cap has vertices of its own because its normals are flat. With a depth of 0, copysign
    // still tells -0 from 0, so the two caps face opposite ways.
    for (Vec2 point : points) vertices.push_back({{point, z}, {0, 0, std::copysign(1.0f, z)}, point + 0.5f});
    const std::vector<int> corners = Triangulate(points);
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        AddTriangle(first + corners[i], first + corners[i + 1], first + corners[i + 2]);
    }
}

void Surface::AddTube(std::span<const Vec3> path, float radius, int sides, float tolerance) {
    const std::vector<float> distances = DistancesAlong(path);
    // A path without length has no direction to build rings on, and uv would divide by 0.
    if (path.size() < 2 || distances.back() <= 0) return;
    const int last = static_cast<int>(path.size()) - 1;
    // Each ring's frame is carried on from the one before, so that the tube does not twist.
    std::vector<Vec3> alongs(path.size());
    std::vector<Vec3> acrosses(path.size());
    Vec3 across = LookRotation(path[1] - path[0]) * Axis::right;
    for (int row = 0; row <= last + 1; ++row) {
        const int i = std::clamp(row - 1, 0, last);
        alongs[i] = Normalized(path[std::min(i + 1, last)] - path[std::max(i - 1, 0)]);
        // Removing the part that lies along the path makes the carried vector perpendicular again;
        // this depends on visiting the rings in order.
        across = acrosses[i] = Normalized(across - alongs[i] * glm::dot(across, alongs[i]));
    }
    const auto normalAt = [&](int i, int column) {
        const Vec2 around = OnCircle(column, sides);
        return acrosses[i] * around.x + glm::cross(alongs[i], acrosses[i]) * around.y;
    };
    const auto pointAt = [&](int i, int column) { return path[i] + normalAt(i, column) * radius; };
    // A ring is left out where the straight pieces from the last ring kept to the next one pass it within the
    // tolerance all round, or within twice it where the bend that a piece cuts is at least 24 times as wide as the
    // piece lies off it: a piece of length l whose middle lies d off a curve cuts a bend of radius l * l / 8d.
    std::vector<int> rings{0};
    // Tells whether one straight piece between two rings can stand in for all those between them.
    const auto spares = [&](int from, int to) {
        for (int i = from + 1; i < to; ++i) {
            const float share = (distances[i] - distances[from]) / (distances[to] - distances[from]);
            for (int column = 0; column < sides; ++column) {
                const Vec3 passing = Lerp(pointAt(from, column), pointAt(to, column), share);
                const float off = glm::distance(passing, pointAt(i, column));
                if (off <= tolerance) continue;
                const float piece = glm::distance(pointAt(from, column), pointAt(to, column));
                // This is l * l / 8d < 24d rearranged. With a tolerance of 0.03 and off at 0.05, a
                // piece of length 1 passes, as 0.48 is below 1, but one of 0.6 fails, as 0.36 is
                // less than 0.48.
                if (off > 2 * tolerance || 192 * off * off > piece * piece) return false;
            }
        }
        return true;
    };
    for (int i = 1; i <= last; ++i) {
        // The piece tested reaches to i + 1 and covers every ring dropped since the last kept one.
        // When it fails, ring i is kept, and the piece up to i has already passed. The first and
        // last rings always stay.
        if (tolerance > 0 && i < last && spares(rings.back(), i + 1)) continue;
        rings.push_back(i);
    }
    const int kept = static_cast<int>(rings.size()) - 1;
    // One more row at each end draws the ring together into a blunt tip.
    AddGrid(sides, kept + 2, [&](int column, int row) {
        // With 4 rings, rows 1 to 4 are the rings and rows 0 and 5 the tips, which reuse the end
        // rings' data. uv comes from the full path's distances, so dropped rings do not shift it.
        const int i = rings[std::clamp(row - 1, 0, kept)];
        const Vec2 uv{distances[i] / distances.back(), static_cast<float>(column) / sides};
        if (row == 0 || row == kept + 2) {
            const Vec3 tip = row == 0 ? -alongs[i] : alongs[i];
            return MeshVertex{path[i] + tip * radius * 0.5f, tip, uv};
        }
        return MeshVertex{pointAt(i, column), normalAt(i, column), uv};
    });
}

void Surface::Transform(const Mat4& matrix) {
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns (1, 1, 0) into the direction (0.5, 1, 0).
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (MeshVertex& vertex : vertices) {
        vertex.position = matrix * Vec4(vertex.position, 1);
        vertex.normal = Normalized(forNormals * vertex.normal);
    }
    // Mirroring turns every triangle inside out. Reversing the whole list flips each one and keeps
    // the groups of three: 0 1 2 3 4 5 becomes 5 4 3 2 1 0.
    if (glm::determinant(matrix) < 0) std::ranges::reverse(indices);
}

void Surface::Facet() {
    std::vector<MeshVertex> separate;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // Taken before the inner loop overwrites this triangle's indices. It cannot be zero in
        // length for triangles just added, since AddTriangle drops collapsed ones.
        const Vec3 normal = glm::normalize(FaceNormal(indices[i], indices[i + 1], indices[i + 2]));
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            separate.emplace_back(vertices[indices[corner]]).normal = normal;
            indices[corner] = corner;
        }
    }
    vertices = std::move(separate);
}

void Surface::AppendTo(Geometry& geometry, int subMesh, Color color) const {
    if (std::ssize(geometry.subMeshes) <= subMesh) geometry.subMeshes.resize(subMesh + 1);
    // Must come before the vertices are added, as their old count is the offset: with 100 present,
    // index 3 becomes 103.
    for (std::uint32_t index : indices) geometry.subMeshes[subMesh].push_back(geometry.vertices.size() + index);
    for (const MeshVertex& vertex : vertices) geometry.vertices.emplace_back(vertex).color = Color32::From(color);
}

std::vector<Vec3> SmoothPath(std::span<const Vec3> points, int steps) {
    std::vector<Vec3> path;
    const int last = static_cast<int>(points.size()) - 1;
    const auto slopeAt = [&](int i) { return (points[std::min(i + 1, last)] - points[std::max(i - 1, 0)]) / 2.0f; };
    for (int i = 0; i < last; ++i) {
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            // A cubic Hermite curve: the slopes add a bulge that vanishes at t = 0 and 1, so the
            // path goes through every point. Each slope is half the way between the neighbours; at
            // an end, the point itself replaces the absent one.
            const Vec3 bulge = (slopeAt(i) * (1 - t) - slopeAt(i + 1) * t) * t * (1 - t);
            path.push_back(Lerp(points[i], points[i + 1], t * t * (3 - 2 * t)) + bulge);
        }
    }
    // The loop leaves out each span's end, so the last point is added here. Four points with 6
    // steps give 19; an empty input stays empty.
    if (!points.empty()) path.push_back(points.back());
    return path;
}

std::vector<float> DistancesAlong(std::span<const Vec3> path) {
    // The first entry stays 0 and the rest are running sums, so the last is the whole length.
    std::vector<float> distances(path.size());
    for (std::size_t i = 1; i < path.size(); ++i) distances[i] = distances[i - 1] + glm::distance(path[i - 1], path[i]);
    return distances;
}

}  // namespace sw
