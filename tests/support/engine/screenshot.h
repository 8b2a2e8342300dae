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

/// How well a label on a plain ground reads: the contrast ratio of relative luminances (1 to 21, and 4.5 for body
/// text), between the commonest colour in the middle of `area`, its ground, and the colour there that stands out
/// most from it, its letters. The middle leaves out rounded corners and what lies around them.
double LabelContrast(const Bitmap& shot, Rect area);

}  // namespace sw::test
