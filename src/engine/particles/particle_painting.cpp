/*
 * Draws an emitter's particles by two routes that meet in PaintParticle. In the world, Submit
 * queues the emitter and PaintInWorld turns each particle to face the viewpoint. An emitter with a
 * graphic is not queued; PaintFlat draws it in its object's own x and y instead.
 */
#include <cmath>

#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_graphic.h"

namespace sw {
namespace {

/// About the painter's origin, with `size` as the sprite's longer side. Without a sprite, a soft dot.
void PaintParticle(Painter& painter, const Sprite* sprite, float size, float degrees, Vec2 streak, Color color) {
    // Written as a negation so that a size that is not a number is turned away too.
    if (!(size > 0) || color.a <= 0) return;
    const float extraLength = glm::length(streak);
    // A streak overrides the particle's own angle, as the long x side must lie along it: (0, 2)
    // turns it by 90 degrees.
    const float radians = extraLength > 0 ? std::atan2(streak.y, streak.x) : glm::radians(degrees);
    const Vec2 shape = sprite ? sprite->Size() / std::max(sprite->Size().x, sprite->Size().y) : Vec2(1);
    // Only x grows with the streak: a 200 by 100 sprite of size 2 with a streak of 1 has half
    // sides 1.5 and 0.5.
    const Vec2 half = (shape * size + Vec2(extraLength, 0)) / 2.0f;

    const Painter::Scope scope(painter);
    painter.Transform(glm::mat4_cast(glm::angleAxis(radians, Axis::forward)));
    if (sprite) {
        painter.DrawSprite(*sprite, {-half, half}, color);
    } else {
        painter.DrawBox({-half, half}, {.color = color, .radius = size, .softness = size / 4});
    }
}

}  // namespace

void ParticleEmitter::Submit(RenderQueue& queue) {
    if (!particles.empty() && !graphic) queue.AddPaint(*this, Object().Position(), sortingOrder);
}

void ParticleEmitter::PaintInWorld(Painter& painter, const Viewpoint& viewpoint) {
    const Quat toView = glm::inverse(viewpoint.Rotation());
    painter.SetAdditive(additive);
    VisitParticles([&](const Look& look) {
        const float reach = look.size + glm::length(look.streak);
        if (!viewpoint.Sees({look.position - reach, look.position + reach})) return;
        viewpoint.Face(painter, look.position);
        PaintParticle(painter, sprite.get(), look.size, look.degrees, toView * look.streak, look.color);
    });
}

void ParticleEmitter::PaintFlat(Painter& painter, Color tint) const {
    // An object scaled to zero on some axis has no inverse matrix to paint through.
    if (particles.empty() || glm::determinant(Object().WorldMatrix()) == 0) return;
    const Mat4 toLocal = glm::inverse(Object().WorldMatrix());
    const float scale = WorldScale();
    painter.SetAdditive(additive);
    VisitParticles([&](const Look& look) {
        const Painter::Scope scope(painter);
        painter.Translate(toLocal * Vec4(look.position, 1));
        // Looks are in world units, so the size is scaled back. The 0 keeps the object's position
        // out of the streak, which is a direction.
        PaintParticle(painter, sprite.get(), look.size / scale, look.degrees, toLocal * Vec4(look.streak, 0),
                      look.color * tint);
    });
}

}  // namespace sw
