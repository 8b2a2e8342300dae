#pragma once

#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"

namespace sw::test {

/// Where a test's picture named `name` goes: the folder that SPARKWHEEL_SHOTS names, else the test's data folder.
std::filesystem::path ShotPath(const std::string& name);

/// Draws the present frame at `Screen`'s size, without a display, and writes it as a PNG.
Bitmap Screenshot(const std::filesystem::path& path);

/// Whether each channel is within `tolerance` of 255ths.
bool IsNear(Color32 pixel, Color color, int tolerance = 3);

}  // namespace sw::test
