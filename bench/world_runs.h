#pragma once

#include "bench/measure.h"

namespace sw::bench {

/// 100 walkers running jobs, 1,000 pickups and 20 spawners, without drawing: the mean frame and the allocations of
/// the median frame, and the physics alone over the same bodies and triggers, for the share of a step in a frame.
void MeasureWorld(Results& results);

}  // namespace sw::bench
