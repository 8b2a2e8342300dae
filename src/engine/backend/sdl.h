/*
 * Ties SDL resources to owning pointers that free them, and converts surfaces to and from bitmaps,
 * whose rows run bottom up.
 */
#pragma once

#include <memory>

#include <SDL.h>

#include "engine/render/bitmap.h"

namespace sw {

template <auto release>
struct Releaser {
    void operator()(auto* resource) const { release(resource); }
};

using SdlSurface = std::unique_ptr<SDL_Surface, Releaser<SDL_FreeSurface>>;

/// Frees the surface.
Bitmap ToBitmap(SdlSurface surface);
SdlSurface ToSurface(const Bitmap& bitmap);

}  // namespace sw
