/*
 * Builds a quad that carries a texture place and a colour at each corner, and cuts it by straight
 * lines one after another. Each cut rewrites the corners in place, so the next works on what the
 * last one left. Cutting to a rectangle is four such cuts, one for each side.
 */
#include "engine/render/paint_polygon.h"

namespace sw {

PaintPolygon::PaintPolygon(const Rect& rect, const Rect& uv, Vec4 bottomColor, Vec4 topColor)
    : corners{{{rect.min, uv.min, bottomColor},
               {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, topColor},
               {rect.max, uv.max, topColor},
               {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, bottomColor}}} {}

void PaintPolygon::Cut(Vec2 point, Vec2 inward) {
    const auto depthOf = [&](const PaintCorner& corner) { return glm::dot(corner.position - point, inward); };
    if (std::ranges::all_of(Corners(), [&](const PaintCorner& corner) { return depthOf(corner) >= 0; })) return;
    const auto before = corners;
    // Starting again from zero lets the kept corners be written over the old ones, which `before`
    // still holds.
    const std::size_t countBefore = std::exchange(count, 0);
    const auto keep = [&](const PaintCorner& corner) {
        if (count < capacity) corners[count++] = corner;
    };
    for (std::size_t i = 0; i < countBefore; ++i) {
        const PaintCorner& from = before[i];
        const PaintCorner& to = before[(i + 1) % countBefore];
        if (depthOf(from) >= 0) keep(from);
        if ((depthOf(from) >= 0) == (depthOf(to) >= 0)) continue;
        // One end is inside and the other is not, so the divisor is not zero. Depths of 3 and -1
        // give 0.75, three quarters of the way.
        const float t = depthOf(from) / (depthOf(from) - depthOf(to));
        keep({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
    }
}

void PaintPolygon::CutTo(const Rect& rect) {
    // Most of what is clipped lies wholly inside, and each cut would keep it whole.
    const auto isInside = [&](const PaintCorner& corner) {
        return corner.position.x >= rect.min.x && corner.position.y >= rect.min.y && corner.position.x <= rect.max.x &&
               corner.position.y <= rect.max.y;
    };
    if (std::ranges::all_of(Corners(), isInside)) return;
    Cut(rect.min, {1, 0});
    Cut(rect.min, {0, 1});
    Cut(rect.max, {-1, 0});
    Cut(rect.max, {0, -1});
}

}  // namespace sw
