#pragma once

#include "bench/measure.h"

namespace sw::bench {

/// The slowest drawn frame while a cross-promotion interstitial or the more-games page opens, over the median drawn
/// frame of a round of play in the same run: "cross_promo_open_frame_ratio".
void MeasureCrossPromoOpen(Results& results);

}  // namespace sw::bench
