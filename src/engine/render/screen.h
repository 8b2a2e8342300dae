#pragma once

#include <optional>

#include "base/geometry.h"

namespace sw {

using Size2 = glm::ivec2;

/// What is drawn to, in pixels with the origin at the bottom left. It has a size with or without a window.
class Screen {
public:
    static constexpr Size2 defaultSize{540, 960};

    static int Width();
    static int Height();
    static Vec2 Size();
    static Rect Area() { return {{}, Size()}; }
    /// The part that no notch or system bar covers. A window has none.
    static Rect SafeArea() { return Area(); }
    static float Dpi();

    /// Without a `dpi` the screen counts as that of a phone whose short side is 360 points, at 160 points an inch.
    /// Throws `ArgumentError` for a size or density that is not positive.
    static void Set(Size2 pixels, std::optional<float> dpi = {});
};

}  // namespace sw
