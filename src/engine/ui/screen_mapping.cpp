/*
 * Maps between an object's plane and the screen with one 3x3 matrix. The z column is dropped
 * because it adds nothing where z is 0, and the z row because no result needs depth. Contains
 * works in local space, through ToLocal.
 */
#include "engine/ui/screen_mapping.h"

namespace sw {
namespace {

Vec3 WithoutDepth(Vec4 column) {
    return {column.x, column.y, column.w};
}

}  // namespace

ScreenMapping::ScreenMapping(const Mat4& localToScreen)
    : matrix(WithoutDepth(localToScreen[0]), WithoutDepth(localToScreen[1]), WithoutDepth(localToScreen[3])) {}

Rect ScreenMapping::Bounds(const Rect& local) const {
    Rect bounds{Vec2(infinity), Vec2(-infinity)};
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec3 projected = matrix * Vec3(corner, 1);
        // Dividing by zero or less would fail or mirror the point, so one such corner empties the
        // whole result.
        if (projected.z <= 0) return {};
        const Vec2 point = Vec2(projected) / projected.z;
        bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
    }
    return bounds;
}

std::optional<Vec2> ScreenMapping::ToLocal(Vec2 screenPoint) const {
    if (glm::determinant(matrix) == 0) return std::nullopt;
    const Vec3 local = glm::inverse(matrix) * Vec3(screenPoint, 1);
    return local.z > 0 ? std::optional(Vec2(local) / local.z) : std::nullopt;
}

bool ScreenMapping::Contains(const Rect& local, Vec2 screenPoint) const {
    const std::optional<Vec2> point = ToLocal(screenPoint);
    return point && local.Contains(*point);
}

}  // namespace sw
