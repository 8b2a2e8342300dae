#include "engine/render/flat_renderer.h"

namespace sw {
namespace {

Bounds BoundsOf(const Rect& rect, const Mat4& plane) {
    return Bounds{{rect.min, 0}, {rect.max, 0}}.Transformed(plane);
}

}  // namespace

void FlatRenderer::Describe(TypeBuilder<FlatRenderer>& type) {
    type.Base<Renderer>();
    type.Field("billboard", &FlatRenderer::billboard);
    type.Field("additive", &FlatRenderer::additive);
}

Bounds FlatRenderer::WorldBounds() const {
    return BoundsOf(LocalRect(), Object().WorldMatrix());
}

void FlatRenderer::Submit(RenderQueue& queue) {
    const Viewpoint& viewpoint = queue.GetViewpoint();
    if (viewpoint.Sees(BoundsOf(LocalRect(), PlaneFor(viewpoint))))
        queue.AddPaint(*this, Object().Position(), sortingOrder);
}

void FlatRenderer::PaintInWorld(Painter& painter, const Viewpoint& viewpoint) {
    const Material& material = MaterialAt(0);
    viewpoint.Stand(painter, PlaneFor(viewpoint));
    painter.SetAdditive(additive || material.additive);
    painter.SetReveal(material.reveal);
    Paint(painter, color * material.color);
}

Mat4 FlatRenderer::PlaneFor(const Viewpoint& viewpoint) const {
    const SceneObject& object = Object();
    if (!billboard) return object.WorldMatrix();
    return ComposeMatrix(object.Position(), viewpoint.Rotation() * AngleAxis(object.LocalEuler().z, Axis::forward),
                         object.WorldScale());
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Base<FlatRenderer>();
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("size", &SpriteRenderer::size);
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    const Vec2 room = size / sprite->Size();
    const Vec2 shown = sprite->Size() * std::min(room.x, room.y);
    return {-shown * sprite->pivot, shown * (1.0f - sprite->pivot)};
}

void SpriteRenderer::Paint(Painter& painter, Color tint) const {
    if (sprite) painter.DrawSprite(*sprite, LocalRect(), tint);
}

void WorldText::Describe(TypeBuilder<WorldText>& type) {
    type.Base<FlatRenderer>();
    type.Field("text", &WorldText::text);
    type.Field("font", &WorldText::font);
    type.Field("size", &WorldText::size);
    type.Field("bold", &WorldText::bold);
    type.Field("align", &WorldText::align);
    type.Field("box", &WorldText::box);
    type.Field("bottomColor", &WorldText::bottomColor);
    type.Field("outlineWidth", &WorldText::outlineWidth);
    type.Field("outlineColor", &WorldText::outlineColor);
    type.Field("shadowColor", &WorldText::shadowColor);
    type.Field("shadowOffset", &WorldText::shadowOffset);
}

Rect WorldText::LocalRect() const {
    layout.Set(
        text,
        {.font = font, .size = size, .bold = bold, .fit = true, .align = align, .verticalAlign = VerticalAlign::Middle},
        box.value_or(Vec2(infinity)));
    const Vec2 extent = box.value_or(layout.Size());
    const Vec2 pivot{box || align == TextAlign::Center ? 0.5f : align == TextAlign::Left ? 0.0f : 1.0f, 0.5f};
    return {-extent * pivot, extent * (1.0f - pivot)};
}

void WorldText::Paint(Painter& painter, Color tint) const {
    painter.DrawText(layout, LocalRect().min,
                     {tint, bottomColor, outlineWidth, outlineColor, shadowColor, shadowOffset});
}

}  // namespace sw
