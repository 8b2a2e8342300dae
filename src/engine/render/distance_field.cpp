/*
 * Measures how far each pixel lies from a shape's outline and stores that as alpha. `DistanceGrid`
 * does the work in its constructor: it first places edge points where coverage changes, then two
 * sweeps hand the index of the nearest edge from pixel to pixel, and only then can `DepthAt` be
 * asked. No state outlives a call, so fields can be made on a worker thread.
 */
#include "engine/render/distance_field.h"

#include <vector>

namespace sw {
namespace {

/// A piece of the outline, found to a fraction of a pixel from the coverage around it.
struct Edge {
    // In the grid's coordinates, margin included, with pixel centres at whole numbers.
    Vec2 point;
    // Points to where coverage grows.
    Vec2 inward;
};

class DistanceGrid {
public:
    DistanceGrid(const Bitmap& itsCoverage, Size2 itsSize, int itsMargin)
        : coverage(itsCoverage), size(itsSize), margin(itsMargin), nearest(size.x * size.y, none) {
        FindEdges();
        Sweep(1);
        Sweep(-1);
    }

    /// Negative outside the shape.
    float DepthAt(int x, int y) const {
        const int index = nearest[y * size.x + x];
        // The sweeps carry even a single edge to every pixel, so this is left only when the
        // coverage is empty everywhere.
        if (index == none) return -infinity;
        const Vec2 offset = Vec2(x, y) - edges[index].point;
        const float distance = glm::length(offset);
        // Close by, the edge is better taken as a line than as a point.
        const float toLine = std::abs(glm::dot(offset, edges[index].inward));
        // A pixel of alpha 0.75 has its own edge 0.25 away: the root is 0 and the line gives 0.25.
        // At a distance of 10 the root is 9.97, so far off the point decides and corners come out
        // round.
        const float depth = std::max(toLine, std::sqrt(std::max(0.0f, distance * distance - 0.5f)));
        return AlphaAt(x, y) >= 0.5f ? depth : -depth;
    }

private:
    static constexpr int none = -1;

    float AlphaAt(int x, int y) const {
        x -= margin;
        y -= margin;
        // Outside the bitmap counts as empty, so a shape that touches its border still gets an
        // outline there.
        return x < 0 || y < 0 || x >= coverage.size.x || y >= coverage.size.y ? 0 : coverage.At(x, y).a / 255.0f;
    }

    void FindEdges() {
        for (int y = margin; y < margin + coverage.size.y; ++y) {
            for (int x = margin; x < margin + coverage.size.x; ++x) {
                const auto at = [&](int dx, int dy) { return AlphaAt(x + dx, y + dy); };
                const float alpha = at(0, 0);
                // Skips empty pixels and full ones inside the shape. A full pixel beside an empty
                // one stays, or a hard edge without partial coverage would be missed.
                if (alpha == 0 || (alpha == 1 && std::min({at(-1, 0), at(1, 0), at(0, -1), at(0, 1)}) > 0)) continue;
                const float rising = at(1, 1) - at(-1, -1);
                const float falling = at(1, -1) - at(-1, 1);
                // The right column less the left, and the row below less the one above, with the
                // middle counted twice. An empty left column beside full pixels gives (4, 0), so
                // `inward` is (1, 0).
                const Vec2 inward = Normalized(
                    Vec2(2 * (at(1, 0) - at(-1, 0)) + rising + falling, 2 * (at(0, 1) - at(0, -1)) + rising - falling));
                nearest[y * size.x + x] = static_cast<int>(edges.size());
                edges.push_back({Vec2(x, y) - inward * (alpha - 0.5f), inward});
            }
        }
    }

    /// Each pixel takes over a nearer edge from the neighbours that this sweep has already passed.
    void Sweep(int step) {
        const Size2 start = step > 0 ? Size2(0) : size - 1;
        for (int y = start.y; y >= 0 && y < size.y; y += step) {
            for (int x = start.x; x >= 0 && x < size.x; x += step) {
                Adopt(x, y, x - step, y);
                for (int dx : {-1, 0, 1}) Adopt(x, y, x + dx, y - step);
            }
            // Goes back along the finished row, so that edges also travel against `step` before
            // the next row reads this one.
            for (int x = size.x - 1 - start.x; x >= 0 && x < size.x; x -= step) Adopt(x, y, x + step, y);
        }
    }

    void Adopt(int x, int y, int fromX, int fromY) {
        if (fromX < 0 || fromY < 0 || fromX >= size.x || fromY >= size.y) return;
        const int offered = nearest[fromY * size.x + fromX];
        int& own = nearest[y * size.x + x];
        if (offered == none || offered == own) return;
        // Measured to the edge's own point and not added up from step to step, so errors do not
        // grow along the way.
        const auto squareTo = [&](int index) {
            const Vec2 offset = Vec2(x, y) - edges[index].point;
            return glm::dot(offset, offset);
        };
        if (own == none || squareTo(offered) < squareTo(own)) own = offered;
    }

    const Bitmap& coverage;
    Size2 size;
    int margin;
    std::vector<int> nearest;
    std::vector<Edge> edges;
};

}  // namespace

Bitmap MakeDistanceField(const Bitmap& coverage, int spread) {
    Bitmap field(coverage.size + 2 * spread);
    const DistanceGrid grid(coverage, field.size, spread);
    for (int y = 0; y < field.size.y; ++y) {
        for (int x = 0; x < field.size.x; ++x) {
            // With a `spread` of 10, a depth of -5 becomes 0.25 and the outline 0.5.
            field.At(x, y) = Color32::From(Colors::white.WithAlpha(0.5f + grid.DepthAt(x, y) / (2 * spread)));
        }
    }
    return field;
}

}  // namespace sw
