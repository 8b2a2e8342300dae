#pragma once

#include "engine/ui/ui_component.h"

namespace sw {

class Painter;

/// Repeats the shape of the object's graphic behind it, in one colour.
class Shadow final : public UiComponent {
public:
    static void Describe(TypeBuilder<Shadow>& type);

    Color color{0, 0, 0, 0.5f};
    Vec2 offset{0, -6};
    /// Blurs the shadow of a box or a text.
    float softness = 0;
};

/// How a pressed or disabled control changes the colours of all that it holds.
struct Tint {
    Color operator()(Color color) const;

    float saturation = 1;
    float brightness = 1;
};

struct PaintContext {
    /// The object's rectangle. The painter's transform, clip and alpha are already the object's.
    Rect area;
    Tint tint;
    const Shadow* shadow = nullptr;
};

/// What an object on a canvas shows, one to an object. Parents are painted before their children.
class Graphic : public UiComponent {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    virtual void Paint(Painter& painter, const PaintContext& context) = 0;

    // What it would take in a layout group or a fitted rectangle.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }
    /// Whether it is a plain backdrop, which reaches the window's sides when it spans the canvas.
    virtual bool IsBackdrop() const { return false; }
    /// What a reader sees.
    virtual std::string VisibleText() const { return {}; }

    Color color;
    /// Whether its rectangle takes the pointer, even where it is transparent.
    bool raycast = false;
};

}  // namespace sw
