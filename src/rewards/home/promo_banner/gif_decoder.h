#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/picture_budget.h"

namespace sw::TindraWeb3SDK {

/// One image of a GIF as the file gives it, a colour index a pixel, so that a long animation costs a quarter of its
/// pixels in colours. Its colours are put in when it is drawn.
struct GifFrame {
    Size2 size;
    /// Row by row from the top.
    std::vector<std::uint8_t> indices;
    /// Every index of the frame that is drawn names one of them.
    std::shared_ptr<const std::vector<Color32>> colours;
    /// The index that is not drawn, or -1.
    int transparent = -1;
    /// Drawn over the frame before, which has the same size, rather than over transparent black.
    bool overPrevious = false;

    /// Makes `canvas`, which shows the frame before, show this one, with row 0 at the bottom. It allocates nothing
    /// when the canvas has this frame's size.
    void DrawOnto(Bitmap& canvas) const;
};

/// The frames of an animated GIF and how long each shows.
struct GifAnimation {
    std::vector<GifFrame> frames;
    std::vector<float> delays;
    /// Holds the frames, and the pixels of one picture of the largest frame to draw them into (twice, since it is
    /// always drawn and so has a copy on the graphics card), for as long as it lives.
    PictureBudget::Reservation reservation;

    /// Frame `index` as the whole picture that it shows, drawn from the last frame before it that starts afresh.
    Bitmap Picture(std::size_t index) const;
};

/// A small GIF decoder: full-size frames drawn over the one before when both have the same size, in stored row
/// order. Offsets, interlacing and disposal are ignored. Any thread.
///
/// Sizes are bounded: a side of at most `maxSide`, frames that `PictureBudget` takes (each reserved at a byte a pixel
/// before it is decoded, and one drawn picture of colours to show them in), a minimum code size of at most 11 and a
/// string table of 4096 entries. A file beyond those, or with an image that its data or its colour table cannot fill,
/// throws `FormatError`.
class GifDecoder {
public:
    static constexpr int maxSide = 4096;
    static constexpr int maxMinimumCodeSize = 11;

    /// A file that is no GIF gives no frames, after an error in the log.
    static GifAnimation DecodeGif(std::string_view bytes);

    /// The GIF variant of LZW, with codes of up to 12 bits. It stops at the end code, at the end of the data or at
    /// a code that cannot come next (one beyond the next entry of the table, or one of an index beyond 255), and may
    /// give more than `expectedSize` bytes (the whole last string).
    static std::vector<std::uint8_t> LzwDecode(std::string_view data, int minCodeSize, std::size_t expectedSize);
    /// `codeSize` bits, least significant first, from bit `bitPos` of byte `pos`; both move on. At the end of the
    /// data it gives the bits read so far.
    static int ReadCode(std::string_view data, std::size_t& pos, int& bitPos, int codeSize);
};

}  // namespace sw::TindraWeb3SDK
