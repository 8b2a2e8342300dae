#pragma once

#include <filesystem>

#include "engine/render/bitmap.h"

namespace sw::test {

/// Draws the present frame at `Screen`'s size, without a display, and writes it as a PNG.
Bitmap Screenshot(const std::filesystem::path& path);

/// Whether each channel is within `tolerance` of 255ths.
bool IsNear(Color32 pixel, Color color, int tolerance = 3);

}  // namespace sw::test
