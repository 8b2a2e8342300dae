// The offer icons' WebP files: only the container and the first frame's header are read.
#include <algorithm>
#include <optional>

#include "engine/log/engine_log.h"
#include "engine/render/picture_budget.h"
#include "engine/render/texture.h"
#include "fuzz.h"
#include "rewards/features/offerwall/webp_converter.h"

namespace sw::fuzz {
namespace {

using TindraWeb3SDK::Offerwall::WebPConverter;

// Reads a little-endian number of up to four bytes: 0x40 0x01 gives 0x0140, which is 320. The
// caller must know that at + count stays within the bytes. The cast to an unsigned byte keeps a
// char of 0x80 or more from spreading its sign over the higher bits.
std::uint32_t At(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

/// The size that a lossy frame's header announces, or nothing where it announces none.
std::optional<Size2> LossySize(std::string_view bytes) {
    // The length is tested first because substr throws when its start lies past the end.
    if (bytes.size() < 34 || bytes.substr(23, 3) != "\x9D\x01\x2A") return std::nullopt;
    // Only the low 14 bits are the side: 0x4140 gives 0x0140, again 320, so no side exceeds 16383.
    const Size2 size{static_cast<int>(At(bytes, 26, 2) & 0x3FFF), static_cast<int>(At(bytes, 28, 2) & 0x3FFF)};
    if (size.x == 0 || size.y == 0) return std::nullopt;
    return size;
}

// Counts four bytes a pixel plus a fixed cost for the frame: 320 by 240 takes 307200 bytes and
// frameBytes on top.
bool Affordable(Size2 size) {
    return std::max(size.x, size.y) <= PictureBudget::maxSide &&
           static_cast<std::uint64_t>(size.x) * size.y * 4 + PictureBudget::frameBytes <=
               PictureBudget::maxPictureBytes;
}

void CheckWhite(const std::shared_ptr<Texture>& texture, Size2 size) {
    Require(texture->Width() == size.x && texture->Height() == size.y, "a stand-in has the announced size");
    Require(std::ranges::all_of(texture->Content().pixels,
                                [](Color32 pixel) { return pixel == Color32{255, 255, 255, 255}; }),
            "a stand-in is opaque white");
}

}  // namespace

void SetUp() {
    LoadSettings();
}

void Run(std::string_view input) {
    const bool container = input.size() >= 16 && input.substr(0, 4) == "RIFF" && input.substr(8, 4) == "WEBP";
    // Without a container the chunk stays empty, so both named cases below fail and the converter
    // must return null.
    const std::string_view chunk = container ? input.substr(12, 4) : std::string_view();
    {
        // The braces around this part and the next end the life of each texture before the budget
        // is read at the end.
        const std::shared_ptr<Texture> texture = WebPConverter::Convert(input);
        const std::optional<Size2> lossy = LossySize(input);
        if (chunk == "VP8 " && lossy && Affordable(*lossy)) {
            Require(texture != nullptr, "a lossy picture of a size within budget gives a stand-in");
            CheckWhite(texture, *lossy);
        } else if (chunk == "VP8X") {
            Require(texture != nullptr, "an extended picture gives a stand-in");
            CheckWhite(texture, {1, 1});
        } else {
            // A "VP8 " chunk also comes here when its header is too short, announces a zero side
            // or goes over the budget.
            Require(texture == nullptr, "anything else gives nothing");
        }
    }
    {
        // Read on its own, the frame header is trusted no further than its bytes.
        const std::shared_ptr<Texture> texture = WebPConverter::DecodeVP8WebP(input);
        const std::optional<Size2> lossy = LossySize(input);
        // No container is asked for here: the same offsets are read even if the input does not
        // begin with "RIFF".
        Require((texture != nullptr) == (lossy && Affordable(*lossy)), "a frame header gives a stand-in of its size");
        if (texture) CheckWhite(texture, *lossy);
    }
    Require(PictureBudget::BytesInUse() == 0, "a stand-in that is gone gives its budget back");
    EngineLog::Pump();
}

}  // namespace sw::fuzz
