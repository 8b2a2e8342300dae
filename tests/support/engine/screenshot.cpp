#include "support/engine/screenshot.h"

#include <cstdlib>

#include "base/files.h"
#include "engine/input/ui_router.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "support/engine_run.h"

namespace sw::test {

std::filesystem::path ShotPath(const std::string& name) {
    const char* folder = std::getenv("SPARKWHEEL_SHOTS");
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

}  // namespace sw::test
