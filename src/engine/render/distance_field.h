#pragma once

#include "engine/render/bitmap.h"

namespace sw {

/// Turns the shape in the alpha of `coverage` into a distance field, with a margin of
/// `spread` pixels on each side. Alpha runs from 0 at `spread` outside the outline to 1 as far inside.
Bitmap MakeDistanceField(const Bitmap& coverage, int spread);

}  // namespace sw
