#include "bench/icon_gif_decode.h"

#include <vector>

#include "bench/gif_decode.h"
#include "cross_promo/icons/gif_decoder.h"
#include "support/rewards/home/gif_writer.h"

namespace sw::bench {
namespace {

constexpr int frameCount = 60;
constexpr int side = 256;

/// An icon's worth of art: a ring that turns over a soft gradient, with a few sparkles.
std::string IconGif() {
    test::GifFile file;
    for (int i = 0; i < 256; ++i) {
        file.colours.push_back({static_cast<std::uint8_t>(40 + i * 3 / 4), static_cast<std::uint8_t>(i),
                                static_cast<std::uint8_t>(255 - i / 2), 255});
    }
    for (int frame = 0; frame < frameCount; ++frame) {
        test::GifImage image{.width = side, .height = side, .delay = 4};
        image.indices.resize(static_cast<std::size_t>(side) * side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int dx = x - side / 2;
                const int dy = y - side / 2;
                const int radius = dx * dx + dy * dy;
                int index = (x + y) / 4;
                if (radius > 70 * 70 && radius < 100 * 100 && ((dx * 3 + dy * 5 + frame * 40) / 60) % 2 == 0) {
                    index = 160 + (frame + x / 16) % 60;
                }
                if ((x * 7 + y * 13 + frame * 29) % 997 == 0) index = 255;
                image.indices[static_cast<std::size_t>(y) * side + x] = static_cast<std::uint8_t>(index);
            }
        }
        file.images.push_back(std::move(image));
    }
    return test::WriteGif(file);
}

/// As the icon's worker does: every frame is kept as a copy of its own.
int DecodeAsTheIconDoes(const std::string& gif) {
    Halvex::CrossPromo::GifDecoder decoder(gif);
    std::vector<Halvex::CrossPromo::GifImage> frames;
    frames.reserve(frameCount);
    while (const Halvex::CrossPromo::GifImage* image = decoder.NextImage()) frames.push_back(image->Clone());
    return static_cast<int>(frames.size());
}

}  // namespace

void MeasureIconGifDecode(Results& results) {
    CompareWithLibrary(results, "icon_", IconGif(), frameCount, DecodeAsTheIconDoes);
}

}  // namespace sw::bench
