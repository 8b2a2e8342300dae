#include "engine/ui/image.h"

namespace sw {
namespace {

constexpr float edgeBrightness = 0.58f;
constexpr float faceBottomBrightness = 0.86f;
constexpr float glowAlpha = 0.55f;

Color Darkened(Color color, float brightness) {
    return (color * brightness).WithAlpha(color.a);
}

Rect Moved(const Rect& rect, Vec2 offset) {
    return {rect.min + offset, rect.max + offset};
}

/// The largest rectangle of that shape in the middle of `area`.
Rect Contained(const Rect& area, Vec2 shape) {
    const Vec2 scales = area.Size() / shape;
    const Vec2 half = shape * std::min(scales.x, scales.y) * 0.5f;
    return {area.Center() - half, area.Center() + half};
}

}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>();
    LayoutField(type, "sprite", &Image::sprite);
    type.Field("preserveAspect", &Image::preserveAspect);
    type.Field("sliceScale", &Image::sliceScale);
    type.Field("additive", &Image::additive);
    type.Field("fillAmount", &Image::fillAmount).Range(0, 1);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("clockwise", &Image::clockwise);
    type.Field("radius", &Image::radius);
    type.Field("topColor", &Image::topColor);
    type.Field("bottomColor", &Image::bottomColor);
    type.Field("edge", &Image::edge);
    type.Field("border", &Image::border);
    type.Field("borderColor", &Image::borderColor);
    type.Field("glow", &Image::glow);
    type.Field("glowColor", &Image::glowColor);
    type.Field("softness", &Image::softness);
}

float Image::PreferredWidth() {
    return sprite && !IsSliced() ? sprite->Size().x : 0;
}

float Image::PreferredHeight(float width) {
    return sprite && !IsSliced() ? width * sprite->Size().y / sprite->Size().x : 0;
}

bool Image::IsSliced() const {
    const Sprite::Border& sides = sprite->border;
    return sides.left + sides.right + sides.top + sides.bottom > 0;
}

void Image::Paint(Painter& painter, const PaintContext& context) {
    // Anti-aliasing would turn the fill of an all but empty bar into a visible line.
    constexpr float narrowest = 0.25f;
    if (context.area.IsEmpty() || context.area.Size().x < narrowest || Clamp01(fillAmount) == 0) return;
    const bool keepsShape = sprite && preserveAspect && !IsSliced();
    const Rect area = keepsShape ? Contained(context.area, sprite->Size()) : context.area;
    if (fillAmount < 1) painter.SetFill(area, {fillOrigin, fillAmount, clockwise});
    if (const Shadow* shadow = context.shadow) {
        const Color shade = context.tint(shadow->color.WithAlpha(shadow->color.a * color.a));
        if (sprite) {
            PaintSprite(painter, Moved(area, shadow->offset), shade);
        } else {
            painter.DrawBox(Moved(area, shadow->offset),
                            {.color = shade, .radius = radius, .softness = shadow->softness});
        }
    }
    painter.SetAdditive(additive);
    if (sprite) {
        PaintSprite(painter, area, context.tint(color));
    } else {
        PaintBox(painter, context);
    }
}

void Image::PaintSprite(Painter& painter, const Rect& area, Color tint) const {
    if (IsSliced()) {
        painter.DrawSliced(*sprite, area, tint, sliceScale);
    } else {
        painter.DrawSprite(*sprite, area, tint);
    }
}

void Image::PaintBox(Painter& painter, const PaintContext& context) const {
    const Color top = context.tint(topColor ? *topColor * color : color);
    Color bottom = edge > 0 ? Darkened(top, faceBottomBrightness) : top;
    if (bottomColor) bottom = context.tint(topColor ? *bottomColor * color : *bottomColor);

    Rect face = context.area;
    if (glow > 0) {
        const Color halo = glowColor ? context.tint(*glowColor) : top.WithAlpha(top.a * glowAlpha);
        painter.DrawBox(face, {.color = halo, .radius = radius, .softness = glow});
    }
    if (edge > 0) {
        face.min.y += edge;
        painter.DrawBox(Moved(face, {0, -edge}), {.color = Darkened(top, edgeBrightness), .radius = radius});
    }
    if (top.a <= 0 && bottom.a <= 0 && border <= 0) return;
    painter.DrawBox(face, {top, bottom == top ? std::nullopt : std::optional(bottom), radius, border,
                           context.tint(borderColor), softness});
}

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<Graphic>();
    type.Field("texture", &RawImage::texture);
    type.Field("scaling", &RawImage::scaling);
}

void RawImage::Paint(Painter& painter, const PaintContext& context) {
    if (!texture || context.area.IsEmpty()) return;
    const Vec2 shape(texture->Width(), texture->Height());
    const Rect area = scaling == Scaling::Contain ? Contained(context.area, shape) : context.area;
    Rect uv{Vec2(0), Vec2(1)};
    if (scaling == Scaling::Cover) uv = Contained(uv, area.Size() / shape);
    painter.DrawTexture(texture, area, context.tint(color), uv);
}

}  // namespace sw
