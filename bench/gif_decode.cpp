/*
 * Times a given decoder and SDL2_image on the same GIF bytes, then reports the median of each and
 * their ratio, where a value below 1 means that the given decoder was faster. The decoder comes in
 * as a function, so the banner here and the icon bench share one loop. A run that yields the wrong
 * number of frames throws before any figure is added.
 */
#include "bench/gif_decode.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

#include "rewards/home/promo_banner/gif_decoder.h"
#include "support/gif_writer.h"

namespace sw::bench {
namespace {

// Odd, so that the median is one real run: the fifth of nine in order.
constexpr int rounds = 9;

double LibraryDecodeMs(const std::string& gif, int frames) {
    const Moment start = Now();
    // The stream reads `gif` in place, and the 1 passed below makes the load close it, even when
    // it fails.
    SDL_RWops* stream = SDL_RWFromConstMem(gif.data(), static_cast<int>(gif.size()));
    IMG_Animation* animation = IMG_LoadAnimation_RW(stream, 1);
    // Taken before the animation is freed, so that freeing is not timed.
    const double ms = MillisecondsSince(start);
    const bool whole = animation && animation->count == frames;
    if (animation) IMG_FreeAnimation(animation);
    if (!whole) throw std::runtime_error("SDL2_image did not decode the GIF");
    return ms;
}

}  // namespace

void CompareWithLibrary(Results& results, std::string_view prefix, const std::string& gif, int frames,
                        const std::function<int(const std::string&)>& decode) {
    std::vector<double> ours;
    std::vector<double> library;
    // In turn, so that the load of the machine weighs on both alike.
    for (int round = 0; round < rounds; ++round) {
        const Moment start = Now();
        const int decoded = decode(gif);
        ours.push_back(MillisecondsSince(start));
        if (decoded != frames) throw std::runtime_error("Our decoder did not decode the GIF");
        library.push_back(LibraryDecodeMs(gif, frames));
    }
    const std::string name(prefix);
    results.Add(name + "gif_decode_ms", Median(ours));
    results.Add(name + "img_load_animation_ms", Median(library));
    results.Add(name + "gif_decode_ratio", Median(ours) / Median(library));
}

void MeasureGifDecode(Results& results) {
    constexpr test::AnimationSize banner = test::benchmarkBanner;
    CompareWithLibrary(results, "", test::BannerArt(banner.width, banner.height, banner.frames), banner.frames,
                       [](const std::string& gif) {
                           // Through the budget, as the home's banner decodes.
                           return static_cast<int>(TindraWeb3SDK::GifDecoder::DecodeGif(gif).frames.size());
                       });
}

}  // namespace sw::bench
