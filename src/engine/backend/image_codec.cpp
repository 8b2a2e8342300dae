#include "engine/backend/image_codec.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include "base/error.h"
#include "engine/backend/sdl.h"

namespace sw::ImageCodec {
namespace {

using Stream = std::unique_ptr<SDL_RWops, Releaser<SDL_RWclose>>;

Stream Reading(std::string_view bytes) {
    Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!stream) throw FormatError("The image is empty.");
    return stream;
}

SdlSurface Load(SDL_RWops* stream) {
    if (IMG_isPNG(stream)) return SdlSurface(IMG_LoadPNG_RW(stream));
    if (IMG_isJPG(stream)) return SdlSurface(IMG_LoadJPG_RW(stream));
    if (IMG_isWEBP(stream)) return SdlSurface(IMG_LoadWEBP_RW(stream));
    // The first frame of an animation.
    if (IMG_isGIF(stream)) return SdlSurface(IMG_LoadGIF_RW(stream));
    throw FormatError("The data is not a PNG, JPEG, WebP or GIF image.");
}

std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

}  // namespace

Bitmap Decode(std::string_view bytes, int maxSide) {
    SdlSurface surface = Load(Reading(bytes).get());
    if (!surface) throw FormatError(fmt::format("The image is damaged: {}", IMG_GetError()));
    if (std::max(surface->w, surface->h) > maxSide) {
        throw FormatError(fmt::format("The image is too large: {}x{}.", surface->w, surface->h));
    }
    return ToBitmap(std::move(surface));
}

std::string EncodePng(const Bitmap& bitmap) {
    const SdlSurface surface = ToSurface(bitmap);
    std::string png;
    SDL_RWops stream{.write = AppendToString};
    stream.hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface.get(), &stream, 0) != 0)
        throw Error(fmt::format("Cannot encode a PNG: {}", IMG_GetError()));
    return png;
}

Bitmap RasteriseSvg(std::string_view svg, Size2 size) {
    SdlSurface surface(IMG_LoadSizedSVG_RW(Reading(svg).get(), size.x, size.y));
    if (!surface) throw FormatError(fmt::format("The SVG cannot be drawn: {}", IMG_GetError()));
    return ToBitmap(std::move(surface));
}

}  // namespace sw::ImageCodec
