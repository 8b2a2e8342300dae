#pragma once

#include <optional>

#include "base/geometry.h"

namespace sw {

/// Between an object's own plane (z = 0) and the screen's pixels, with or without perspective.
class ScreenMapping {
public:
    explicit ScreenMapping(const Mat4& localToScreen);

    /// Empty when a corner lies behind the camera.
    Rect Bounds(const Rect& local) const;
    /// Nothing when the plane is seen edge on, is scaled to nothing, or lies behind the camera there.
    std::optional<Vec2> ToLocal(Vec2 screenPoint) const;
    bool Contains(const Rect& local, Vec2 screenPoint) const;

private:
    glm::mat3 matrix;
};

}  // namespace sw
