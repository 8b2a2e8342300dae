#pragma once

namespace sw {

class Painter;
class RenderQueue;
class Viewpoint;

/// A component that cameras show, while it is enabled and its object is on one of their layers.
class Drawable {
public:
    virtual ~Drawable() = default;

    /// Once for each camera and picture. It must not change the scene.
    virtual void Submit(RenderQueue& queue) = 0;
    /// Follows `RenderQueue::AddPaint`. Begin with the viewpoint's `Stand` or `Face`.
    virtual void PaintInWorld(Painter&, const Viewpoint&) {}
};

}  // namespace sw
