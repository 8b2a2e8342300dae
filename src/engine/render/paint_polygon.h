#pragma once

#include <array>
#include <span>

#include "base/geometry.h"

namespace sw {

struct PaintCorner {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

/// A quad, and what is left of it after cutting. Cutting here rather than on the graphics card lets drawing under
/// different clips share a draw call.
class PaintPolygon {
public:
    PaintPolygon(const Rect& rect, const Rect& uv, Vec4 bottomColor, Vec4 topColor);

    std::span<PaintCorner> Corners() { return {corners.data(), count}; }
    /// Keeps the side of the line through `point` that `inward` points to.
    void Cut(Vec2 point, Vec2 inward);
    void CutTo(const Rect& rect);

private:
    /// Each cut adds a corner at most: two for a fill and four for a clip.
    static constexpr std::size_t capacity = 10;

    std::array<PaintCorner, capacity> corners;
    std::size_t count = 4;
};

}  // namespace sw
