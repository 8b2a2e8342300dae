/*
 * Shows flat things in the world as paint. `Submit` queues those in view, and `PaintInWorld` later
 * sets the plane and the material before the subclass's `Paint` fills its `LocalRect`. Both steps
 * get the plane from `PlaneFor`, so a billboard is tested for visibility as it will be painted.
 */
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
    // The object's other turns are dropped; its z turn is applied before the viewpoint's rotation,
    // so it spins within the picture's plane.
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
    // A sprite of 200x100 in a `size` of 1x1 has room 0.005 and 0.01; the smaller wins and it
    // shows as 1x0.5. The pivot then lands on the object's origin.
    const Vec2 room = size / sprite->Size();
    const Vec2 shown = sprite->Size() * std::min(room.x, room.y);
    return {-shown * sprite->pivot, shown * (1.0f - sprite->pivot)};
}

void SpriteRenderer::Paint(Painter& painter, Color tint) const {
    if (sprite) painter.DrawSprite(*sprite, LocalRect(), tint);
}

}  // namespace sw
