#include "bench/icon_gif_decode.h"

#include <atomic>
#include <stdexcept>

#include "bench/gif_decode.h"
#include "cross_promo/icons/interactive_icons.h"
#include "support/gif_writer.h"

namespace sw::bench {
namespace {

constexpr int frameCount = 60;
constexpr int side = 256;

/// As the icon's worker does, through the budget: every frame is kept as a copy of its own.
int DecodeAsTheIconDoes(const std::string& gif) {
    const std::atomic<bool> stopped = false;
    const auto decoded = Halvex::CrossPromo::IconDisplay::DecodeFrames(gif, stopped);
    if (!decoded.fault.empty()) throw std::runtime_error("The icon's decoding stopped: " + decoded.fault);
    return static_cast<int>(decoded.images.size());
}

}  // namespace

void MeasureIconGifDecode(Results& results) {
    CompareWithLibrary(results, "icon_", test::IconArt(side, frameCount), frameCount, DecodeAsTheIconDoes);
}

}  // namespace sw::bench
