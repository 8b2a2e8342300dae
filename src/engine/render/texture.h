#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "engine/assets/asset.h"
#include "engine/render/bitmap.h"

namespace sw {

enum class TextureFilter { Smooth, Point };
SW_DESCRIBE_ENUM(TextureFilter, Smooth, Point)

/// A picture in memory, with straight alpha and row 0 at the bottom. A change reaches the graphics card when the
/// texture is next drawn, so all of it works without one.
class Texture : public Asset {
public:
    static constexpr int maxSide = 8192;

    /// Transparent. Throws `ArgumentError` for a side outside 1..`maxSide`.
    Texture(int width, int height);
    explicit Texture(Bitmap content);
    /// Painted by `paint` when it is first used, as when it is first drawn: for art that may never be shown. Main
    /// thread. What `paint` throws is logged, and leaves the texture one transparent pixel.
    explicit Texture(std::function<Bitmap()> paint);

    /// From the bytes of a PNG, JPEG or WebP file, or the first frame of a GIF. Throws `FormatError` for anything else.
    static std::shared_ptr<Texture> Decode(std::string_view bytes);
    std::string EncodePng() const;

    int Width() const { return Content().size.x; }
    int Height() const { return Content().size.y; }
    const Bitmap& Content() const {
        if (paint) Paint();
        return bitmap;
    }

    /// Coordinates beyond the edge give the nearest pixel.
    Color Pixel(int x, int y) const;
    /// Bilinear, with 0..1 spanning the texture; repeats beyond.
    Color Sample(Vec2 uv) const;
    /// Does nothing beyond the edge.
    void SetPixel(int x, int y, Color color);
    /// Throws `ArgumentError` unless there is one for each pixel.
    void SetPixels(std::span<const Color32> pixels);
    /// The pixels, to change in place without a copy; the change reaches the graphics card when the texture is next
    /// drawn. Keep the size.
    Bitmap& EditPixels();

    /// Rises with every change.
    std::uint64_t Revision() const { return revision; }

    TextureFilter filter = TextureFilter::Smooth;

private:
    void Paint() const;

    mutable Bitmap bitmap;
    /// Until it is painted.
    mutable std::function<Bitmap()> paint;
    std::uint64_t revision = NextRevision();
};

}  // namespace sw
