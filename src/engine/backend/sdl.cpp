#include "engine/backend/sdl.h"

#include <cstring>

#include "base/error.h"
#include "base/heap.h"

namespace sw {
namespace {

/// How much of a surface that has been copied it gives back at a time.
constexpr std::ptrdiff_t releasedBytes = 64 * 1024;

}  // namespace

Bitmap ToBitmap(SdlSurface surface) {
    // A picture in our byte order is copied as it is: a converted copy beside it would double the memory that a large
    // one holds at its peak.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface.get())) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) throw Error(SDL_GetError());
    }
    const Size2 size{surface->w, surface->h};
    const auto pitch = static_cast<std::size_t>(surface->pitch);
    auto* rows = static_cast<std::byte*>(surface->pixels);
    Bitmap bitmap;
    bitmap.size = size;
    // Reserved, not filled, so that the copy takes its pages only as its rows arrive, while the surface gives back
    // the pages of the rows that have been copied: the two are never both whole.
    bitmap.pixels.reserve(static_cast<std::size_t>(size.x) * size.y);
    std::byte* const end = rows + pitch * size.y;
    std::byte* kept = end;
    for (int y = size.y - 1; y >= 0 && size.x > 0; --y) {
        std::byte* row = rows + pitch * y;
        const auto* first = reinterpret_cast<const Color32*>(row);
        bitmap.pixels.insert(bitmap.pixels.end(), first, first + size.x);
        // From the end each time, so that the page across the last boundary goes too.
        if (kept - row >= releasedBytes) {
            ReleasePages(row, static_cast<std::size_t>(end - row));
            kept = row;
        }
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
