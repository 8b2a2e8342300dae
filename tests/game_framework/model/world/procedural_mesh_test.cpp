/*
 * Builds small meshes whose vertices and indices can be worked out by hand and compares them with
 * the generated data. The flat shapes and solids come first, then what is done with their data:
 * merging, displacement by a texture and conversion to an engine mesh. Index order is checked as
 * strictly as position, because it decides which way a triangle faces. The builders return plain
 * data, which the later tests change or cut short before they use it.
 */
#include "game_framework/model/world/procedural_mesh.h"

#include <cmath>

#include "base/error.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace sw::KVT::Geometry {
namespace {

// The distance to the expected vector must stay below 1e-4, which absorbs the rounding of sines
// and square roots.
MATCHER_P(Near, expected, "") {
    return glm::length(arg - expected) < 1e-4f;
}

std::vector<int> Head(const std::vector<int>& indices, std::size_t count) {
    return {indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Every pixel has the same red, so a displacement read from this texture does not depend on the uv
// at which it is sampled.
std::shared_ptr<Texture> Plain(float red) {
    auto texture = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, {red, 0, 0, 1});
    return texture;
}

TEST(ProceduralMeshTest, FlatShapesPlaceTheirVerticesAndIndices) {
    // Four segments with four vertices and six indices each give 16 and 24. Neighbouring segments
    // share no vertices. Within a segment the inner and outer vertex alternate, starting at +z and
    // turning towards +x.
    const ProceduralMeshData ring = Procedural2dRingMesh().BuildMesh({}, 1, 2, 4, 1);
    EXPECT_EQ(ring.vertices.size(), 16u);
    EXPECT_EQ(ring.triangles.size(), 24u);
    EXPECT_THAT(ring.normals, testing::Each(Vec3{}));
    EXPECT_THAT(ring.vertices[0], Near(Vec3{0, 0, 1}));
    EXPECT_THAT(ring.vertices[1], Near(Vec3{0, 0, 2}));
    EXPECT_THAT(ring.vertices[2], Near(Vec3{1, 0, 0}));
    EXPECT_THAT(ring.vertices[3], Near(Vec3{2, 0, 0}));
    EXPECT_EQ(Head(ring.triangles, 6), (std::vector{0, 1, 2, 1, 3, 2}));

    // Two rings of four segments need three circles of four vertices. The innermost circle has
    // radius 0, so its four vertices coincide at the centre. 2 * 4 quads of 6 indices make 48.
    const ProceduralMeshData disc = ProceduralCircleMesh().BuildMesh({}, 1, 4, 2);
    EXPECT_EQ(disc.vertices.size(), 12u);
    EXPECT_EQ(disc.triangles.size(), 48u);
    for (int i = 0; i < 4; ++i) EXPECT_THAT(disc.vertices[i], Near(Vec3{}));
    EXPECT_THAT(disc.vertices[8], Near(Vec3{0, 0, -1}));
    for (const Vec2& uv : disc.uv) EXPECT_FLOAT_EQ(uv.y, 0.5f);
    // The last vertex of the inner ring closes it on the ring's first vertex.
    EXPECT_EQ(std::vector(disc.triangles.begin() + 18, disc.triangles.begin() + 24), (std::vector{3, 7, 0, 0, 7, 4}));

    const ProceduralMeshData plane = ProceduralPlaneMesh().BuildMesh({}, {0, 1, 0}, {1, 0, 0}, {2, 2}, {1, 1});
    // Vertices run row by row, from the row at z = 1 to the one at z = -1, and uv.y grows from the
    // first row to the second.
    EXPECT_THAT(plane.vertices, testing::ElementsAre(Near(Vec3{-1, 0, 1}), Near(Vec3{1, 0, 1}), Near(Vec3{-1, 0, -1}),
                                                     Near(Vec3{1, 0, -1})));
    EXPECT_EQ(plane.uv, (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(plane.triangles, (std::vector{3, 0, 1, 3, 2, 0}));
    EXPECT_THAT(plane.normals, testing::Each(Vec3{0, 1, 0}));
}

TEST(ProceduralMeshTest, SolidsJoinTheirFacesWithOffsetIndices) {
    const ProceduralMeshData box = ProceduralCubeMesh().BuildMesh({}, {1, 1, 1}, {1, 1});
    EXPECT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.triangles.size(), 36u);
    // Each face brings its own 4 vertices, so the second face's first triangle is the plane's {3,
    // 0, 1} moved up by 4.
    EXPECT_EQ(std::vector(box.triangles.begin() + 6, box.triangles.begin() + 9), (std::vector{7, 4, 5}));

    const ProceduralMeshData tube = ProceduralCylinderMesh().BuildMesh({}, 2, 1, 4);
    // The bottom circle takes vertices 0 to 3 and the top circle 4 to 7. The colour runs from all
    // zeros at the bottom to all ones at the top, alpha included.
    EXPECT_THAT(tube.vertices[0], Near(Vec3{1, -1, 0}));
    EXPECT_THAT(tube.normals[0], Near(Vec3{1, -1, 0}));
    EXPECT_EQ(tube.colors[0], (Color{0, 0, 0, 0}));
    EXPECT_THAT(tube.vertices[4], Near(Vec3{1, 1, 0}));
    EXPECT_EQ(tube.colors[4], (Color{1, 1, 1, 1}));
    // The last segment wraps round: it joins vertices 3 and 7 to 0 and 4.
    EXPECT_EQ(std::vector(tube.triangles.end() - 6, tube.triangles.end()), (std::vector{3, 0, 7, 0, 4, 7}));

    ProceduralSphereCubicMesh cubic;
    const ProceduralMeshData ball = cubic.BuildMesh(1);
    EXPECT_EQ(ball.vertices.size(), 24u);
    EXPECT_EQ(ball.triangles.size(), 36u);
    // A corner of the cube, (-1, 1, 1), divided by its length, the square root of 3.
    EXPECT_THAT(ball.vertices[0], Near(Vec3{-0.57735f, 0.57735f, 0.57735f}));
}

TEST(ProceduralMeshTest, TheOctahedronSphereHasItsExactCounts) {
    struct Case {
        int resolution;
        std::size_t vertices;
        std::size_t indices;
    };
    // With n = resolution the counts are 4(n+1)^2 + 2 vertices and 24(n+1)^2 indices: for n = 2
    // that is 38 and 216. A negative resolution gives the same as 0.
    for (const Case& c : {Case{0, 6, 24}, Case{1, 18, 96}, Case{2, 38, 216}, Case{-3, 6, 24}}) {
        SCOPED_TRACE(c.resolution);
        ProceduralSphereIsoMesh iso;
        const ProceduralMeshData sphere = iso.BuildMesh(c.resolution);
        EXPECT_EQ(sphere.vertices.size(), c.vertices);
        EXPECT_EQ(sphere.triangles.size(), c.indices);
        EXPECT_TRUE(sphere.normals.empty());
        for (const Vec3& vertex : sphere.vertices) EXPECT_NEAR(glm::length(vertex), 1, 1e-5f);
        // At the lowest resolution vertices 0 and 5 are opposite tips. Their triangles share the
        // edge between 1 and 2 but run along it in opposite directions, so both face the same side
        // of the surface.
        if (c.resolution <= 0) {
            EXPECT_EQ(Head(sphere.triangles, 3), (std::vector{0, 2, 1}));
            EXPECT_EQ(std::vector(sphere.triangles.begin() + 12, sphere.triangles.begin() + 15),
                      (std::vector{5, 1, 2}));
        }
    }
    // The list does not grow beyond the size it was given, so a count that is too small ends in an
    // exception.
    ProceduralSphereIsoMesh::FixedSizeList<int> full(1);
    full.Add(1);
    EXPECT_THROW(full.Add(2), std::out_of_range);
}

TEST(ProceduralMeshTest, SphereCoordinatesAreNotEachOthersInverse) {
    EXPECT_THAT(Vec3(SphereCoordinates::PointToUV({1, 0, 0}), 0), Near(Vec3{0.25f, 0.5f, 0}));
    EXPECT_THAT(Vec3(SphereCoordinates::PointToUV({0, 0, -1}), 0), Near(Vec3{0, 0.5f, 0}));
    // Thirty degrees up is a third of the way from the equator to the top.
    EXPECT_THAT(Vec3(SphereCoordinates::PointToUV({0, 0.5f, -std::sqrt(0.75f)}), 0), Near(Vec3{0, 2.f / 3, 0}));
    // The two conversions are half a turn apart: coordinate (0, 0) is the point at +z, yet that
    // point gives a longitude of pi. A round trip therefore does not return the start.
    EXPECT_THAT(SphereCoordinates::CoordinateToPoint({0, 0}), Near(Vec3{0, 0, 1}));
    EXPECT_THAT(Vec3(SphereCoordinates::PointToCoordinate({0, 0, 1}), 0), Near(Vec3{std::numbers::pi, 0, 0}));
}

TEST(ProceduralMeshTest, MergingTheSameDataTwiceLeavesItsIndicesAsTheyWere) {
    const ProceduralMeshData quad = ProceduralPlaneMesh().BuildMesh({}, {0, 1, 0}, {1, 0, 0}, {1, 1}, {1, 1});
    ProceduralMeshData merged;
    merged.AddMeshData(quad);
    merged.AddMeshData(quad);
    EXPECT_EQ(quad.triangles, (std::vector{3, 0, 1, 3, 2, 0}));
    // The second copy's indices are moved by the 4 vertices already there: 3, 0, 1 become 7, 4, 5.
    // The source quad must keep its own.
    EXPECT_EQ(std::vector(merged.triangles.begin() + 6, merged.triangles.end()), (std::vector{7, 4, 5, 7, 6, 4}));

    // Into itself, too.
    merged.AddMeshData(merged);
    // The offset has to be the vertex count before the append: the last index 4 becomes 4 + 8 =
    // 12.
    EXPECT_EQ(merged.vertices.size(), 16u);
    EXPECT_EQ(merged.triangles.back(), 12);
}

TEST(ProceduralMeshTest, DisplacementStartsFromTheUndisplacedData) {
    ProceduralSphereCubicMesh cubic;
    ProceduralMeshData ball = cubic.BuildMesh(2);
    const auto radiusOf = [](const Mesh& mesh) { return glm::length(mesh.GetGeometry().vertices.front().position); };
    // Full red moves a vertex of the unit sphere outwards by the whole strength, 1 + 0.5. The next
    // call gives 1.25 and not 1.75, because building a displaced mesh leaves the data alone.
    EXPECT_NEAR(radiusOf(*ball.BuildDisplacedMesh(*Plain(1), 0.5f)), 1.5f, 1e-4f);
    EXPECT_NEAR(radiusOf(*ball.BuildDisplacedMesh(*Plain(1), 0.25f)), 1.25f, 1e-4f);
    EXPECT_NEAR(glm::length(ball.vertices.front()), 1, 1e-5f);

    // Unlike the calls above, this one changes the data itself: 1 + 2 = 3.
    ball.ApplyDisplacementMap(*Plain(1), 2);
    EXPECT_NEAR(glm::length(ball.vertices.front()), 3, 1e-4f);
}

TEST(ProceduralMeshTest, ShortChannelsAreLeftOutOrRefused) {
    // The ring's three channels are whole; cut two of them short.
    ProceduralMeshData ring = Procedural2dRingMesh().BuildMesh({}, 1, 2, 4, 1);
    ring.uv.resize(3);
    ring.colors.assign(2, Color{1, 0, 0, 1});
    const auto mesh = ring.BuildMesh(false);
    ASSERT_EQ(mesh->GetGeometry().vertices.size(), 16u);
    // A channel shorter than the vertices is dropped as a whole. Vertices 0 and 1 still have an
    // entry in the cut channels, but get the default uv and white.
    EXPECT_EQ(mesh->GetGeometry().vertices[1].uv, Vec2{});
    EXPECT_EQ(mesh->GetGeometry().vertices[0].color, (Color32{255, 255, 255, 255}));

    // The refusal must come before the first vertex is moved, or a caller who catches the error is
    // left with a half displaced mesh.
    const std::vector<Vec3> before = ring.vertices;
    EXPECT_THROW(ring.ApplyDisplacementMap(*Plain(1)), ArgumentError);
    EXPECT_EQ(ring.vertices, before);
    EXPECT_THROW(ring.BuildDisplacedMesh(*Plain(1)), ArgumentError);
}

}  // namespace
}  // namespace sw::KVT::Geometry
