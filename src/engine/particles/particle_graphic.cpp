/*
 * Paints the object's emitter flat on the canvas, looking it up only while no reference is held.
 */
#include "engine/particles/particle_graphic.h"

#include "engine/particles/particle_emitter.h"

namespace sw {

void ParticleGraphic::Paint(Painter& painter, const PaintContext& context) {
    if (!emitter) emitter = GetComponent<ParticleEmitter>();
    if (emitter) emitter->PaintFlat(painter, context.tint(color));
}

}  // namespace sw
