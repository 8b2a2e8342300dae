#include "engine/backend/sdl.h"

#include <cstring>

#include "base/error.h"

namespace sw {

Bitmap ToBitmap(SDL_Surface& surface) {
    const SdlSurface converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) throw Error(SDL_GetError());
    Bitmap bitmap({converted->w, converted->h});
    const auto* row = static_cast<const std::byte*>(converted->pixels);
    for (int y = bitmap.size.y - 1; y >= 0 && bitmap.size.x > 0; --y, row += converted->pitch) {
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
