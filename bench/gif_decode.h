#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bench/measure.h"

namespace sw::bench {

/// Times `decode` and SDL2_image's `IMG_LoadAnimation` on the same file, in turn, and adds "<prefix>gif_decode_ms",
/// "<prefix>img_load_animation_ms" and "<prefix>gif_decode_ratio". Each must give `frameCount` frames.
void CompareWithLibrary(Results& results, std::string_view prefix, const std::string& gif, int frameCount,
                        const std::function<int(const std::string&)>& decode);

/// The banner's GIF decoder against SDL2_image's on the same animated banner: "gif_decode_ratio".
void MeasureGifDecode(Results& results);

}  // namespace sw::bench
