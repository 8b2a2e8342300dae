#pragma once

#include "engine/ui/graphic.h"

namespace sw {

class ParticleEmitter;

/// Shows its object's emitter on the canvas. The emitter adds it.
class ParticleGraphic final : public Graphic {
public:
    void Paint(Painter& painter, const PaintContext& context) override;

private:
    Ref<ParticleEmitter> emitter;
};

}  // namespace sw
