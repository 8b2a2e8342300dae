#pragma once

#include <memory>
#include <optional>

#include "engine/render/painter.h"
#include "engine/ui/graphic.h"

namespace sw {

/// A sprite tinted by `color`, sliced if the sprite has a border; without a sprite, a rounded box.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);
    Image() { raycast = true; }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { SetLayoutValue(sprite, value); }

    void Paint(Painter& painter, const PaintContext& context) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    bool IsBackdrop() const override { return !sprite && radius == 0 && fillAmount >= 1; }

    /// Of a sprite without a border.
    bool preserveAspect = true;
    float sliceScale = 1;
    bool additive = false;

    /// From 0 to 1; how much of the sprite or box shows.
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool clockwise = true;

    // The box.
    float radius = 0;
    /// With it, the gradient is the box's own and `color` tints it. Without, the gradient starts at `color`.
    std::optional<Color> topColor;
    std::optional<Color> bottomColor;
    /// The height of a darker lip along the bottom, inside the rectangle. It also shades the face a little.
    float edge = 0;
    float border = 0;
    Color borderColor;
    /// How far a halo reaches beyond the box.
    float glow = 0;
    std::optional<Color> glowColor;
    /// Blurs the box itself.
    float softness = 0;

private:
    bool IsSliced() const;
    void PaintSprite(Painter& painter, const Rect& area, Color tint) const;
    void PaintBox(Painter& painter, const PaintContext& context) const;

    std::shared_ptr<Sprite> sprite;
};

/// How a picture of another shape goes into a rectangle: distorted, whole, or cropped.
enum class Scaling { Stretch, Contain, Cover };
SW_DESCRIBE_ENUM(Scaling, Stretch, Contain, Cover)

/// A texture, such as a downloaded picture. Without one it shows nothing.
class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);
    RawImage() { raycast = true; }

    void Paint(Painter& painter, const PaintContext& context) override;

    std::shared_ptr<Texture> texture;
    Scaling scaling = Scaling::Stretch;
};

}  // namespace sw
