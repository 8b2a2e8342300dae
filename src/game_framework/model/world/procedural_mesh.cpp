/*
 * Builds ring, circle, plane, box, tube and sphere meshes from a few numbers, and can push their
 * vertices along the normals by a texture's red channel. The builders fill plain arrays and work
 * out the triangle indices alongside the vertices, so array sizes, loop order and index formulas
 * have to change together. The arrays travel in a ProceduralMeshData, which merges, displaces and
 * finally packs them into an engine Mesh. The box and the cube-based sphere are merged from six
 * separately built faces, while the octahedron-based sphere shares vertices between its faces and
 * keeps its lists in members during a build.
 */
#include "game_framework/model/world/procedural_mesh.h"

#include <cmath>
#include <numbers>

#include "base/error.h"
#include "engine/render/bitmap.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace sw::KVT::Geometry {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Fills a new vector instead of inserting in place, so `second` may be a view into `first`: an
// insert could reallocate the storage that the span still points to.
template <class T>
std::vector<T> Joined(const std::vector<T>& first, std::span<const T> second) {
    std::vector<T> joined;
    joined.reserve(first.size() + second.size());
    joined.insert(joined.end(), first.begin(), first.end());
    joined.insert(joined.end(), second.begin(), second.end());
    return joined;
}

/// Displacement reads a normal and a uv for every vertex.
void RequireUvAndNormals(const ProceduralMeshData& data, std::size_t normals, std::string_view operation) {
    if (data.uv.size() < data.vertices.size() || normals < data.vertices.size()) {
        throw ArgumentError(fmt::format("{} needs a uv and a normal for each of the {} vertices, not {} and {}.",
                                        operation, data.vertices.size(), data.uv.size(), normals));
    }
}

// The clamp keeps the sample away from the texture's border and also catches a uv outside 0..1.
// With limits 0.1 and 0.9, a u of 0.03 and one of -2 both read at 0.1. `low` must not exceed
// `high`, as std::clamp requires.
float RedAt(const Texture& texture, Vec2 uv, float low, float high) {
    return texture.Sample({std::clamp(uv.x, low, high), std::clamp(uv.y, low, high)}).r;
}

// Packs the separate arrays into the interleaved vertices of a Mesh with one sub-mesh. Nothing is
// created when an index is negative, as the check throws before the Mesh is made.
std::shared_ptr<Mesh> MakeMesh(std::span<const Vec3> vertices, std::span<const int> triangles,
                               std::span<const Vec3> normals, std::span<const Vec2> uv, std::span<const Color> colors,
                               bool recalculateNormals) {
    const std::size_t count = vertices.size();
    sw::Geometry geometry;
    geometry.vertices.resize(count);
    // Channels shorter than the vertices would be read past their end: such a channel is left out whole.
    const bool withNormals = normals.size() >= count && !normals.empty();
    const bool withUv = uv.size() >= count && !uv.empty();
    const bool withColors = colors.size() >= count && !colors.empty();
    for (std::size_t i = 0; i < count; ++i) {
        MeshVertex& vertex = geometry.vertices[i];
        vertex.position = vertices[i];
        if (withNormals) vertex.normal = normals[i];
        if (withUv) vertex.uv = uv[i];
        if (withColors) vertex.color = Color32::From(colors[i]);
    }
    auto& indices = geometry.subMeshes.emplace_back();
    indices.reserve(triangles.size());
    for (const int index : triangles) {
        // The cast below would turn -1 into 4294967295, an index far past the vertices.
        if (index < 0) throw ArgumentError(fmt::format("A mesh's triangle names vertex {}.", index));
        indices.push_back(static_cast<std::uint32_t>(index));
    }
    auto mesh = std::make_shared<Mesh>(std::move(geometry));
    if (recalculateNormals) mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

ProceduralMeshData::ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles)
    : vertices(std::move(vertices)), triangles(std::move(triangles)) {}

ProceduralMeshData::ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles, std::vector<Vec2> uv)
    : vertices(std::move(vertices)), uv(std::move(uv)), triangles(std::move(triangles)) {}

ProceduralMeshData::ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles,
                                       std::vector<Vec3> normals, std::vector<Vec2> uv)
    : vertices(std::move(vertices)), normals(std::move(normals)), uv(std::move(uv)), triangles(std::move(triangles)) {}

ProceduralMeshData::ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles,
                                       std::vector<Vec3> normals, std::vector<Vec2> uv, std::vector<Color> colors)
    : vertices(std::move(vertices)),
      normals(std::move(normals)),
      uv(std::move(uv)),
      triangles(std::move(triangles)),
      colors(std::move(colors)) {}

void ProceduralMeshData::AddMeshData(const ProceduralMeshData& other) {
    // Copied first: merging a mesh into itself reads what it appends.
    const ProceduralMeshData copy = other;
    // The copy's members convert to spans, which selects the other overload; the cached
    // displacement arrays are not merged.
    AddMeshData(copy.vertices, copy.triangles, copy.normals, copy.uv);
}

void ProceduralMeshData::AddMeshData(std::span<const Vec3> moreVertices, std::span<const int> moreTriangles,
                                     std::span<const Vec3> moreNormals, std::span<const Vec2> moreUv) {
    // Taken before the vertices grow, since it is the index that the first appended vertex will
    // get. Appended to a mesh of 4 vertices, the triangle 0, 1, 2 becomes 4, 5, 6.
    const int offset = static_cast<int>(vertices.size());
    std::vector<int> offsetTriangles(moreTriangles.begin(), moreTriangles.end());
    for (int& index : offsetTriangles) index += offset;
    vertices = Joined(vertices, moreVertices);
    triangles = Joined(triangles, std::span<const int>(offsetTriangles));
    normals = Joined(normals, moreNormals);
    uv = Joined(uv, moreUv);
    // The cached arrays still have the old length. Without the reset, BuildDisplacedMesh would
    // index them up to the new vertex count and run past their end.
    hasCachedCopy = false;
}

// Works in place, so a second call displaces the already displaced vertices further. The normals
// keep their old directions.
void ProceduralMeshData::ApplyDisplacementMap(const Texture& texture, float height) {
    RequireUvAndNormals(*this, normals.size(), "ApplyDisplacementMap");
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i] += normals[i] * (RedAt(texture, uv[i], 0.1f, 0.9f) * height);
    }
}

std::shared_ptr<Mesh> ProceduralMeshData::BuildMesh(bool recalculateNormals) const {
    return MakeMesh(vertices, triangles, normals, uv, colors, recalculateNormals);
}

std::shared_ptr<Mesh> ProceduralMeshData::BuildDisplacedMesh(const Texture& texture, float height,
                                                             bool recalculateNormals) {
    // Counts the normals that the loop below will read: the cached ones once there is a cache,
    // else those about to be copied into it.
    RequireUvAndNormals(*this, hasCachedCopy ? _normals.size() : normals.size(), "BuildDisplacedMesh");
    // The first call sizes and fills the cache; later calls reuse its normals, uv and triangles.
    // Edits made to those public arrays in between do not reach the mesh until AddMeshData clears
    // the flag.
    if (!hasCachedCopy) {
        _vertices = vertices;
        _normals = normals;
        _uv = uv;
        _triangles = triangles;
        hasCachedCopy = true;
    }
    // Starts from the untouched `vertices` and overwrites the cached ones, which is what keeps
    // repeated calls from adding up. With a height of 2 and a red of 0.5, a vertex lands one
    // normal's length from its base, however often this runs.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        _vertices[i] = vertices[i] + _normals[i] * (RedAt(texture, uv[i], 0.01f, 0.99f) * height);
    }
    // The empty colour list makes MakeMesh leave the vertex colours at their default.
    return MakeMesh(_vertices, _triangles, _normals, _uv, {}, recalculateNormals);
}

// Neighbouring quads share no vertices, which lets each one carry the full 0..1 uv square. A
// resolution of 4 with 2 segments gives 8 quads, so 32 vertices and 48 indices. The normals are
// sized but not computed here.
ProceduralMeshData Procedural2dRingMesh::BuildMesh(Vec3 center, float innerRadius, float outerRadius, int resolution,
                                                   int segments) const {
    const std::size_t quads = static_cast<std::size_t>(segments) * static_cast<std::size_t>(resolution);
    std::vector<Vec3> vertices(4 * quads);
    std::vector<Vec3> normals(4 * quads);
    std::vector<Vec2> uv(4 * quads);
    std::vector<int> triangles(6 * quads);
    const float step = (outerRadius - innerRadius) / static_cast<float>(segments);
    const float angle = 2 * pi / static_cast<float>(resolution);
    for (int band = 0; band < segments; ++band) {
        // One band's outer radius and the next band's inner radius come from the same expression,
        // so the bands meet without a gap. Radii 1 and 3 with 2 segments give the bands 1..2 and
        // 2..3.
        const float r0 = innerRadius + step * static_cast<float>(band);
        const float r1 = innerRadius + step * static_cast<float>(band + 1);
        for (int sector = 0; sector < resolution; ++sector) {
            const float t0 = angle * static_cast<float>(sector);
            const float t1 = angle + angle * static_cast<float>(sector);
            // Numbers the quads band by band, which fixes their place in both arrays. With a
            // resolution of 4, band 1 and sector 2 give quad 6, whose vertices start at 24 and
            // whose indices start at 36.
            const int q = band * resolution + sector;
            const int b = 4 * q;
            const auto at = [&](float radius, float theta) {
                return Vec3{center.x + radius * std::sin(theta), center.y, center.z + radius * std::cos(theta)};
            };
            vertices[b] = at(r0, t0);
            vertices[b + 1] = at(r1, t0);
            vertices[b + 2] = at(r0, t1);
            vertices[b + 3] = at(r1, t1);
            uv[b] = {0, 0};
            uv[b + 1] = {1, 0};
            uv[b + 2] = {0, 1};
            uv[b + 3] = {1, 1};
            // Two triangles sharing the diagonal from b + 1 to b + 2. Both run in the same
            // direction around the quad, so that they face the same side; swapping two indices in
            // one of them would turn it over.
            const std::array quad{b, b + 1, b + 2, b + 1, b + 3, b + 2};
            std::copy(quad.begin(), quad.end(), triangles.begin() + 6 * q);
        }
    }
    return {std::move(vertices), std::move(triangles), std::move(normals), std::move(uv)};
}

// Lays out `segments` + 1 rings of `resolution` vertices, and neighbouring cells share them. Ring
// 0 has a radius of 0, so its vertices all lie on the centre. A resolution of 6 with 2 segments
// gives 18 vertices and 72 indices.
ProceduralMeshData ProceduralCircleMesh::BuildMesh(Vec3 center, float size, int resolution, int segments) const {
    const int count = resolution * (segments + 1);
    std::vector<Vec3> vertices(static_cast<std::size_t>(count));
    std::vector<Vec3> normals(vertices.size());
    std::vector<Vec2> uv(vertices.size());
    std::vector<int> triangles(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(segments) * 6);
    for (int ring = 0; ring <= segments; ++ring) {
        const float t = static_cast<float>(ring) / static_cast<float>(segments);
        for (int k = 0; k < resolution; ++k) {
            const int m = ring * resolution + k;
            const float phi = -pi + 2 * pi * (static_cast<float>(k) / static_cast<float>(resolution));
            const Vec3 vertex{center.x + t * std::sin(phi) * size, center.y, center.z + t * std::cos(phi) * size};
            vertices[m] = vertex;
            uv[m] = {vertex.x * 0.5f + 0.5f, vertex.y * 0.5f + 0.5f};
            // The outermost ring has no ring beyond it to connect to, and the triangle array has
            // no room for one.
            if (ring == segments) continue;
            const bool last = k == resolution - 1;
            // `s` is the next vertex on this ring and `e` the next one on the ring outside. The
            // last vertex of a ring wraps to the first: with a resolution of 6, vertex 4 gets 5
            // and 11, while vertex 5 gets 0 and 6.
            const int s = last ? m + 1 - resolution : m + 1;
            const int e = last ? m + 1 : m + resolution + 1;
            // Between ring 0 and ring 1 the first of the two triangles has no area, because `m`
            // and `s` coincide at the centre.
            const std::array six{m, m + resolution, s, s, m + resolution, e};
            std::copy(six.begin(), six.end(), triangles.begin() + 6 * m);
        }
    }
    return {std::move(vertices), std::move(triangles), std::move(normals), std::move(uv)};
}

ProceduralMeshData ProceduralPlaneMesh::BuildMesh(Vec3 center, Vec3 up, Vec3 xAxis, Vec2 size,
                                                  glm::ivec2 divisions) const {
    const int dx = divisions.x;
    const int dy = divisions.y;
    const Vec3 n = Normalized(up);
    const Vec3 a = Normalized(xAxis);
    // The cross product of `n` and `a`, giving the direction across the rows. `up` and `xAxis`
    // should be perpendicular: at another angle `w` is shorter than 1 and the plane shrinks along
    // it, and for parallel axes it vanishes.
    const Vec3 w{n.y * a.z - n.z * a.y, n.z * a.x - n.x * a.z, n.x * a.y - n.y * a.x};
    // The corner from which the grid grows along `a` and `w`, half the size back from the centre
    // on both.
    const Vec3 origin = center - w * (size.y / 2) - a * (size.x / 2);
    const std::size_t count = static_cast<std::size_t>(dx + 1) * static_cast<std::size_t>(dy + 1);
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals(count, n);
    std::vector<Vec2> uv;
    vertices.reserve(count);
    uv.reserve(count);
    for (int i = 0; i <= dy; ++i) {
        for (int j = 0; j <= dx; ++j) {
            const float fx = static_cast<float>(j) / static_cast<float>(dx);
            const float fy = static_cast<float>(i) / static_cast<float>(dy);
            vertices.push_back(origin + a * (static_cast<float>(j) * size.x / static_cast<float>(dx)) +
                               w * (static_cast<float>(i) * size.y / static_cast<float>(dy)));
            uv.push_back({fx, fy});
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(dx) * static_cast<std::size_t>(dy) * 6);
    for (int i = 0; i < dy; ++i) {
        for (int j = 0; j < dx; ++j) {
            // A row holds dx + 1 vertices, one more than its cells. With dx = 2, the first cell of
            // row 1 starts at c = 3, and c2 = 6 lies straight across from it in the next row.
            const int c = i * (dx + 1) + j;
            const int c2 = c + dx + 1;
            // Both triangles are wound so that the cross product of their edges points along `up`.
            // ProceduralCubeMesh relies on this to turn its faces outward.
            triangles.insert(triangles.end(), {c2 + 1, c, c + 1, c2 + 1, c2, c});
        }
    }
    return {std::move(vertices), std::move(triangles), std::move(normals), std::move(uv)};
}

// The faces keep their own vertices along the box's edges, so a corner exists three times, each
// with its own face's normal. The same `divisions` apply to each face whatever its size; 2 by 2
// gives 6 * 9 = 54 vertices.
ProceduralMeshData ProceduralCubeMesh::BuildMesh(Vec3 center, Vec3 size, glm::ivec2 divisions) const {
    struct Face {
        Vec3 offset;
        Vec3 up;
        Vec3 xAxis;
        Vec2 size;
    };
    // A face's size lists its extent along `xAxis` first and the one across it second. The faces
    // looking along x have z as their `xAxis`, hence size.z before size.y.
    const std::array faces{
        Face{{0, size.y / 2, 0}, {0, 1, 0}, {1, 0, 0}, {size.x, size.z}},
        Face{{0, -size.y / 2, 0}, {0, -1, 0}, {1, 0, 0}, {size.x, size.z}},
        Face{{size.x / 2, 0, 0}, {1, 0, 0}, {0, 0, 1}, {size.z, size.y}},
        Face{{-size.x / 2, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {size.z, size.y}},
        Face{{0, 0, size.z / 2}, {0, 0, 1}, {1, 0, 0}, {size.x, size.y}},
        Face{{0, 0, -size.z / 2}, {0, 0, -1}, {1, 0, 0}, {size.x, size.y}},
    };
    ProceduralMeshData box;
    const ProceduralPlaneMesh plane;
    for (const Face& face : faces) {
        box.AddMeshData(plane.BuildMesh(center + face.offset, face.up, face.xAxis, face.size, divisions));
    }
    return box;
}

// The vertices are two rings: 0..r-1 at the bottom and r..2r-1 at the top, so adding r to an index
// moves straight up.
ProceduralMeshData ProceduralCylinderMesh::BuildMesh(Vec3 center, float height, float radius, int resolution) const {
    const int r = resolution;
    const auto count = static_cast<std::size_t>(2 * r);
    std::vector<Vec3> vertices(count);
    std::vector<Vec2> uv(count);
    std::vector<int> triangles(static_cast<std::size_t>(6 * r));
    for (int i = 0; i < r; ++i) {
        const float theta = 2 * pi * static_cast<float>(i) / static_cast<float>(r);
        const float x = center.x + std::cos(theta) * radius;
        const float z = center.z + std::sin(theta) * radius;
        vertices[i] = {x, center.y - height / 2, z};
        vertices[r + i] = {x, center.y + height / 2, z};
        uv[i] = {static_cast<float>(i) / static_cast<float>(r), 0};
        uv[r + i] = {static_cast<float>(i) / static_cast<float>(r), 1};
        // The last column closes the tube by going back to vertex 0. With r = 8 and i = 7 the
        // indices are 7, 0, 15 and 0, 8, 15.
        const int u = i + 1 < r ? i + 1 : 0;
        const std::array six{i, u, r + i, u, u + r, r + i};
        std::copy(six.begin(), six.end(), triangles.begin() + 6 * i);
    }
    std::vector<Vec3> normals = vertices;
    std::vector<Color> colors(count);
    // The test is on the final height, centre included, and a vertex at exactly 0 counts as below.
    for (std::size_t i = 0; i < count; ++i) colors[i] = vertices[i].y > 0 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
    return {std::move(vertices), std::move(triangles), std::move(normals), std::move(uv), std::move(colors)};
}

// Longitude becomes u in -0.5..0.5, and latitude becomes v in 0..1. The point (1, 0, 0) gives
// (0.25, 0.5). The length must be 1, since std::asin yields NaN for a y beyond 1.
Vec2 SphereCoordinates::PointToUV(Vec3 p) {
    return {std::atan2(p.x, -p.z) / (2 * pi), std::asin(p.y) / pi + 0.5f};
}

Vec2 SphereCoordinates::PointToCoordinate(Vec3 p) {
    return {std::atan2(p.x, -p.z), std::asin(p.y)};
}

// Longitude 0 lies on +z here but on -z in PointToCoordinate, so a round trip mirrors z: (0, 0,
// -1) becomes the coordinate (0, 0) and comes back as (0, 0, 1).
Vec3 SphereCoordinates::CoordinateToPoint(Vec2 c) {
    return {std::sin(c.x) * std::cos(c.y), std::sin(c.y), std::cos(c.x) * std::cos(c.y)};
}

// Goes through the virtual CreateFace, so a derived class can replace the faces and keep the
// merging. Faces do not share the vertices where they meet.
ProceduralMeshData ProceduralSphereCubicMesh::BuildMesh(int resolution) {
    ProceduralMeshData sphere;
    const std::array<Vec3, 6> directions{Axis::up, -Axis::up, -Axis::right, Axis::right, Axis::forward, -Axis::forward};
    for (const Vec3& direction : directions) sphere.AddMeshData(CreateFace(direction, resolution));
    return sphere;
}

ProceduralMeshData ProceduralSphereCubicMesh::CreateFace(Vec3 n, int resolution) {
    const int R = resolution;
    // Rotating the components of an axis-aligned normal gives a perpendicular axis, and `b` is the
    // cross product of the two. For n = (0, 1, 0) they are (1, 0, 0) and (0, 0, -1). A slanted
    // normal would not give a right angle.
    const Vec3 a{n.y, n.z, n.x};
    const Vec3 b{n.y * n.x - n.z * n.z, n.z * n.y - n.x * n.x, n.x * n.z - n.y * n.y};
    const auto count = static_cast<std::size_t>(R + 1) * static_cast<std::size_t>(R + 1);
    std::vector<Vec3> vertices(count);
    std::vector<Vec3> normals(count);
    std::vector<Vec2> uv(count);
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(6 * R * R));
    for (int j = 0; j <= R; ++j) {
        for (int k = 0; k <= R; ++k) {
            const int c = j * (R + 1) + k;
            // Maps the steps 0..R to -1..1, so that n + a * u + b * v stays on the face of a cube
            // with half-size 1. With R = 4, step 1 gives -0.5.
            const float u = 2 * static_cast<float>(k) / static_cast<float>(R) - 1;
            const float v = 2 * static_cast<float>(j) / static_cast<float>(R) - 1;
            const Vec3 vertex = PointOnCubeToPointOnSphere(n + a * u + b * v);
            vertices[c] = vertex;
            normals[c] = Normalized(vertex);
            uv[c] = PointToUV(vertex);
            // The last row and column have vertices but start no cell. With R = 2 a row holds 3
            // vertices, and cell 0 gives 0, 4, 3 and 0, 1, 4.
            if (j < R && k < R) triangles.insert(triangles.end(), {c, c + R + 2, c + R + 1, c, c + 1, c + R + 2});
        }
    }
    return {std::move(vertices), std::move(triangles), std::move(normals), std::move(uv)};
}

// Lands on the unit sphere when one coordinate is 1 or -1, as on the cube's surface. The corner
// (1, 1, 1) goes to about 0.577 on each axis, and a face's centre stays where it is. This spreads
// the vertices more evenly than normalizing would.
Vec3 ProceduralSphereCubicMesh::PointOnCubeToPointOnSphere(Vec3 p) {
    const float x2 = p.x * p.x;
    const float y2 = p.y * p.y;
    const float z2 = p.z * p.z;
    return {p.x * std::sqrt(1 - y2 / 2 - z2 / 2 + y2 * z2 / 3), p.y * std::sqrt(1 - z2 / 2 - x2 / 2 + z2 * x2 / 3),
            p.z * std::sqrt(1 - x2 / 2 - y2 / 2 + x2 * y2 / 3)};
}

// Pairs of corners, one for each edge: four from corner 0, four around the middle, four from
// corner 5. The direction matters, because CreateFace walks edges from their first corner.
const std::array<int, 24> ProceduralSphereIsoMesh::vertexPairs{0, 1, 0, 2, 0, 3, 0, 4, 1, 2, 2, 3,
                                                               3, 4, 4, 1, 5, 1, 5, 2, 5, 3, 5, 4};
// Two sides and a bottom for each face. Both sides start at the same corner, and the bottom runs
// from the end of the first to the end of the second.
const std::array<int, 24> ProceduralSphereIsoMesh::edgeTriplets{0, 1, 4, 1, 2,  5, 2,  3,  6, 3,  0, 7,
                                                                8, 9, 4, 9, 10, 5, 10, 11, 6, 11, 8, 7};
const std::array<Vec3, 6> ProceduralSphereIsoMesh::baseVertices{Vec3{0, 1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, -1},
                                                                Vec3{1, 0, 0}, Vec3{0, 0, 1},  Vec3{0, -1, 0}};

ProceduralMeshData ProceduralSphereIsoMesh::BuildMesh(int resolution) {
    const int n = std::max(resolution, 0);
    numDivisions = n;
    numVertsPerFace = (n + 3) * (n + 2) / 2;
    // Counts shared vertices once. The 8 faces together count the n inner vertices of 12 edges
    // twice and the 6 corners four times, which is 12n + 18 too many. For n = 1 that is 48 - 30 =
    // 18: 6 corners and 12 edge midpoints.
    const int vertexCount = 8 * numVertsPerFace - 12 * n - 18;
    vertices = FixedSizeList<Vec3>(vertexCount);
    triangles = FixedSizeList<int>(24 * (n + 1) * (n + 1));
    uvs = FixedSizeList<Vec2>(vertexCount);
    // The corners must come first, as vertexPairs names them by the indices 0 to 5.
    vertices.AddRange(baseVertices);

    std::vector<Edge> edges;
    edges.reserve(12);
    for (int e = 0; e < 12; ++e) {
        const int p = vertexPairs[2 * e];
        const int q = vertexPairs[2 * e + 1];
        std::vector<int> indices{p};
        for (int s = 0; s < n; ++s) {
            // Noted before Add moves nextIndex on, so it is the index of the vertex added below.
            indices.push_back(vertices.nextIndex);
            const float t = static_cast<float>(s + 1) / static_cast<float>(n + 1);
            // Slerp follows the arc, which keeps the new vertices on the sphere. With n = 3 they
            // sit at 0.25, 0.5 and 0.75 of the edge.
            vertices.Add(Slerp(vertices.items[p], vertices.items[q], t));
        }
        indices.push_back(q);
        edges.emplace_back(std::move(indices));
    }
    for (int f = 0; f < 8; ++f) {
        // Faces 4 to 7 hang from the bottom corner and would be wound the other way round, hence
        // `reverse`.
        CreateFace(edges[edgeTriplets[3 * f]], edges[edgeTriplets[3 * f + 1]], edges[edgeTriplets[3 * f + 2]], f >= 4);
    }
    // Has to wait until the faces have added their inner vertices, because it covers the whole
    // list.
    for (const Vec3& vertex : vertices.items) uvs.Add(PointToUV(Normalized(vertex)));
    return {vertices.items, triangles.items, uvs.items};
}

// Needs the sizes and lists that BuildMesh prepares. `map` lists the face's vertex indices row by
// row from the tip, row i holding i + 1 of them: a vertex of each side and i - 1 new ones between.
void ProceduralSphereIsoMesh::CreateFace(const Edge& sideA, const Edge& sideB, const Edge& bottom, bool reverse) {
    const int m = static_cast<int>(sideA.vertexIndices.size());
    FixedSizeList<int> map(numVertsPerFace);
    map.Add(sideA.vertexIndices[0]);
    for (int i = 1; i <= m - 2; ++i) {
        const int a = sideA.vertexIndices[i];
        const int b = sideB.vertexIndices[i];
        map.Add(a);
        for (int s = 0; s < i - 1; ++s) {
            map.Add(vertices.nextIndex);
            vertices.Add(
                Slerp(vertices.items[a], vertices.items[b], static_cast<float>(s + 1) / static_cast<float>(i)));
        }
        map.Add(b);
    }
    // The last row is the bottom edge itself. Its vertices exist already and are shared with the
    // neighbouring face.
    map.AddRange(bottom.vertexIndices);

    const auto add = [&](int first, int second, int third) {
        triangles.Add(first);
        triangles.Add(reverse ? third : second);
        triangles.Add(reverse ? second : third);
    };
    for (int row = 0; row <= numDivisions; ++row) {
        // The rows above hold 1 + 2 + ... + row entries, so this is where the row starts in `map`.
        // Row 2 starts at 3 and the one below it at 6.
        int top = row * (row + 1) / 2;
        int low = (row + 1) * (row + 2) / 2;
        // A row has row + 1 triangles pointing to the tip and `row` pointing away, taken in turn.
        // Row 1 gives the map positions 1, 4, 3, then 2, 4, 1, then 2, 5, 4.
        for (int k = 0; k <= 2 * row; ++k) {
            if (k % 2 == 0) {
                add(map.items[top], map.items[low + 1], map.items[low]);
                ++top;
                ++low;
            } else {
                add(map.items[top], map.items[low], map.items[top - 1]);
            }
        }
    }
}

}  // namespace sw::KVT::Geometry
