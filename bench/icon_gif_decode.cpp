#include "bench/icon_gif_decode.h"

#include <atomic>
#include <stdexcept>

#include "bench/gif_decode.h"
#include "cross_promo/icons/interactive_icons.h"
#include "support/gif_writer.h"

namespace sw::bench {
namespace {

/// As the icon's worker does, through the budget: every frame is kept as a copy of its own.
int DecodeAsTheIconDoes(const std::string& gif) {
    const std::atomic<bool> stopped = false;
    const auto decoded = Halvex::CrossPromo::IconDisplay::DecodeFrames(gif, stopped);
    if (!decoded.fault.empty()) throw std::runtime_error("The icon's decoding stopped: " + decoded.fault);
    return static_cast<int>(decoded.images.size());
}

}  // namespace

void MeasureIconGifDecode(Results& results) {
    constexpr test::AnimationSize icon = test::benchmarkIcon;
    CompareWithLibrary(results, "icon_", test::IconArt(icon.width, icon.frames), icon.frames, DecodeAsTheIconDoes);
}

}  // namespace sw::bench
