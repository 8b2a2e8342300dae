#pragma once

#include "bench/measure.h"

namespace sw::bench {

/// Cross promotion's icon decoder against SDL2_image's on the same animated icon: "icon_gif_decode_ratio".
void MeasureIconGifDecode(Results& results);

}  // namespace sw::bench
