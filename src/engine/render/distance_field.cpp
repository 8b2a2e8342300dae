#include "engine/render/distance_field.h"

#include <vector>

namespace sw {
namespace {

constexpr float far = 1e9f;

/// The exact squared distance transform by lower envelopes of parabolas (Felzenszwalb and Huttenlocher).
class DistanceGrid {
public:
    DistanceGrid(Size2 itsSize, float fill)
        : size(itsSize),
          squares(static_cast<std::size_t>(size.x) * size.y, fill),
          heights(std::max(size.x, size.y)),
          apexes(heights.size()),
          starts(heights.size() + 1) {}

    float& At(int x, int y) { return squares[y * size.x + x]; }

    void Transform() {
        for (int x = 0; x < size.x; ++x) TransformLine(&At(x, 0), size.x, size.y);
        for (int y = 0; y < size.y; ++y) TransformLine(&At(0, y), 1, size.x);
    }

private:
    void TransformLine(float* line, int stride, int length) {
        for (int i = 0; i < length; ++i) heights[i] = line[i * stride];
        const auto crossing = [&](int a, int b) { return (heights[b] - heights[a] + (b * b - a * a)) / (2 * (b - a)); };
        apexes[0] = 0;
        starts[0] = -infinity;
        starts[1] = infinity;
        for (int i = 1, last = 0; i < length; ++i) {
            float start = crossing(apexes[last], i);
            while (start <= starts[last]) start = crossing(apexes[--last], i);
            apexes[++last] = i;
            starts[last] = start;
            starts[last + 1] = infinity;
        }
        for (int i = 0, piece = 0; i < length; ++i) {
            while (starts[piece + 1] < i) ++piece;
            const int offset = i - apexes[piece];
            line[i * stride] = heights[apexes[piece]] + offset * offset;
        }
    }

    Size2 size;
    std::vector<float> squares;
    std::vector<float> heights;
    std::vector<int> apexes;
    std::vector<float> starts;
};

}  // namespace

Bitmap MakeDistanceField(const Bitmap& coverage, int spread) {
    Bitmap field((coverage.size + 1) / 2 + 2 * spread);
    DistanceGrid toShape(field.size * 2, far);
    DistanceGrid toBackground(field.size * 2, 0);
    for (int y = 0; y < coverage.size.y; ++y) {
        for (int x = 0; x < coverage.size.x; ++x) {
            const int alpha = coverage.At(x, y).a;
            if (alpha == 0) continue;
            const float depth = alpha / 255.0f - 0.5f;
            toShape.At(x + 2 * spread, y + 2 * spread) = depth < 0 ? depth * depth : 0;
            toBackground.At(x + 2 * spread, y + 2 * spread) = alpha == 255 ? far : depth > 0 ? depth * depth : 0;
        }
    }
    toShape.Transform();
    toBackground.Transform();

    const auto depthAt = [&](int x, int y) { return std::sqrt(toBackground.At(x, y)) - std::sqrt(toShape.At(x, y)); };
    for (int y = 0; y < field.size.y; ++y) {
        for (int x = 0; x < field.size.x; ++x) {
            const float sum = depthAt(2 * x, 2 * y) + depthAt(2 * x + 1, 2 * y) + depthAt(2 * x, 2 * y + 1) +
                              depthAt(2 * x + 1, 2 * y + 1);
            const float texelsInside = sum / 4 / 2;
            field.At(x, y) = Color32::From(Colors::white.WithAlpha(0.5f + texelsInside / (2 * spread)));
        }
    }
    return field;
}

}  // namespace sw
