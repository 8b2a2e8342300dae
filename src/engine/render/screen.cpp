/*
 * Holds the one screen's size, density and safe insets as shared state of the whole program, with
 * usable values before `Set` is first called. Both setters check before they store, so a call that
 * throws leaves the old values in place.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/error.h"

namespace sw {
namespace {

constexpr float PhoneDpi(Size2 pixels) {
    // That is 2.25 inches, so the default short side of 540 pixels gives 240 dpi.
    constexpr float shortSideInches = 360.0f / 160;
    return static_cast<float>(std::min(pixels.x, pixels.y)) / shortSideInches;
}

constinit Size2 size = Screen::defaultSize;
constinit float density = PhoneDpi(Screen::defaultSize);
constinit ScreenInsets safeInsets;

}  // namespace

int Screen::Width() {
    return size.x;
}

int Screen::Height() {
    return size.y;
}

Vec2 Screen::Size() {
    return size;
}

Rect Screen::SafeArea() {
    const Vec2 whole = Size();
    const Vec2 min{std::min(safeInsets.left, whole.x), std::min(safeInsets.bottom, whole.y)};
    // With a width of 100 and insets of 80 and 50, `min.x` is 80 and `max.x` 50; `glm::max` lifts
    // it to 80, so the area is empty and not inverted.
    const Vec2 max{whole.x - safeInsets.right, whole.y - safeInsets.top};
    return {min, glm::max(max, min)};
}

float Screen::Dpi() {
    return density;
}

void Screen::Set(Size2 pixels, std::optional<float> dpi) {
    if (pixels.x <= 0 || pixels.y <= 0)
        throw ArgumentError(fmt::format("A screen cannot be {}x{}.", pixels.x, pixels.y));
    // Written as a negated comparison so that it refuses NaN too.
    if (dpi && !(*dpi > 0)) throw ArgumentError("A screen's density must be positive.");
    size = pixels;
    density = dpi.value_or(PhoneDpi(pixels));
}

void Screen::SetSafeInsets(ScreenInsets insets) {
    // Also refuses one that is not a number.
    if (!(insets.left >= 0 && insets.top >= 0 && insets.right >= 0 && insets.bottom >= 0))
        throw ArgumentError("A screen's safe insets cannot be negative.");
    safeInsets = insets;
}

}  // namespace sw
