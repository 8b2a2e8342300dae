/*
 * Mirrors a root canvas's active objects as nodes, so that layout and the walks need not search
 * components. `Refresh` rebuilds the nodes when the outline of the hierarchy differs from the last
 * one, and marks the layout stale. `Layout` then measures and arranges only if it is stale or the
 * area has changed, so `Refresh` has to come first.
 */
#include "engine/ui/canvas_tree.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/control.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"

namespace sw {
namespace {

void Outline(const SceneObject& object, std::vector<Lifetime>& outline) {
    outline.push_back(object.Life());
    for (const Ref<Component>& component : object.Components()) {
        if (component->IsEnabled()) outline.push_back(component.Life());
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->IsActiveSelf()) Outline(*child, outline);
    }
    // An empty entry closes each object. Without it, A with child B beside C would list the same
    // as A with children B and C.
    outline.emplace_back();
}

template <class T>
bool Take(T*& slot, Component& component) {
    T* match = dynamic_cast<T*>(&component);
    // The first component of a kind keeps the slot. A second one still returns true, so `Attach`
    // drops it instead of trying the other kinds.
    if (!slot) slot = match;
    return match != nullptr;
}

}  // namespace

// Most changes of the hierarchy happen elsewhere in the scene, and comparing outlines is far cheaper than building.
void CanvasTree::Refresh(SceneObject& rootObject) {
    // The exchange stores the new version even when the outlines turn out equal, so the next call
    // can stop here.
    if (std::exchange(hierarchyVersion, SceneObject::HierarchyVersion()) == SceneObject::HierarchyVersion()) return;
    newOutline.clear();
    Outline(rootObject, newOutline);
    if (newOutline == outline) return;
    outline = newOutline;
    Build(root, rootObject);
    isLaidOut = false;
}

void CanvasTree::Build(UiNode& node, SceneObject& object) {
    node.parts = {&object};
    bool isHidden = false;
    for (const Ref<Component>& component : object.Components()) {
        if (component->IsEnabled()) {
            Attach(node.parts, *component);
        } else if (component.As<Canvas>()) {
            isHidden = true;
        }
    }
    // A disabled canvas hides its object and everything below, but the rectangle stays so that the
    // object keeps its place in the layout.
    if (isHidden) node.parts = {&object, node.parts.rect};

    std::size_t count = 0;
    for (const Ref<SceneObject>& child : object.Children()) {
        if (isHidden || !child->IsActiveSelf()) continue;
        // Nodes from the last build are reused, and the resize below cuts off the surplus.
        if (count == node.children.size()) node.children.emplace_back();
        Build(node.children[count++], *child);
    }
    node.children.resize(count);
}

void CanvasTree::Attach(UiNode::Parts& parts, Component& component) {
    if (auto* member = dynamic_cast<UiComponent*>(&component)) {
        member->memberOf = this;
        if (Take(parts.rect, component) || Take(parts.graphic, component) || Take(parts.layout, component) ||
            Take(parts.control, component) || Take(parts.shadow, component) || Take(parts.group, component) ||
            Take(parts.canvas, component)) {
            // Controls leave here although they are pointer handlers. `handlesPointer` thus stays
            // unset for them, and `TakesPointer` can go by `interactable`.
            return;
        }
        parts.clips |= Take(parts.scrollView, component) || dynamic_cast<Mask*>(&component);
    }
    parts.handlesPointer |= dynamic_cast<PointerHandler*>(&component) != nullptr;
}

void CanvasTree::Layout(const Rect& area) {
    if (std::exchange(isLaidOut, true) && root.area == area) return;
    root.ForgetMeasurements();
    root.Arrange(area);
}

}  // namespace sw
