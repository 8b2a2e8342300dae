/*
 * Downloads an image and judges from its first bytes what texture to hand back, without decoding a
 * pixel. ConvertWebPToTexture fetches the bytes and passes them to Convert, which checks the
 * container tags and chooses a path by the tag of the first chunk. The lossy path reads the
 * picture's size from the frame header, the extended path reads nothing, and both get their
 * texture from White. Failures end as a log entry and a null texture. The functions share no
 * state, but each relies on the length tests before it, since Byte and Word check no bounds.
 */
#include "rewards/features/offerwall/webp_converter.h"

#include <algorithm>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

// Goes through an unsigned type because char may be signed: 0x9D would otherwise become -99 and
// fail the comparison with the start code. The caller must have checked that `at` is inside the
// data.
std::uint8_t Byte(std::string_view data, std::size_t at) {
    return static_cast<std::uint8_t>(data[at]);
}

// Reads four bytes with the lowest first, so the bytes 52 49 46 46 ("RIFF") give 0x46464952, the
// form in which the header constants are written. The top byte is widened to unsigned before its
// shift, as a value from 0x80 up would reach the sign bit of an int.
std::uint32_t Word(std::string_view data, std::size_t at) {
    return Byte(data, at) | Byte(data, at + 1) << 8 | Byte(data, at + 2) << 16 |
           static_cast<std::uint32_t>(Byte(data, at + 3)) << 24;
}

std::string Hex(std::string_view data, std::size_t from, std::size_t count) {
    std::string text;
    // Stops at the end of the data: 30 bytes with `from` 20 and `count` 20 give ten pairs, and a
    // start past the end gives an empty text.
    for (std::size_t i = from; i < std::min(data.size(), from + count); ++i) {
        if (!text.empty()) text += '-';
        text += Format("{0:X2}", Byte(data, i));
    }
    return text;
}

/// Reserved before a pixel is made, since a few bytes of a file may claim gigabytes.
std::shared_ptr<Texture> White(Size2 size) {
    PictureBudget::Reservation reservation = PictureBudget::Reserve(size);
    return reservation.Keep(Bitmap(size, Color32{255, 255, 255, 255}));
}

}  // namespace

Task<std::shared_ptr<Texture>> WebPConverter::ConvertWebPToTexture(std::string url) {
    if (url.empty()) {
        EngineLog::Error("URL is null or empty");
        co_return nullptr;
    }
    try {
        const HttpResponse response =
            co_await Http::Send({.url = url, .maxResponseBytes = PictureBudget::maxFileBytes});
        if (!response.Succeeded() || response.status >= 400) {
            EngineLog::Error("Failed to download image: " +
                             (response.error.empty() ? Format("status {0}", response.status) : response.error));
            co_return nullptr;
        }
        // Convert runs to its end before the response is destroyed, so the view of the body stays
        // valid. It also runs inside this try, which matters for DecodeVP8XWebP, as that has no
        // handler of its own.
        co_return Convert(response.body);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error loading image: {0}", error));
    }
    co_return nullptr;
}

std::shared_ptr<Texture> WebPConverter::Convert(std::string_view data) {
    if (data.empty()) {
        EngineLog::Error("Downloaded data is null or empty");
        return nullptr;
    }
    EngineLog::Info(Format("Downloaded {0} bytes", data.size()));
    EngineLog::Info("File header: " + Hex(data, 0, 20));
    // The first chunk's tag ends at byte 16; a shorter file has none to read.
    if (data.size() < 16) {
        EngineLog::Error(Format("File too small: {0} bytes", data.size()));
        return nullptr;
    }
    const std::uint32_t riff = Word(data, 0);
    // Bytes 4 to 7 hold the container's length, which is neither read nor compared with the data.
    const std::uint32_t webp = Word(data, 8);
    EngineLog::Info(Format("RIFF header: {0:X8}, WEBP header: {1:X8}", riff, webp));
    if (riff != RIFF_HEADER || webp != WEBP_HEADER) {
        EngineLog::Error("Not a valid WebP file");
        return nullptr;
    }
    const std::uint32_t chunk = Word(data, 12);
    EngineLog::Info(Format("Chunk type: {0:X8}", chunk));
    switch (chunk) {
        case VP8_HEADER: EngineLog::Info("VP8 format detected"); return DecodeVP8WebP(data);
        case VP8L_HEADER: EngineLog::Info("VP8L format detected"); return nullptr;
        case VP8X_HEADER: EngineLog::Info("VP8X format detected"); return DecodeVP8XWebP(data);
        default: EngineLog::Error(Format("Unknown chunk type: {0:X8}", chunk)); return nullptr;
    }
}

std::shared_ptr<Texture> WebPConverter::DecodeVP8WebP(std::string_view data) {
    try {
        if (data.size() <= 20) {
            EngineLog::Error("Data too short for VP8 chunk size");
            return nullptr;
        }
        // The chunk size is only logged; the checks below go by the length of the data.
        EngineLog::Info(Format("VP8 chunk size: {0} bytes", static_cast<std::int32_t>(Word(data, 16))));
        EngineLog::Info("Next bytes after chunk size: " + Hex(data, 20, 20));
        if (data.size() < 34) {
            EngineLog::Error("Data too short for VP8 frame header");
            return nullptr;
        }
        // In a key frame these three bytes follow the three-byte frame tag at 20 to 22, and the
        // dimensions come right after them.
        if (Byte(data, 23) != 0x9D || Byte(data, 24) != 0x01 || Byte(data, 25) != 0x2A) {
            EngineLog::Error(Format("Invalid VP8 frame header: {0:X2} {1:X2} {2:X2}", Byte(data, 23), Byte(data, 24),
                                    Byte(data, 25)));
            return nullptr;
        }
        // The low 14 bits are the size and the top two a scaling hint, which is masked off. Bytes
        // 80 42 make 0x4280, and the mask leaves 0x0280, a width of 640. No side can exceed 16383.
        const int width = (Byte(data, 26) | Byte(data, 27) << 8) & 0x3FFF;
        const int height = (Byte(data, 28) | Byte(data, 29) << 8) & 0x3FFF;
        if (width == 0 || height == 0) {
            EngineLog::Error(Format("Invalid dimensions: {0}x{1}", width, height));
            return nullptr;
        }
        EngineLog::Info(Format("Image dimensions: {0}x{1}", width, height));
        return White({width, height});
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error decoding VP8: {0}", error));
    }
    return nullptr;
}

std::shared_ptr<Texture> WebPConverter::DecodeVP8XWebP(std::string_view) {
    // A pixel left unset would be transparent, and the icon would vanish.
    return White({1, 1});
}

}  // namespace sw::TindraWeb3SDK::Offerwall
