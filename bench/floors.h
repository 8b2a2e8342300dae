#pragma once

#include "bench/measure.h"

namespace sw::bench {

/// What a bare SDL and OpenGL program costs here: its first frame, one textured quad, counted from `processStart`,
/// and the median frame of three blended full-screen quads.
void MeasureFloors(Moment processStart, Results& results);

}  // namespace sw::bench
