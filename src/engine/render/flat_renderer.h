#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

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

/// Rich text about its object. Lengths are in the object's units.
class WorldText : public FlatRenderer {
public:
    static void Describe(TypeBuilder<WorldText>& type);

    std::string text;
    Font font = Font::Display;
    float size = 0.5f;
    bool bold = false;
    /// Without a box, this also says which side of the text is at the object.
    TextAlign align = TextAlign::Center;
    /// Centred on the object. The text wraps and shrinks to fit it.
    std::optional<Vec2> box;
    std::optional<Color> bottomColor;
    float outlineWidth = 0;
    Color outlineColor = Colors::black;
    Color shadowColor = Colors::clear;
    Vec2 shadowOffset;

protected:
    Rect LocalRect() const override;
    void Paint(Painter& painter, Color tint) const override;

private:
    mutable TextLayout layout;
};

}  // namespace sw
