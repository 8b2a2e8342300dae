#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace sw {

/// Something unlit in its object's x and y, which reads rightly from the side of -z.
class FlatRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<FlatRenderer>& type);

    Bounds WorldBounds() const override;
    void Submit(RenderQueue& queue) override;
    void PaintInWorld(Painter& painter, const Viewpoint& viewpoint) override;

    /// Always faces the camera, keeping only its object's own turn about z.
    bool billboard = false;
    bool additive = false;

protected:
    virtual Rect LocalRect() const = 0;
    virtual void Paint(Painter& painter, Color tint) const = 0;

private:
    Mat4 PlaneFor(const Viewpoint& viewpoint) const;
};

class SpriteRenderer : public FlatRenderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    std::shared_ptr<Sprite> sprite;
    /// The sprite is fitted into this, keeping its shape; scale the object to stretch it.
    Vec2 size{1};

protected:
    Rect LocalRect() const override;
    void Paint(Painter& painter, Color tint) const override;
};

}  // namespace sw
