#include "support/engine/screenshot.h"

#include "base/files.h"
#include "engine/input/ui_router.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace sw::test {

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
