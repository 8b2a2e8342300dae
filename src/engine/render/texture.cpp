/*
 * Keeps a picture that is either given at once or painted on first use. `Content()` runs a waiting
 * painter, so a method must go through it, or through `Width()` and `Height()`, before it touches
 * `bitmap` directly. Each edit takes a new revision, which tells that the pixels changed.
 */
#include "engine/render/texture.h"

#include <fmt/core.h>

#include "base/error.h"
#include "engine/backend/image_codec.h"
#include "engine/log/engine_log.h"

namespace sw {
namespace {

Size2 Checked(Size2 size) {
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > Texture::maxSide) {
        throw ArgumentError(fmt::format("A texture cannot be {}x{}.", size.x, size.y));
    }
    return size;
}

}  // namespace

// The size is checked before the bitmap is made, so a bad one allocates nothing.
Texture::Texture(int width, int height) : bitmap(Checked({width, height})) {}

Texture::Texture(Bitmap content) : bitmap(std::move(content)) {
    Checked(bitmap.size);
}

Texture::Texture(std::function<Bitmap()> paint) : paint(std::move(paint)) {}

void Texture::Paint() const {
    try {
        // `paint` is emptied before it runs, so a painter that throws is not tried again at the
        // next use.
        bitmap = std::exchange(paint, {})();
        Checked(bitmap.size);
    } catch (const std::exception& error) {
        EngineLog::Error(fmt::format("A texture could not be painted: {}", error.what()));
        bitmap = Bitmap({1, 1});
    }
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
    return std::make_shared<Texture>(ImageCodec::Decode(bytes, maxSide));
}

std::string Texture::EncodePng() const {
    return ImageCodec::EncodePng(Content());
}

Color Texture::Pixel(int x, int y) const {
    return bitmap.At(std::clamp(x, 0, Width() - 1), std::clamp(y, 0, Height() - 1)).ToColor();
}

Color Texture::Sample(Vec2 uv) const {
    // The sum is not finite if either part is infinite or NaN, which could not be turned into a
    // pixel index.
    if (!std::isfinite(uv.x + uv.y)) return Pixel(0, 0);
    // Pixel centres lie at halves. In a texture 4 wide, u = 0 gives -0.5, so `low.x` is -1 and the
    // weight 0.5: an even blend of pixel 3, wrapped round, and pixel 0.
    const Vec2 position = glm::fract(uv) * Vec2(Content().size) - 0.5f;
    const Size2 low(glm::floor(position));
    const Vec2 weight = glm::fract(position);
    const auto wrapped = [&](int dx, int dy) {
        return Pixel((low.x + dx + Width()) % Width(), (low.y + dy + Height()) % Height());
    };
    return Lerp(Lerp(wrapped(0, 0), wrapped(1, 0), weight.x), Lerp(wrapped(0, 1), wrapped(1, 1), weight.x), weight.y);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    bitmap.At(x, y) = Color32::From(color);
    revision = NextRevision();
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != Content().pixels.size()) {
        throw ArgumentError(fmt::format("{} pixels do not fill a {}x{} texture.", pixels.size(), Width(), Height()));
    }
    std::ranges::copy(pixels, bitmap.pixels.begin());
    revision = NextRevision();
}

Bitmap& Texture::EditPixels() {
    // Paints first if need be; a painter run later would overwrite the edits.
    Content();
    // Counted once per call, so later writes through a kept reference do not raise it again.
    revision = NextRevision();
    return bitmap;
}

}  // namespace sw
