#pragma once

#include "bench/measure.h"

namespace sw::bench {

/// The banner's GIF decoder against SDL2_image's on the same animated banner: "gif_decode_ratio".
void MeasureGifDecode(Results& results);

}  // namespace sw::bench
