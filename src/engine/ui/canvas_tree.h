#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "engine/input/ui_surface.h"
#include "engine/ui/ui_node.h"

namespace sw {

class Component;

/// The part of a tree that belongs to one canvas, and where it appears.
struct CanvasView {
    const Canvas* surface = nullptr;
    /// From the world to the screen, or to the painter.
    Mat4 fromWorld;
    bool isOnScreen = true;
};

/// A root canvas's active objects, kept so that a frame in which nothing changes costs two comparisons.
/// Call `Refresh` and `Layout` before anything else.
class CanvasTree : public Tracked {
public:
    void Refresh(SceneObject& rootObject);
    void Layout(const Rect& area);
    void Invalidate() { isLaidOut = false; }
    UiRect* RootRect() const { return root.parts.rect; }

    void Paint(const CanvasView& view, Painter& painter) const;
    /// The topmost object that takes the pointer, or null.
    SceneObject* ObjectAt(const CanvasView& view, Vec2 position) const;
    void List(const CanvasView& view, bool receivesInput, std::vector<ScreenItem>& items) const;

private:
    void Build(UiNode& node, SceneObject& object);
    void Attach(UiNode::Parts& parts, Component& component);

    UiNode root;
    std::uint64_t hierarchyVersion = 0;
    /// The active objects and enabled components that the nodes were built from, and room to list them again.
    std::vector<Lifetime> outline;
    std::vector<Lifetime> newOutline;
    bool isLaidOut = false;
};

}  // namespace sw
