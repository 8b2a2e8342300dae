#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace sw {
class Mesh;
class Texture;
}  // namespace sw

/// Simple meshes built in code. Angles are radians; y is up. The builders check no arguments: counts must be positive.
namespace sw::KVT::Geometry {

/// Mesh data as plain arrays, which can be merged, displaced along its normals and turned into a `Mesh`.
class ProceduralMeshData {
public:
    ProceduralMeshData() = default;
    ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles);
    ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles, std::vector<Vec2> uv);
    ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles, std::vector<Vec3> normals,
                       std::vector<Vec2> uv);
    ProceduralMeshData(std::vector<Vec3> vertices, std::vector<int> triangles, std::vector<Vec3> normals,
                       std::vector<Vec2> uv, std::vector<Color> colors);

    void AddMeshData(const ProceduralMeshData& other);
    /// Appends another mesh; its indices are offset in a copy, so the caller's array stays as it was.
    void AddMeshData(std::span<const Vec3> vertices, std::span<const int> triangles, std::span<const Vec3> normals,
                     std::span<const Vec2> uv);

    /// Moves each vertex along its normal by the red channel at its uv (clamped to 0.1..0.9) times `height`.
    /// Throws `ArgumentError`, changing nothing, when the uv or normals are fewer than the vertices.
    void ApplyDisplacementMap(const Texture& texture, float height = 1);

    /// Normals, uv and colours that are fewer than the vertices are left out.
    std::shared_ptr<Mesh> BuildMesh(bool recalculateNormals = true) const;
    /// Displaces a copy of the data (uv clamped to 0.01..0.99), so repeated calls do not add up.
    /// Throws `ArgumentError` when the uv or normals are fewer than the vertices.
    std::shared_ptr<Mesh> BuildDisplacedMesh(const Texture& texture, float height = 1, bool recalculateNormals = true);

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    std::vector<Color> colors;
    bool hasCachedCopy = false;
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _normals;
    std::vector<Vec2> _uv;
    std::vector<int> _triangles;
};

class Procedural2dRingMesh {
public:
    /// Quads with four vertices each, `segments` bands from the inner to the outer radius.
    ProceduralMeshData BuildMesh(Vec3 center, float innerRadius, float outerRadius, int resolution, int segments) const;
};

class ProceduralCircleMesh {
public:
    ProceduralMeshData BuildMesh(Vec3 center, float size, int resolution, int segments) const;
};

class ProceduralPlaneMesh {
public:
    /// `divisions` counts cells along `xAxis` and across it.
    ProceduralMeshData BuildMesh(Vec3 center, Vec3 up, Vec3 xAxis, Vec2 size, glm::ivec2 divisions) const;
};

class ProceduralCubeMesh {
public:
    ProceduralMeshData BuildMesh(Vec3 center, Vec3 size, glm::ivec2 divisions) const;
};

class ProceduralCylinderMesh {
public:
    /// An open tube. Its normals are the vertices' positions, and its colours white above y 0, clear below.
    ProceduralMeshData BuildMesh(Vec3 center, float height, float radius, int resolution) const;
};

/// Operations of both spheres. `PointToCoordinate` and `CoordinateToPoint` are not each other's inverse.
struct SphereCoordinates {
    static Vec2 PointToUV(Vec3 pointOnUnitSphere);
    static Vec2 PointToCoordinate(Vec3 pointOnUnitSphere);
    static Vec3 CoordinateToPoint(Vec2 coordinate);
};

/// A unit sphere of six subdivided cube faces.
class ProceduralSphereCubicMesh : public SphereCoordinates {
public:
    virtual ~ProceduralSphereCubicMesh() = default;

    virtual ProceduralMeshData BuildMesh(int resolution);
    virtual ProceduralMeshData CreateFace(Vec3 normal, int resolution);

    static Vec3 PointOnCubeToPointOnSphere(Vec3 point);
};

/// A unit sphere of a subdivided octahedron. Its lists belong to the last `BuildMesh`.
class ProceduralSphereIsoMesh : public SphereCoordinates {
public:
    /// A list of a length fixed at creation; adding past its end throws `std::out_of_range`.
    template <class T>
    struct FixedSizeList {
        FixedSizeList() = default;
        explicit FixedSizeList(int size) : items(static_cast<std::size_t>(size)) {}

        void Add(T item) { items.at(static_cast<std::size_t>(nextIndex++)) = item; }
        void AddRange(std::span<const T> range) {
            for (const T& item : range) Add(item);
        }

        std::vector<T> items;
        int nextIndex = 0;
    };

    /// The vertex indices along one edge of the octahedron, end to end.
    struct Edge {
        explicit Edge(std::vector<int> indices) : vertexIndices(std::move(indices)) {}
        std::vector<int> vertexIndices;
    };

    virtual ~ProceduralSphereIsoMesh() = default;

    virtual ProceduralMeshData BuildMesh(int resolution);
    void CreateFace(const Edge& sideA, const Edge& sideB, const Edge& bottom, bool reverse);

    static const std::array<int, 24> vertexPairs;
    static const std::array<int, 24> edgeTriplets;
    static const std::array<Vec3, 6> baseVertices;

    FixedSizeList<Vec3> vertices;
    FixedSizeList<int> triangles;
    FixedSizeList<Vec2> uvs;
    int numDivisions = 0;
    int numVertsPerFace = 0;
};

}  // namespace sw::KVT::Geometry
