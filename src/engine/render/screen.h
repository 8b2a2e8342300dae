#pragma once

#include <optional>

#include "base/geometry.h"

namespace sw {

using Size2 = glm::ivec2;

struct ScreenInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// What is drawn to, in pixels with the origin at the bottom left. It has a size with or without a window.
class Screen {
public:
    static constexpr Size2 defaultSize{540, 960};

    static int Width();
    static int Height();
    static Vec2 Size();
    static Rect Area() { return {{}, Size()}; }
    /// The part that no notch or system bar covers: the whole area, unless the phone tells its insets.
    static Rect SafeArea();
    static float Dpi();

    /// Without a `dpi` the screen counts as that of a phone whose short side is 360 points, at 160 points an inch.
    /// Throws `ArgumentError` for a size or density that is not positive.
    static void Set(Size2 pixels, std::optional<float> dpi = {});
    /// The pixels that a notch or the system bars cover at each edge. They hold across changes of the size; insets
    /// wider than the screen leave an empty safe area. Throws `ArgumentError` for a negative one.
    static void SetSafeInsets(ScreenInsets insets);
};

}  // namespace sw
