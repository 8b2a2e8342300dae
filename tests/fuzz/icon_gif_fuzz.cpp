#include <cstring>
#include <optional>
#include <string>

#include "base/error.h"
#include "cross_promo/icons/gif_decoder.h"
#include "fuzz.h"

namespace sw::fuzz {
namespace {

using Halvex::CrossPromo::GifDecoder;
using Halvex::CrossPromo::GifImage;

/// A file that leaves some 250 strings and a local table of 256 colours in the decoder that reads it: 64 x 64 pixels
/// of noise, a pixel a code, with a clear code before the table would widen its codes past 9 bits.
std::string Noise() {
    std::string file = "GIF89a";
    file += std::string("\x40\x00\x40\x00\x00\x00\x00", 7);
    file += std::string("\x2C\x00\x00\x00\x00\x40\x00\x40\x00\x87", 10);
    for (int i = 0; i < 256; ++i) file += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i * 7)};
    file += '\x08';
    std::string data;
    std::uint32_t buffer = 0;
    int bits = 0;
    const auto put = [&](std::uint32_t code, int width) {
        buffer |= code << bits;
        bits += width;
        for (; bits >= 8; bits -= 8, buffer >>= 8) data += static_cast<char>(buffer & 255);
    };
    std::uint32_t noise = 1;
    int size = 258;
    put(256, 9);
    for (int i = 0; i < 64 * 64; ++i) {
        noise = noise * 1664525 + 1013904223;
        put(noise >> 24, 9);
        if (i > 0 && ++size == 511) {
            put(256, 9);
            size = 258;
        }
    }
    put(257, 9);
    if (bits > 0) data += static_cast<char>(buffer & 255);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string part = data.substr(at, 255);
        file += static_cast<char>(part.size());
        file += part;
    }
    return file + std::string("\0;", 2);
}

struct Step {
    const GifImage* image = nullptr;
    std::optional<std::string> failure;
};

Step Next(GifDecoder& decoder) {
    try {
        return {decoder.NextImage(), std::nullopt};
    } catch (const FormatError& error) {
        return {nullptr, error.what()};
    }
}

void CheckFrame(const GifImage& image, std::string_view input) {
    const int width = static_cast<std::uint8_t>(input[6]) | static_cast<std::uint8_t>(input[7]) << 8;
    const int height = static_cast<std::uint8_t>(input[8]) | static_cast<std::uint8_t>(input[9]) << 8;
    Require(image.width == width && image.height == height, "a frame has the canvas's announced size");
    Require(image.rawImage && image.rawImage->size() == static_cast<std::size_t>(width) * height,
            "a frame has a pixel for each of the canvas's");
    Require(image.delayInMilliseconds >= 0 && image.delayInMilliseconds % 10 == 0, "a delay is in hundredths");
    for (const Color32 pixel : *image.rawImage) {
        // A pixel is drawn from a colour table, whose entries are opaque, or never drawn.
        Require(pixel.a == 255 || (pixel.a == 0 && pixel.r == 0 && pixel.g == 0 && pixel.b == 0),
                "a pixel is a colour of the file or transparent black");
    }
}

}  // namespace

void SetUp() {}

void Run(std::string_view input) {
    // One decoder is new, the other has just read another file: what that left behind must not show.
    static const std::string noise = Noise();
    GifDecoder fresh(std::string{input});
    GifDecoder reused(noise);
    int frames = 0;
    while (reused.NextImage()) ++frames;
    Require(frames == 1, "the noise decodes");
    reused.Load(std::string{input});

    while (true) {
        const Step one = Next(fresh);
        const Step other = Next(reused);
        Require(one.failure == other.failure, "a file fails alike in a new and a used decoder");
        Require((one.image == nullptr) == (other.image == nullptr), "a file has as many frames in either decoder");
        if (!one.image) break;
        CheckFrame(*one.image, input);
        Require(one.image->delayInMilliseconds == other.image->delayInMilliseconds &&
                    *one.image->rawImage == *other.image->rawImage,
                "a frame is the same in a new and a used decoder");
        const GifImage copy = one.image->Clone();
        Require(copy.rawImage != one.image->rawImage && *copy.rawImage == *one.image->rawImage,
                "a clone has pixels of its own");
    }
}

}  // namespace sw::fuzz
