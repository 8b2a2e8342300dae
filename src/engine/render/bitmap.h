/*
 * Holds pixels of four 8-bit channels in one row-by-row array, and converts single colours between
 * bytes and floats.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "engine/render/screen.h"

namespace sw {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static constexpr Color32 From(Color color) {
        // Clamped first, since the cast needs a value that fits a byte; the added half makes it
        // round, so 0.5 gives 128.
        const auto byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

/// Pixels row by row, with row 0 at the bottom.
struct Bitmap {
    Bitmap() = default;
    explicit Bitmap(Size2 itsSize, Color32 fill = {})
        : size(itsSize), pixels(static_cast<std::size_t>(size.x) * size.y, fill) {}

    // The range is not checked. In a bitmap 4 wide, x 1 and y 2 give index 9.
    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.x + x]; }
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.x + x]; }

    void Premultiply();
    void Unpremultiply();

    // Must stay declared before `pixels`, whose initialiser in the constructor reads it.
    Size2 size;
    std::vector<Color32> pixels;
};

}  // namespace sw
