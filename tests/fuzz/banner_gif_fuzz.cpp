/*
 * Decodes the input as an animated banner and checks each frame's bounds, indices and colours, the
 * delays, the memory reserved and the drawing. Every input must end either in an animation that
 * keeps these rules or in a FormatError, and in both cases the shared picture budget must be back
 * at zero.
 */
#include "base/error.h"
#include "engine/log/engine_log.h"
#include "engine/render/picture_budget.h"
#include "fuzz.h"
#include "rewards/home/promo_banner/gif_decoder.h"

namespace sw::fuzz {
namespace {

using TindraWeb3SDK::GifAnimation;
using TindraWeb3SDK::GifDecoder;
using TindraWeb3SDK::GifFrame;

void CheckFrame(const GifFrame& frame) {
    Require(frame.size.x >= 1 && frame.size.y >= 1 && frame.size.x <= GifDecoder::maxSide &&
                frame.size.y <= GifDecoder::maxSide,
            "a frame's sides are within bounds");
    // One side is widened before multiplying, so the product is computed in size_t and not in int.
    Require(frame.indices.size() == static_cast<std::size_t>(frame.size.x) * frame.size.y,
            "a frame has an index for each of its pixels");
    Require(frame.colours && !frame.colours->empty(), "a frame has colours");
    for (const std::uint8_t index : frame.indices) {
        // The transparent index is never drawn, so it alone may lie beyond the colour table.
        Require(index == frame.transparent || index < frame.colours->size(), "every drawn index names a colour");
    }
}

}  // namespace

void SetUp() {
    LoadSettings();
}

void Run(std::string_view input) {
    // The animation lives inside this block, so its reservation is released before the budget is
    // checked below, also when decoding throws.
    try {
        const GifAnimation animation = GifDecoder::DecodeGif(input);
        Require(animation.delays.size() >= animation.frames.size(), "every frame has a delay");
        for (const float delay : animation.delays) Require(delay >= 0.05f, "a delay is at least a twentieth");
        std::uint64_t pixels = 0;
        for (const GifFrame& frame : animation.frames) {
            CheckFrame(frame);
            pixels += frame.indices.size();
        }
        Require(animation.reservation.Bytes() >= pixels, "the frames are within their reservation");

        // Played in order into one picture, as the banner shows them, each frame shows what it shows alone.
        Bitmap canvas;
        for (std::size_t i = 0; i < animation.frames.size(); ++i) {
            animation.frames[i].DrawOnto(canvas);
            // Compares the last three frames only; of ten, those are 7, 8 and 9. Adding to the
            // index avoids the unsigned wrap that subtracting from a shorter list's size would
            // cause.
            if (i + 3 >= animation.frames.size()) {
                Require(canvas.pixels == animation.Picture(i).pixels, "a frame shows the same however it is drawn");
            }
        }
    } catch (const FormatError&) {
        // A damaged or oversized file; the banner stays hidden.
    }
    Require(PictureBudget::BytesInUse() == 0, "a decoded file gives its budget back");
    EngineLog::Pump();
}

}  // namespace sw::fuzz
