#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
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
float Volume(const Mesh& mesh) {
    const auto& [vertices, subMeshes] = mesh.GetGeometry();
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
    for (const auto& [shapes, volume] : cases) EXPECT_NEAR(Volume(*MeshOf(shapes)) / volume, 1, 0.03) << shapes;
}

TEST(Mesh, RefusesWhatIsNoShape) {
    for (const char* shapes :
         {"<Lathe/>", R"(<Extrusion points="0 0, 1 1, 0 0"/>)", R"(<Sector angle="0"/>)", "<Tube/>"}) {
        EXPECT_THROW(MeshOf(shapes), FormatError) << shapes;
    }
    EXPECT_THROW(Mesh({.vertices = {{}, {}}, .subMeshes = {{0, 1, 2}}}), ArgumentError);
}

TEST(Mesh, ClockwiseTrianglesFaceTheViewer) {
    Mesh mesh({.vertices = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}}, .subMeshes = {{0, 1, 2}}});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.GetGeometry().vertices[0].normal, -Axis::forward);
}

}  // namespace
}  // namespace sw
