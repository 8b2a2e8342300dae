/*
 * Converts a bitmap's pixels in place to and from colours multiplied by their alpha.
 */
#include "engine/render/bitmap.h"

namespace sw {

void Bitmap::Premultiply() {
    for (Color32& pixel : pixels) {
        if (pixel.a == 255) continue;
        // Adding 127 rounds to the nearest: 200 at alpha 130 gives 102, not 101.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = (*channel * pixel.a + 127) / 255;
    }
}

void Bitmap::Unpremultiply() {
    for (Color32& pixel : pixels) {
        if (pixel.a == 255 || pixel.a == 0) continue;
        // A channel above its alpha would overflow: 200 at alpha 100 gives 510, held to 255.
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(255, *channel * 255 / pixel.a);
    }
}

}  // namespace sw
