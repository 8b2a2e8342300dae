/*
 * Turns a camera's pose and projection into conversions between world points and pixels, a
 * visibility test and a resolution for painters. The constructor works out the combined matrix and
 * the six clip planes, and the methods only read them. Depth ties them together: `ToPixels` gives
 * it out, `FromPixels` needs it back, and it sets the divisor that sizes art.
 */
#include "engine/render/viewpoint.h"

#include <limits>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/painter.h"

namespace sw {
namespace {

constexpr float smallestDivisor = 1e-6f;
/// Art nearer than this is not rasterised any finer.
constexpr float nearestSharpDepth = 1;

}  // namespace

Viewpoint::Viewpoint(Vec3 itsPosition, Quat itsRotation, const Mat4& itsProjection, Vec2 itsPixels)
    : position(itsPosition),
      rotation(itsRotation),
      projection(itsProjection),
      viewProjection(projection * glm::translate(glm::mat4_cast(glm::inverse(rotation)), -position)),
      pixels(itsPixels) {
    // glm stores columns, so the transpose lets a row be read as one vector. A point is inside
    // when w plus or minus x, y or z is never negative.
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

float Viewpoint::DepthOf(Vec3 point) const {
    return glm::dot(point - position, rotation * Axis::forward);
}

Vec3 Viewpoint::ToPixels(Vec3 point) const {
    const Vec4 clip = viewProjection * Vec4(point, 1);
    const float divisor = std::abs(clip.w) < smallestDivisor ? smallestDivisor : clip.w;
    return {(Vec2(clip) / divisor + 1.0f) / 2.0f * pixels, DepthOf(point)};
}

Vec3 Viewpoint::FromPixels(Vec3 pixelsAndDepth) const {
    const float depth = pixelsAndDepth.z;
    // Less the shift of a projection whose middle is not the screen's.
    const Vec2 centre = Vec2(projection[2]) * depth + Vec2(projection[3]);
    // Undoes `ToPixels`: with 800 pixels across, 600 becomes 600 / 800 * 2 - 1 = 0.5, which the
    // divisor takes back to clip space.
    const Vec2 clip = (Vec2(pixelsAndDepth) / pixels * 2.0f - 1.0f) * DivisorAt(depth) - centre;
    return position + rotation * Vec3(clip.x / projection[0].x, clip.y / projection[1].y, depth);
}

bool Viewpoint::Sees(const Bounds& bounds) const {
    return std::ranges::all_of(planes, [&](Vec4 plane) {
        // The second term is how far the box reaches along the plane's normal. For a normal of
        // (0.6, 0.8, 0) and half sizes of 1 it is 1.4, so only a centre below -1.4 puts the box
        // outside.
        return glm::dot(plane, Vec4(bounds.Center(), 1)) + glm::dot(glm::abs(Vec3(plane)), bounds.Size() / 2.0f) >= 0;
    });
}

float Viewpoint::PixelsPerUnitAt(float depth) const {
    const float divisor = DivisorAt(depth);
    // Written as a negation so that a NaN divisor also gives infinity.
    if (!(divisor > smallestDivisor)) return std::numeric_limits<float>::infinity();
    return std::max(std::abs(projection[0].x) * pixels.x, std::abs(projection[1].y) * pixels.y) / 2 / divisor;
}

void Viewpoint::Stand(Painter& painter, const Mat4& toWorld) const {
    const float depth = std::max(DepthOf(toWorld[3]), nearestSharpDepth);
    const float scale = std::max(glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])));
    painter.SetPlane(toWorld, scale * projection[1].y * pixels.y / 2 / DivisorAt(depth));
}

void Viewpoint::Face(Painter& painter, Vec3 point, float counterClockwiseDegrees) const {
    Stand(painter, ComposeMatrix(point, rotation * AngleAxis(counterClockwiseDegrees, Axis::forward), Vec3(1)));
}

}  // namespace sw
