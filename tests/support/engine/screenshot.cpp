/*
 * Captures the present frame as a PNG file and a bitmap, and judges the colours in such bitmaps.
 * `LabelContrast` turns pixels into luminances and compares each with that of the commonest
 * colour.
 */
#include "support/engine/screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "base/files.h"
#include "engine/input/ui_router.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "support/engine_run.h"

namespace sw::test {

std::filesystem::path ShotPath(const std::string& name) {
    const char* folder = std::getenv("SPARKWHEEL_SHOTS");
    // An empty variable counts as unset.
    return (folder && *folder ? std::filesystem::path(folder) : DataFolder()) / (name + ".png");
}

Bitmap Screenshot(const std::filesystem::path& path) {
    UiRouter::Layout();
    const Texture picture(Graphics::Capture());
    WriteFileAtomically(path, picture.EncodePng());
    return picture.Content();
}

bool IsNear(Color32 pixel, Color color, int tolerance) {
    const Color32 wanted = Color32::From(color);
    return std::max({std::abs(pixel.r - wanted.r), std::abs(pixel.g - wanted.g), std::abs(pixel.b - wanted.b),
                     std::abs(pixel.a - wanted.a)}) <= tolerance;
}

namespace {

double RelativeLuminance(Color32 pixel) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        // The sRGB curve, which is linear near black and a power above; 0 gives 0 and 255 gives 1.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel.r) + 0.7152 * linear(pixel.g) + 0.0722 * linear(pixel.b);
}

double ContrastRatio(double luminance, double other) {
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(luminance, other) + 0.05) / (std::min(luminance, other) + 0.05);
}

}  // namespace

double LabelContrast(const Bitmap& shot, Rect area) {
    const Vec2 size = area.Size();
    // An area of 100 x 40 at the origin keeps x from 10 to 90 and y from 10 to 30. The clamps keep
    // `At` inside the picture.
    const int left = std::max(0, static_cast<int>(area.min.x + size.x * 0.1f));
    const int right = std::min(shot.size.x, static_cast<int>(area.max.x - size.x * 0.1f));
    const int bottom = std::max(0, static_cast<int>(area.min.y + size.y * 0.25f));
    const int top = std::min(shot.size.y, static_cast<int>(area.max.y - size.y * 0.25f));
    std::map<std::uint32_t, int> counts;
    std::vector<Color32> pixels;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Color32 pixel = shot.At(x, y);
            ++counts[pixel.r << 16 | pixel.g << 8 | pixel.b];
            pixels.push_back(pixel);
        }
    }
    // Nothing of the area lies in the picture: the lowest ratio, and no search for a maximum in an
    // empty map.
    if (pixels.empty()) return 1;
    // Of equally common colours the one with the lowest packed value wins, since the map is sorted
    // and the first maximum is taken.
    const std::uint32_t ground =
        std::ranges::max_element(counts, {}, [](const auto& each) { return each.second; })->first;
    const double groundLuminance =
        RelativeLuminance({static_cast<std::uint8_t>(ground >> 16), static_cast<std::uint8_t>(ground >> 8),
                           static_cast<std::uint8_t>(ground)});
    double most = 1;
    for (const Color32 pixel : pixels) most = std::max(most, ContrastRatio(RelativeLuminance(pixel), groundLuminance));
    return most;
}

}  // namespace sw::test
