#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

// Writes GIF files for the decoder's tests and for the benchmark, with real LZW compression.
namespace sw::test {

struct GifImage {
    int width = 1;
    int height = 1;
    /// Row by row from the top.
    std::vector<std::uint8_t> indices;
    /// Hundredths of a second; without one there is no graphic control block.
    int delay = -1;
    int transparentIndex = 0;
    bool transparentFlag = false;
    /// Used in place of the global one when not empty.
    std::vector<Color32> localColours;
};

struct GifFile {
    std::vector<Color32> colours;
    std::vector<GifImage> images;
};

std::string WriteGif(const GifFile& file);
/// `frames` images of `side` x `side` pixels of one colour, in a few kilobytes each.
std::string HugeGif(int side, int frames);
/// The pictures that the benchmark times, which the tests decode too, so that a picture the product refuses fails
/// there as well.
struct AnimationSize {
    int width;
    int height;
    int frames;
};
inline constexpr AnimationSize benchmarkBanner{600, 200, 40};
inline constexpr AnimationSize benchmarkIcon{256, 256, 60};

/// A banner's worth of art, as the benchmark times: 256 colours in bands that slide from frame to frame, and a lit row
/// of lamps. Frames of a twentieth of a second.
std::string BannerArt(int width, int height, int frames);
/// An icon's worth of art, as the benchmark times: a ring that turns over a soft gradient, with a few sparkles.
std::string IconArt(int side, int frames);
/// The codes of `indices` as a GIF image's data, before it is cut into blocks.
std::string CompressLzw(const std::vector<std::uint8_t>& indices, int minCodeSize);

}  // namespace sw::test
