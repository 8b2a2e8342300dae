#include "engine/backend/triangle_runs.h"

namespace sw {
namespace {

/// How far a face may turn from the mean direction of the run so far before a new run begins: wider runs are left
/// out less often for facing away, narrower ones cost more tests.
const float turnCos = std::cos(glm::radians(20.0f));
/// Widens each cone, so that the rounding of the driver's sums cannot cull a face that the cone calls seen.
constexpr float spreadSpare = 1e-3f;

Vec3 FaceNormal(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> corners) {
    const Vec3 a = vertices[corners[0]].position;
    return glm::cross(vertices[corners[1]].position - a, vertices[corners[2]].position - a);
}

/// The steps of a run's box along each axis.
constexpr double boxSteps = 65535;
constexpr double axisSteps = 32767;

TriangleRun Describe(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices, const Bounds& whole,
                     std::size_t first, std::size_t count) {
    TriangleRun run{.first = static_cast<std::uint32_t>(first), .count = static_cast<std::uint16_t>(count)};
    const std::span<const std::uint32_t> corners = indices.subspan(first, count);
    Bounds box{vertices[corners[0]].position, vertices[corners[0]].position};
    for (std::uint32_t corner : corners) box.Encapsulate(vertices[corner].position);
    for (int i = 0; i < 3; ++i) {
        const double size = static_cast<double>(whole.max[i]) - whole.min[i];
        const auto steps = [&](float at) {
            return size > 0 ? (at - static_cast<double>(whole.min[i])) / size * boxSteps : 0;
        };
        run.low[i] = static_cast<std::uint16_t>(std::clamp(std::floor(steps(box.min[i])), 0.0, boxSteps));
        run.high[i] = static_cast<std::uint16_t>(std::clamp(std::ceil(steps(box.max[i])), 0.0, boxSteps));
    }
    Vec3 sum;
    for (std::size_t i = 0; i < count; i += 3) {
        if (const Vec3 normal = FaceNormal(vertices, corners.subspan(i, 3)); normal != Vec3()) {
            sum += Normalized(normal);
        }
    }
    if (sum == Vec3()) return run;
    const Vec3 axis = Normalized(sum);
    float leastCos = 1;
    for (std::size_t i = 0; i < count; i += 3) {
        if (const Vec3 normal = FaceNormal(vertices, corners.subspan(i, 3)); normal != Vec3()) {
            leastCos = std::min(leastCos, glm::dot(Normalized(normal), axis));
        }
    }
    // The spare also covers the rounding of the axis to its steps.
    const float spread = std::acos(std::clamp(leastCos, -1.0f, 1.0f)) + spreadSpare;
    if (spread < pi / 2) {
        run.spreadCos = std::cos(spread);
        for (int i = 0; i < 3; ++i) run.axis[i] = static_cast<std::int16_t>(std::lround(axis[i] * axisSteps));
    }
    return run;
}

}  // namespace

std::vector<TriangleRun> CutIntoRuns(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                                     const Bounds& whole, int most) {
    std::vector<TriangleRun> runs;
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t start = 0; start < triangles;) {
        Vec3 sum;
        std::size_t end = start;
        for (; end < triangles && end - start < static_cast<std::size_t>(most); ++end) {
            const Vec3 normal = FaceNormal(vertices, indices.subspan(3 * end, 3));
            // A face of no area shows nothing, whichever way it is taken to face.
            if (normal == Vec3()) continue;
            const Vec3 direction = Normalized(normal);
            if (sum != Vec3() && glm::dot(direction, Normalized(sum)) < turnCos) break;
            sum += direction;
        }
        runs.push_back(Describe(vertices, indices, whole, 3 * start, 3 * (end - start)));
        start = end;
    }
    return runs;
}

RunSight::RunSight(const Mat4& viewProjection, const MeshInstance& copy, bool twoSided, const Bounds& whole)
    : culls(!twoSided) {
    Mat4 model(1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) model[column][row] = copy.matrixRows[row][column];
    }
    const Mat4 all = viewProjection * model;
    const glm::mat4 rows = glm::transpose(all);
    const Vec4 x = rows[0], y = rows[1], z = rows[2], w = rows[3];
    planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    // The point that x, y and w of the clip space all lose: the eye. Each part is a minor of those three rows, with
    // the sign that makes a face's area on screen -dot(n, eye.xyz - eye.w * p) times a positive number.
    const auto minor = [&](int a, int b, int c) {
        return glm::dot(Vec3(x[a], x[b], x[c]), glm::cross(Vec3(y[a], y[b], y[c]), Vec3(w[a], w[b], w[c])));
    };
    eye = {-minor(1, 2, 3), minor(0, 2, 3), -minor(0, 1, 3), minor(0, 1, 2)};
    origin = whole.min;
    step = whole.Size() / static_cast<float>(boxSteps);
    // Most copies lie wholly in the view, and their runs need no test against its planes.
    const Vec3 center = whole.Center();
    const Vec3 half = whole.Size() * 0.5f;
    planesMet = 0;
    for (const Vec4& plane : planes) {
        const Vec3 normal(plane);
        const float reach = glm::dot(glm::abs(normal), half);
        const float scale = glm::dot(glm::abs(normal), glm::abs(center)) + reach + std::abs(plane.w);
        const float nearest = glm::dot(normal, center) + plane.w - reach;
        if (nearest > 1e-5f * scale) continue;
        planes[planesMet++] = plane;
    }
}

bool RunSight::CanShow(const TriangleRun& run) const {
    const Vec3 low = origin + Vec3(run.low[0], run.low[1], run.low[2]) * step;
    const Vec3 high = origin + Vec3(run.high[0], run.high[1], run.high[2]) * step;
    const Vec3 center = (low + high) * 0.5f;
    // Rounded outwards, by as much as the sums above round.
    const Vec3 halfSize = (high - low) * (0.5f + 1e-6f) + (glm::abs(center) + step) * 1e-6f;
    for (int i = 0; i < planesMet; ++i) {
        const Vec3 normal(planes[i]);
        const float reach = glm::dot(glm::abs(normal), halfSize);
        const float scale = glm::dot(glm::abs(normal), glm::abs(center)) + reach + std::abs(planes[i].w);
        if (glm::dot(normal, center) + planes[i].w + reach < -1e-5f * scale) return false;
    }
    if (!culls || run.spreadCos < 0) return true;
    // The most that dot(n, eye.xyz - eye.w * p) reaches over the cone's directions and the box's points, against a
    // margin for the rounding of the driver's sums; the sum of the magnitudes stands in for a length.
    const Vec3 axis = Vec3(run.axis[0], run.axis[1], run.axis[2]) / static_cast<float>(axisSteps);
    const Vec3 toEye = Vec3(eye) - eye.w * center;
    const float radius = std::abs(eye.w) * glm::dot(halfSize, Vec3(1));
    const float margin = 1e-3f * (glm::dot(glm::abs(toEye), Vec3(1)) + radius);
    const float along = glm::dot(axis, toEye);
    const float closest = along * run.spreadCos + radius + margin;
    if (closest >= 0) return true;
    const float across = std::sqrt(std::max(glm::dot(toEye, toEye) - along * along, 0.0f));
    return closest + across * std::sqrt(1 - run.spreadCos * run.spreadCos) >= 0;
}

}  // namespace sw
