#include "bench/icon_gif_decode.h"

#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "cross_promo/icons/gif_decoder.h"
#include "support/rewards/home/gif_writer.h"

namespace sw::bench {
namespace {

constexpr int frameCount = 60;
constexpr int side = 256;
constexpr int rounds = 9;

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
double OurDecodeMs(const std::string& gif) {
    const Moment start = Now();
    Halvex::CrossPromo::GifDecoder decoder(gif);
    std::vector<Halvex::CrossPromo::GifImage> frames;
    frames.reserve(frameCount);
    while (const Halvex::CrossPromo::GifImage* image = decoder.NextImage()) frames.push_back(image->Clone());
    const double ms = MillisecondsSince(start);
    if (frames.size() != frameCount) throw std::runtime_error("The icon did not decode");
    return ms;
}

double LibraryDecodeMs(const std::string& gif) {
    const Moment start = Now();
    SDL_RWops* stream = SDL_RWFromConstMem(gif.data(), static_cast<int>(gif.size()));
    IMG_Animation* animation = IMG_LoadAnimation_RW(stream, 1);
    const double ms = MillisecondsSince(start);
    const bool whole = animation && animation->count == frameCount;
    if (animation) IMG_FreeAnimation(animation);
    if (!whole) throw std::runtime_error("SDL2_image did not decode the icon");
    return ms;
}

}  // namespace

void MeasureIconGifDecode(Results& results) {
    const std::string gif = IconGif();
    std::vector<double> ours;
    std::vector<double> library;
    // In turn, so that the load of the machine weighs on both alike.
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(OurDecodeMs(gif));
        library.push_back(LibraryDecodeMs(gif));
    }
    results.Add("icon_gif_decode_ms", Median(ours));
    results.Add("icon_img_load_animation_ms", Median(library));
    results.Add("icon_gif_decode_ratio", Median(ours) / Median(library));
}

}  // namespace sw::bench
