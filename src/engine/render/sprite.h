#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"

namespace sw {

/// A picture for images and sprite renderers: a texture, or SVG art that is rasterised at the size it is shown at.
class Sprite : public Asset {
public:
    /// The margins that keep their size when the sprite is drawn sliced, in the units of `Size()`.
    struct Border {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;
    };

    /// The texels to draw from: of `texture`, or else of an atlas page.
    struct Source {
        std::shared_ptr<const Texture> texture;
        AtlasRegion region;
    };

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture);
    /// The root element gives the size by `width` and `height` or `viewBox`, and may give
    /// `data-border="left bottom right top"` (or one number for all). Throws `FormatError`.
    static std::shared_ptr<Sprite> FromSvg(std::string svg);

    /// The texture's pixels or the art's own units.
    Vec2 Size() const { return size; }
    /// Absent for art.
    const std::shared_ptr<const Texture>& GetTexture() const { return texture; }
    /// A new texture of `Size()` with the picture, of art too.
    std::shared_ptr<Texture> ToTexture() const;
    /// For drawing at `scale` screen pixels to one unit of `Size()`. While the art of that size is still being
    /// painted, the raster of the nearest size that the atlas shows stands in; absent while there is none.
    std::optional<Source> SourceAt(float scale) const;

    Border border;
    /// From 0 to 1; where a sprite renderer's object sits in the picture.
    Vec2 pivot{0.5f, 0.5f};

private:
    struct Raster {
        int side;
        Source source;
    };

    Source Rasterise(int side) const;

    Vec2 size;
    std::shared_ptr<const Texture> texture;
    std::string svg;
    mutable std::vector<Raster> rasters;
};

}  // namespace sw
