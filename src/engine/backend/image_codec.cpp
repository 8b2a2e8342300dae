/*
 * Reads the size of a picture from its header bytes, decodes pictures to bitmaps and writes them
 * as PNG, through SDL_image. `Decode` calls `Measure` first and hands the bytes to a decoder only
 * when the sides are within the limit. The header readers take numbers through `At`, which throws
 * when the bytes run out. Nothing is shared between calls.
 */
#include "engine/backend/image_codec.h"

#include <algorithm>
#include <cstdint>

#include <SDL_image.h>
#include <fmt/core.h>

#include "base/error.h"
#include "engine/backend/sdl.h"

namespace sw::ImageCodec {
namespace {

using Stream = std::unique_ptr<SDL_RWops, Releaser<SDL_RWclose>>;

// The stream reads from `bytes` without copying them, so they must outlive it.
Stream Reading(std::string_view bytes) {
    Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) throw FormatError("The image is empty.");
    return stream;
}

// Each test puts the stream back where it was, so the next test and the decoder start at the first
// byte. A null surface means that the format was known but decoding failed.
SdlSurface Load(SDL_RWops* stream) {
    if (IMG_isPNG(stream)) return SdlSurface(IMG_LoadPNG_RW(stream));
    if (IMG_isJPG(stream)) return SdlSurface(IMG_LoadJPG_RW(stream));
    if (IMG_isWEBP(stream)) return SdlSurface(IMG_LoadWEBP_RW(stream));
    // The first frame of an animation.
    if (IMG_isGIF(stream)) return SdlSurface(IMG_LoadGIF_RW(stream));
    throw FormatError("The data is not a PNG, JPEG, WebP or GIF image.");
}

// `count` is at most 4, or the first bytes are shifted out. The bytes 01 02 give 0x0102 = 258 when
// big-endian and 0x0201 = 513 when little-endian.
std::uint32_t At(std::string_view bytes, std::size_t at, int count, bool bigEndian) {
    if (at + count > bytes.size()) throw FormatError("The image ends inside its header.");
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[at + (bigEndian ? i : count - 1 - i)]);
        value = value << 8 | byte;
    }
    return value;
}

std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    return At(bytes, at, count, false);
}

std::uint32_t Big(std::string_view bytes, std::size_t at, int count) {
    return At(bytes, at, count, true);
}

/// Empty beyond the end.
std::string_view Tag(std::string_view bytes, std::size_t at) {
    // An empty result equals no tag, so short data falls through to the caller's own error.
    return at + 4 <= bytes.size() ? bytes.substr(at, 4) : std::string_view();
}

/// Capped, so that no side overflows an int.
Size2 Capped(std::uint32_t width, std::uint32_t height) {
    // A PNG width of 0xFFFFFFFF would turn into -1 and pass a test against a largest side; capped,
    // it fails it.
    constexpr std::uint32_t largest = 1u << 30;
    return {static_cast<int>(std::min(width, largest)), static_cast<int>(std::min(height, largest))};
}

// Walks the segments from just after the two-byte start marker until one holds the frame's size.
// Each turn moves forward, so damaged data ends in a throw from `At` at the latest.
Size2 MeasureJpeg(std::string_view bytes) {
    std::size_t at = 2;
    while (true) {
        if (Big(bytes, at, 1) != 0xFF) throw FormatError("The JPEG image is damaged.");
        const std::uint32_t marker = Big(bytes, at + 1, 1);
        // A marker may be preceded by any number of 0xFF fill bytes.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        // C4, C8 and CC lie in the range of the frame markers but start no frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return Capped(Big(bytes, at + 7, 2), Big(bytes, at + 5, 2));
        if (marker == 0xD9 || marker == 0xDA) throw FormatError("The JPEG image has no frame header.");
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + Big(bytes, at + 2, 2);
    }
}

Size2 MeasureWebP(std::string_view bytes) {
    const std::string_view chunk = Tag(bytes, 12);
    // The upper two bits of each side are a scaling hint, not part of the size.
    if (chunk == "VP8 ") return Capped(Little(bytes, 26, 2) & 0x3FFF, Little(bytes, 28, 2) & 0x3FFF);
    if (chunk == "VP8L") {
        const std::uint32_t bits = Little(bytes, 21, 4);
        // Both sides are stored less one in 14 bits each, so bits of 0 mean 1x1.
        return Capped((bits & 0x3FFF) + 1, (bits >> 14 & 0x3FFF) + 1);
    }
    if (chunk == "VP8X") return Capped(Little(bytes, 24, 3) + 1, Little(bytes, 27, 3) + 1);
    throw FormatError("The WebP image has no frame header.");
}

Size2 MeasureGif(std::string_view bytes) {
    Size2 size = Capped(Little(bytes, 6, 2), Little(bytes, 8, 2));
    // The low three bits give the number of colours, three bytes each: flags of 0x87 mean 3 << 8 =
    // 768 bytes, and the first block is then at 781.
    const auto table = [&](std::size_t flags) { return (flags & 0x80) != 0 ? 3u << ((flags & 7) + 1) : 0u; };
    std::size_t at = 13 + table(Little(bytes, 10, 1));
    // Sub-blocks are a length byte and that many bytes; a length of 0 ends them and is stepped
    // over too.
    const auto skipSubBlocks = [&] {
        for (std::uint32_t length = Little(bytes, at, 1); length != 0; length = Little(bytes, at, 1)) at += length + 1;
        ++at;
    };
    while (true) {
        switch (Little(bytes, at, 1)) {
            case 0x21:
                at += 2;
                skipSubBlocks();
                break;
            // A screen of 10x50 with an image of 20x30 gives 20x50.
            case 0x2C: return glm::max(size, Capped(Little(bytes, at + 5, 2), Little(bytes, at + 7, 2)));
            default: throw FormatError("The GIF image has no image.");
        }
    }
}

// SDL expects the number of objects written, not of bytes; less than `count` would count as a
// failure.
std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

}  // namespace

Size2 Measure(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        if (Tag(bytes, 12) != "IHDR") throw FormatError("The PNG image has no header.");
        return Capped(Big(bytes, 16, 4), Big(bytes, 20, 4));
    }
    if (bytes.starts_with("\xFF\xD8")) return MeasureJpeg(bytes);
    if (bytes.starts_with("RIFF") && Tag(bytes, 8) == "WEBP") return MeasureWebP(bytes);
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return MeasureGif(bytes);
    throw FormatError("The data is not a PNG, JPEG, WebP or GIF image.");
}

Bitmap Decode(std::string_view bytes, int maxSide) {
    const Size2 size = Measure(bytes);
    if (std::max(size.x, size.y) > maxSide) {
        throw FormatError(fmt::format("The image is too large: {}x{}.", size.x, size.y));
    }
    // The temporary stream lives to the end of this statement, so it is open throughout the
    // decoding.
    SdlSurface surface = Load(Reading(bytes).get());
    if (!surface) throw FormatError(fmt::format("The image is damaged: {}", IMG_GetError()));
    // The decoder sets the surface's size by itself, so the limit is tested again on what it
    // really made.
    if (std::max(surface->w, surface->h) > maxSide) {
        throw FormatError(fmt::format("The image is too large: {}x{}.", surface->w, surface->h));
    }
    return ToBitmap(std::move(surface));
}

std::string EncodePng(const Bitmap& bitmap) {
    const SdlSurface surface = ToSurface(bitmap);
    std::string png;
    SDL_RWops stream{.write = AppendToString};
    stream.hidden.unknown.data1 = &png;
    // The 0 keeps SDL_image from closing the stream, which is on the stack and has no `close`
    // callback.
    if (IMG_SavePNG_RW(surface.get(), &stream, 0) != 0)
        throw Error(fmt::format("Cannot encode a PNG: {}", IMG_GetError()));
    return png;
}

Bitmap RasteriseSvg(std::string_view svg, Size2 size) {
    // No header is measured here, since the caller chooses the size.
    SdlSurface surface(IMG_LoadSizedSVG_RW(Reading(svg).get(), size.x, size.y));
    if (!surface) throw FormatError(fmt::format("The SVG cannot be drawn: {}", IMG_GetError()));
    return ToBitmap(std::move(surface));
}

}  // namespace sw::ImageCodec
