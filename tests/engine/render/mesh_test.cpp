#include "engine/render/mesh.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/render/mesh/shapes.h"
#include "support/engine_run.h"

namespace sw {
namespace {

std::shared_ptr<Mesh> MeshOf(const std::string& shapes) {
    static int count = 0;
    const std::string name = "mesh" + std::to_string(++count);
    test::StartEngine();
    test::WriteAsset(name + ".xml", "<Mesh><shapes>" + shapes + "</shapes></Mesh>");
    return Resources::Load<Mesh>(name);
}

/// Right only if the surface is closed and every triangle faces outwards.
float Volume(const Geometry& geometry) {
    const auto& [vertices, subMeshes] = geometry;
    float volume = 0;
    for (const auto& indices : subMeshes) {
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            const auto corner = [&](int which) { return vertices[indices[i + which]].position + Vec3(3, 5, 7); };
            volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
        }
    }
    return volume;
}

TEST(Mesh, ShapesAreClosedAndFaceOutwards) {
    const std::pair<const char*, float> cases[] = {
        {R"(<Box size="1 2 3"/>)", 6},
        {R"(<Box size="1 2 3" bevel="0.1" scale="-1 1 1" faceted="true"/>)", 5.95f},
        {R"(<Sphere radius="1" segments="48"/>)", 4 * pi / 3},
        {R"(<Cylinder radius="2" innerRadius="1" bevel="0.05"/>)", 3 * pi},
        {R"(<Cone radius="1" height="3"/>)", pi},
        {R"(<Torus radius="2" tubeRadius="1"/>)", 4 * pi * pi * 0.935f},
        {R"(<Lathe points="0 2, 1 2, 1 0, 0 0"/>)", 2 * pi},
        {R"(<Extrusion points="0 0, 0 2, 1 2, 1 1, 2 1, 2 0" depth="1" bevel="0.03" cornerRadius="0.05"/>)", 3},
        {R"(<Sector radius="2" innerRadius="1" angle="270" depth="1" bevel="0.03"/>)", 2.25f * pi},
        {R"(<Sector radius="2" angle="45" depth="1"/>)", pi / 2},
        {R"(<Tube points="0 0 0, 0 20 0, 20 20 0" tubeRadius="0.5" segments="32"/>)", 41 * pi / 4},
        {R"(<Box position="2 0 0" copies="4" turn="0 0 90" subMesh="1"/><Box/>)", 5},
    };
    for (const auto& [shapes, volume] : cases)
        EXPECT_NEAR(Volume(MeshOf(shapes)->GetGeometry()) / volume, 1, 0.03) << shapes;
}

TEST(Mesh, RoundThingsHaveAsManySegmentsAsTheirSizeOnScreenShows) {
    struct Case {
        int most;
        float radiusInPixels;
        int fewest;
        int segments;
    };
    const Case cases[] = {
        {64, 0, 3, 64},    {64, -1, 3, 64},       {64, 0.4f, 3, 3}, {64, 2, 3, 5},    {64, 10, 3, 10},
        {64, 12, 3, 11},   {64, 18, 3, 11},       {64, 24, 3, 11},  {64, 169, 3, 29}, {64, 1e4f, 3, 64},
        {64, 1e9f, 3, 64}, {64, INFINITY, 3, 64}, {8, 1000, 3, 8},  {24, 1, 4, 4},    {3, 0.1f, 4, 3},
    };
    for (const auto& [most, radius, fewest, segments] : cases) {
        const int chosen = Shapes::SegmentsFor(most, radius, fewest);
        EXPECT_EQ(chosen, segments) << most << " at " << radius;
        // Half a pixel on small circles, and on larger ones as deep as a twenty-fourth of the radius up to a pixel.
        const float deepest = std::clamp(radius / 24, 0.5f, 1.0f);
        if (chosen < most && radius > 1) EXPECT_LE(radius * (1 - std::cos(pi / chosen)), deepest) << radius;
        if (chosen > 3 && radius > 1 && chosen < most) {
            EXPECT_GT(radius * (1 - std::cos(pi / (chosen - 1))), deepest) << "one fewer would do at " << radius;
        }
    }
}

TEST(Mesh, IsShownSmallWithFewerSegmentsAndClosedStill) {
    const auto mesh = MeshOf(R"(<Torus radius="2" tubeRadius="1" segments="48"/><Box subMesh="1"/>
        <Lathe subMesh="2" points="0 1, 1 0, 0 -1" segments="12" faceted="true" position="0 4 0"/>)");
    const Geometry& own = mesh->GetGeometry();
    EXPECT_EQ(mesh->ShownAt(3).revision, mesh->Revision()) << "until it has kept its size for a while";
    test::Frames(30);
    const Mesh::Shown small = mesh->ShownAt(3);
    EXPECT_LT(small.geometry.vertices.size(), own.vertices.size() / 2);
    EXPECT_NE(small.revision, mesh->Revision());
    // A box has nothing round, and facets are part of the look.
    for (int subMesh : {1, 2}) EXPECT_EQ(small.geometry.subMeshes[subMesh].size(), own.subMeshes[subMesh].size());
    EXPECT_NEAR(Volume(small.geometry) / Volume(own), 1, 0.25);
    // The device has its copy by the next call at that size.
    EXPECT_EQ(mesh->ShownAt(3.5f).revision, small.revision);
    EXPECT_TRUE(mesh->ShownAt(3.5f).geometry.vertices.empty());
    const Mesh::Shown large = mesh->ShownAt(1000);
    EXPECT_EQ(&large.geometry, &own);
    EXPECT_EQ(large.revision, mesh->Revision());
    test::Frames(30);
    EXPECT_EQ(mesh->ShownAt(1000).revision, mesh->Revision()) << "it has nothing to lose at that size";

    // Geometry given by code is its own at every size.
    mesh->SetGeometry(Geometry(own));
    mesh->ShownAt(3);
    test::Frames(30);
    EXPECT_EQ(mesh->ShownAt(3).revision, mesh->Revision());
}

/// While its size changes, a mesh is not made again at each step: shrinking, it keeps the segments that it had, which
/// a smaller size needs at most; one step larger than a size that it kept, it is made for the new size at once; growing
/// on, it is shown whole until it keeps a size.
TEST(Mesh, KeepsItsSegmentsWhileItsSizeChanges) {
    const auto mesh = MeshOf(R"(<Torus radius="2" tubeRadius="1" segments="48"/>)");
    const std::size_t own = mesh->GetGeometry().vertices.size();
    const auto settledAt = [&](float pixelsPerUnit) {
        mesh->ShownAt(pixelsPerUnit);
        test::Frames(30);
        const Mesh::Shown shown = mesh->ShownAt(pixelsPerUnit);
        test::Frames(30);
        return std::pair(shown.revision, shown.geometry.vertices.size());
    };
    const auto [atThree, verticesAtThree] = settledAt(3);
    ASSERT_NE(atThree, mesh->Revision());

    // Sizes a power of the square root of two apart: 1.5 is two steps smaller than 3, and 5 one step larger.
    EXPECT_EQ(mesh->ShownAt(1.5f).revision, atThree);
    test::Frames(29);
    EXPECT_EQ(mesh->ShownAt(1.5f).revision, atThree);
    test::Frames(1);
    const Mesh::Shown small = mesh->ShownAt(1.5f);
    EXPECT_NE(small.revision, atThree);
    EXPECT_LT(small.geometry.vertices.size(), verticesAtThree);
    EXPECT_EQ(mesh->ShownAt(3).revision, mesh->Revision()) << "two steps larger";

    settledAt(3);
    const Mesh::Shown larger = mesh->ShownAt(5);
    EXPECT_NE(larger.revision, mesh->Revision());
    EXPECT_GT(larger.geometry.vertices.size(), verticesAtThree);
    EXPECT_LT(larger.geometry.vertices.size(), own);
    test::Frames(1);
    EXPECT_EQ(mesh->ShownAt(7).revision, mesh->Revision()) << "a step further before it kept its size";
}

/// A tube's sides follow its radius on screen, and its rings the bends of its path: each straight piece between two
/// rings kept lies within half a pixel of the arc that it stands for, on the outside of the bend, where it is deepest,
/// or within a twenty-fourth of the bend's radius, up to a pixel, as round shapes do.
TEST(Mesh, TubesHaveTheSidesAndRingsThatTheirSizeOnScreenShows) {
    constexpr float arcRadius = 2;
    constexpr int pieces = 64;
    std::string arc;
    for (int i = 0; i <= pieces; ++i) {
        const float angle = pi / 2 * i / pieces;
        arc += fmt::format("{}{} {} 0", i > 0 ? ", " : "", arcRadius * std::cos(angle), arcRadius * std::sin(angle));
    }
    struct Case {
        float tubeRadius;
        float pixelsPerUnit;
        int sides;
        int fewestRings;
        int mostRings;
    };
    const Case cases[] = {
        {0.1f, 1024, 10, pieces / 2 + 1, pieces / 2 + 1},
        {0.1f, 64, 8, 7, 12},
        {0.1f, 4, 3, 4, 8},
        {0.6f, 64, 10, 7, 12},
    };
    for (const auto& [tubeRadius, pixelsPerUnit, sides, fewestRings, mostRings] : cases) {
        const std::string at = fmt::format("{} at {}", tubeRadius, pixelsPerUnit);
        const auto mesh =
            MeshOf(fmt::format(R"(<Tube points="{}" smooth="false" tubeRadius="{}" segments="10"/>)", arc, tubeRadius));
        mesh->ShownAt(pixelsPerUnit);
        test::Frames(30);
        const Mesh::Shown shown = mesh->ShownAt(pixelsPerUnit);
        const Geometry& geometry = shown.geometry.vertices.empty() ? mesh->GetGeometry() : shown.geometry;
        // Rows of sides + 1 vertices: a tip, the rings, a tip.
        const auto& vertices = geometry.vertices;
        const auto atStart = std::ranges::count_if(vertices, [](const MeshVertex& vertex) { return vertex.uv.x == 0; });
        EXPECT_EQ(atStart / 2 - 1, sides) << at;
        const float crossSection = sides / 2.0f * std::sin(2 * pi / sides) * tubeRadius * tubeRadius;
        EXPECT_NEAR(Volume(geometry) / (pi / 2 * arcRadius * crossSection), 1, 0.1) << at;
        const int rings = static_cast<int>(vertices.size()) / (sides + 1) - 2;
        EXPECT_GE(rings, fewestRings) << at;
        EXPECT_LE(rings, mostRings) << at;
        float before = 0;
        for (int ring = 0; ring < rings; ++ring) {
            Vec3 center;
            for (int side = 0; side < sides; ++side) center += vertices[(ring + 1) * (sides + 1) + side].position;
            const float angle = std::atan2(center.y, center.x);
            const float bend = (arcRadius + tubeRadius) * pixelsPerUnit;
            const float deepest = bend * (1 - std::cos((angle - before) / 2));
            // Tested at the path's own points, which may lie half a piece of the path off the middle of a ring's.
            EXPECT_LE(deepest, 1.03f * std::clamp(bend / 24, 0.5f, 1.0f)) << at << ", ring " << ring;
            before = angle;
        }
    }
}

TEST(Mesh, RefusesWhatIsNoShape) {
    for (const char* shapes :
         {"<Lathe/>", R"(<Extrusion points="0 0, 1 1, 0 0"/>)", R"(<Sector angle="0"/>)", "<Tube/>"}) {
        EXPECT_THROW(MeshOf(shapes), FormatError) << shapes;
    }
    EXPECT_THROW(Mesh({.vertices = {{}, {}}, .subMeshes = {{0, 1, 2}}}), ArgumentError);
}

TEST(Mesh, KeepsNoSpareRoomAfterBeingBuilt) {
    const auto mesh = MeshOf(R"(<Sphere radius="1" segments="48"/><Box position="2 0 0" copies="5" subMesh="1"/>)");
    const auto& [vertices, subMeshes] = mesh->GetGeometry();
    EXPECT_EQ(vertices.capacity(), vertices.size());
    ASSERT_EQ(subMeshes.size(), 2);
    for (const auto& indices : subMeshes) EXPECT_EQ(indices.capacity(), indices.size());
}

TEST(Mesh, ClockwiseTrianglesFaceTheViewer) {
    Mesh mesh({.vertices = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}}, .subMeshes = {{0, 1, 2}}});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.GetGeometry().vertices[0].normal, -Axis::forward);
}

}  // namespace
}  // namespace sw
