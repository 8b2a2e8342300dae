#include "engine/backend/sdl.h"

#include <cstring>

#include "base/error.h"

namespace sw {

Bitmap ToBitmap(SDL_Surface& surface) {
    // A picture in our byte order is copied as it is: a converted copy beside it would double the memory that a large
    // one holds at its peak.
    SdlSurface converted;
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(&surface)) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) throw Error(SDL_GetError());
    }
    const SDL_Surface& source = converted ? *converted : surface;
    Bitmap bitmap({source.w, source.h});
    const auto* row = static_cast<const std::byte*>(source.pixels);
    for (int y = bitmap.size.y - 1; y >= 0 && bitmap.size.x > 0; --y, row += source.pitch) {
        std::memcpy(&bitmap.At(0, y), row, bitmap.size.x * sizeof(Color32));
    }
    return bitmap;
}

SdlSurface ToSurface(const Bitmap& bitmap) {
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, bitmap.size.x, bitmap.size.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw Error(SDL_GetError());
    auto* row = static_cast<std::byte*>(surface->pixels);
    for (int y = bitmap.size.y - 1; y >= 0; --y, row += surface->pitch) {
        std::memcpy(row, &bitmap.pixels[y * bitmap.size.x], bitmap.size.x * sizeof(Color32));
    }
    return surface;
}

}  // namespace sw
