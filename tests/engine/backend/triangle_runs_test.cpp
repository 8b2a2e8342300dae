#include "engine/backend/triangle_runs.h"

#include <random>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/mesh/surface.h"

namespace sw {
namespace {

/// A ball of radius 1 about the origin, or of its top down to `reach` (pi / 2 for a bowl), with normals outwards.
Geometry Ball(int columns, int rows, float reach = pi) {
    Surface surface;
    surface.AddGrid(columns, rows, [&](int column, int row) {
        const float down = reach * static_cast<float>(row) / static_cast<float>(rows);
        const float around = 2 * pi * static_cast<float>(column) / static_cast<float>(columns);
        const Vec3 normal(std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around));
        return MeshVertex{normal, normal, {}};
    });
    Geometry geometry;
    surface.AppendTo(geometry, 0, Colors::white);
    return geometry;
}

/// Triangles of every direction, strewn about the origin.
Geometry Litter(std::mt19937& random) {
    std::uniform_real_distribution<float> within(-1, 1);
    Geometry geometry;
    geometry.subMeshes.emplace_back();
    for (std::uint32_t i = 0; i < 300; ++i) {
        geometry.vertices.push_back({{within(random), within(random), within(random)}});
        geometry.subMeshes[0].push_back(i);
    }
    return geometry;
}

/// Whether the driver could give a triangle of these clip-space corners a pixel: not wholly outside one side of the
/// view, and, where it culls faces, not anticlockwise on screen.
bool CouldShow(const std::array<Vec4, 3>& corners, bool twoSided) {
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            const bool isOut = std::ranges::all_of(corners, [&](Vec4 c) { return side * c[axis] > c.w; });
            if (isOut) return false;
        }
    }
    const auto onScreen = [](Vec4 c) { return Vec3(c.x, c.y, c.w); };
    return twoSided ||
           glm::determinant(glm::mat3(onScreen(corners[0]), onScreen(corners[1]), onScreen(corners[2]))) <= 0;
}

MeshInstance CopyWith(const Mat4& model) {
    const Mat4 rows = glm::transpose(model);
    return {.matrixRows = {rows[0], rows[1], rows[2]}};
}

// Against what the driver does with each triangle: over many views (with perspective and without) and copies (turned,
// stretched, mirrored, partly or wholly out of view), a run is left out only where none of its triangles could give a
// pixel; and the runs cover the list in order.
TEST(TriangleRuns, AreLeftOutOnlyWhereNoTriangleOfThemCouldShow) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> within(-1, 1);
    std::vector<Geometry> meshes{Ball(32, 16), Ball(7, 3), Ball(24, 6, pi / 2), Litter(random)};
    std::int64_t leftOut = 0;
    std::int64_t leftOutFacingAway = 0;
    std::int64_t runsTried = 0;
    for (const Geometry& mesh : meshes) {
        const std::vector<std::uint32_t>& list = mesh.subMeshes[0];
        Bounds bounds{mesh.vertices[0].position, mesh.vertices[0].position};
        for (const MeshVertex& vertex : mesh.vertices) bounds.Encapsulate(vertex.position);
        const std::vector<TriangleRun> runs = CutIntoRuns(mesh.vertices, list, bounds);
        std::uint32_t next = 0;
        for (const TriangleRun& run : runs) {
            ASSERT_EQ(run.first, next);
            ASSERT_TRUE(run.count > 0 && run.count % 3 == 0 && run.count <= 3 * 64);
            next += run.count;
        }
        ASSERT_EQ(next, list.size());
        for (int trial = 0; trial < 400; ++trial) {
            const Vec3 eye = Vec3(within(random), within(random), within(random)) * 6.0f;
            const Mat4 projection = trial % 4 == 0 ? glm::ortho(-3.0f, 3.0f, -3.0f, 3.0f, 0.3f, 30.0f)
                                                   : glm::perspective(glm::radians(50.0f), 0.6f, 0.3f, 30.0f);
            const Vec3 target = Vec3(within(random), within(random), within(random));
            const Mat4 viewProjection = projection * glm::lookAt(eye, target, Axis::up);
            Vec3 scale(0.3f + 2 * std::abs(within(random)), 0.3f + 2 * std::abs(within(random)), 1);
            if (trial % 3 == 0) scale.x = -scale.x;
            const Quat turn = glm::normalize(Quat(within(random), within(random), within(random), within(random)));
            const Mat4 model = ComposeMatrix(Vec3(within(random), within(random), within(random)) * 2.0f, turn, scale);
            const bool twoSided = trial % 5 == 0;
            const RunSight sight(viewProjection, CopyWith(model), twoSided, bounds);
            const RunSight anySide(viewProjection, CopyWith(model), true, bounds);
            const Mat4 all = viewProjection * model;
            for (const TriangleRun& run : runs) {
                ++runsTried;
                if (sight.CanShow(run)) continue;
                ++leftOut;
                if (anySide.CanShow(run)) ++leftOutFacingAway;
                for (std::uint32_t i = run.first; i < run.first + run.count; i += 3) {
                    std::array<Vec4, 3> corners;
                    for (int corner = 0; corner < 3; ++corner) {
                        corners[corner] = all * Vec4(mesh.vertices[list[i + corner]].position, 1);
                    }
                    ASSERT_FALSE(CouldShow(corners, twoSided)) << "trial " << trial << ", triangle " << i / 3;
                }
            }
        }
    }
    // Both ways of being left out are met often enough for the above to mean something.
    EXPECT_GT(leftOutFacingAway, runsTried / 10);
    EXPECT_GT(leftOut - leftOutFacingAway, runsTried / 10);
}

}  // namespace
}  // namespace sw
