#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/picture_budget.h"

namespace sw::TindraWeb3SDK {

/// The frames of an animated GIF, each a whole picture with row 0 at the bottom, and how long each shows.
struct GifAnimation {
    std::vector<Bitmap> frames;
    std::vector<float> delays;
    /// Holds the frames' pixels until `Keep` makes textures of them.
    PictureBudget::Reservation reservation;
};

/// A small GIF decoder: full-size frames drawn over the one before when both have the same size, in stored row
/// order. Offsets, interlacing and disposal are ignored. Any thread.
///
/// Sizes are bounded: a side of at most `maxSide`, frames that `PictureBudget` takes (each reserved before it is
/// decoded), a minimum code size of at most 11 and a string table of 4096 entries. A file beyond those, or with an
/// image that its data or its colour table cannot fill, throws `FormatError`.
class GifDecoder {
public:
    static constexpr int maxSide = 4096;
    static constexpr int maxMinimumCodeSize = 11;

    /// A file that is no GIF gives no frames, after an error in the log.
    static GifAnimation DecodeGif(std::string_view bytes);

    /// The GIF variant of LZW, with codes of up to 12 bits. It stops at the end code, at the end of the data or at
    /// a code that cannot come next, and may give more than `expectedSize` bytes (the whole last string).
    static std::vector<std::uint8_t> LzwDecode(std::string_view data, int minCodeSize, std::size_t expectedSize);
    /// `codeSize` bits, least significant first, from bit `bitPos` of byte `pos`; both move on. At the end of the
    /// data it gives the bits read so far.
    static int ReadCode(std::string_view data, std::size_t& pos, int& bitPos, int codeSize);
};

}  // namespace sw::TindraWeb3SDK
