// The three walks over a laid-out tree: painting, hit testing and listing.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/painter.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen_mapping.h"
#include "engine/ui/scroll_view.h"

namespace sw {
namespace {

// About one step of an 8-bit channel, as 0.004 * 255 = 1.02. Painting and listing skip a fainter
// node with all below it.
constexpr float leastVisibleAlpha = 0.004f;
constexpr float pressedDarkening = 0.1f;
// Light enough that a dark label on the palette's orange still reads at 4.5:1 while greyed out.
constexpr Tint greyedOut{0, 0.76f};
constexpr float fadedAlpha = 0.45f;
/// A pressed control loses less of its width than of its height.
constexpr Vec3 squashShape{0.6f, 1.3f, 0};
/// How far beyond its rectangle a graphic under a mask is expected to paint, in canvas units.
constexpr float maskedOverhang = 300;
// Stands for no clip: `Prepare` compares with it and then leaves the painter unclipped.
constexpr Rect everywhere{Vec2(-1e9f), Vec2(1e9f)};

/// What a node has from those above it.
struct Inherited {
    const Canvas* surface = nullptr;
    /// In screen pixels.
    Rect clip;
    // Set once a mask lies between the node and its surface. It rules out widening and turns on
    // the culling in `PaintGraphic`.
    bool isMasked = false;
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
};

// The rules by which state passes down the tree. A walk starts with `Top()`, calls `Enter` on a
// node before it uses the state, and hands the children what `ForChildren` returns. State travels
// by value, so a node's changes never reach its siblings.
class Walk {
public:
    Walk(const CanvasView& itsView, const UiNode& itsRoot)
        : view(itsView), root(itsRoot), column(view.isOnScreen ? Mapping(root).Bounds(root.area) : everywhere) {}

protected:
    Inherited Top() const { return {root.parts.canvas, column}; }

    Inherited Enter(const UiNode& node, Inherited state) const {
        // A nested canvas with its own order becomes the surface for what is below it and escapes
        // the masks above, but it keeps the alpha and the input flags of the groups around it.
        if (const Canvas* canvas = node.parts.canvas; canvas && canvas->sortingOrder && view.isOnScreen) {
            state.surface = canvas;
            state.clip = column;
            state.isMasked = false;
        }
        if (const CanvasGroup* group = node.parts.group) {
            // Nested alphas multiply, so 0.5 inside 0.5 leaves 0.25. A group can only take away,
            // which is why a walk may drop a whole subtree early.
            state.alpha *= Clamp01(group->alpha);
            state.interactable &= group->interactable;
            state.blocksInput &= group->blocksInput;
        }
        return state;
    }

    Inherited ForChildren(const UiNode& node, Inherited state) const {
        if (!node.parts.clips) return state;
        // Masks intersect, so an inner one cannot show more than the outer. The node itself keeps
        // the old clip; only its children get this one.
        state.clip = state.clip.Intersection(Mapping(node).Bounds(node.area));
        state.isMasked = true;
        return state;
    }

    ScreenMapping Mapping(const UiNode& node) const {
        const Mat4& world = node.parts.object->WorldMatrix();
        // On the screen the root's pose already makes world positions pixels, so `fromWorld` is
        // needed only for a world canvas.
        return ScreenMapping(view.isOnScreen ? world : view.fromWorld * world);
    }

    /// The rectangle of a backdrop that spans the canvas in a wider window, carried on to the window's sides.
    std::optional<Rect> Widened(const UiNode& node, const Inherited& state) const {
        // With less than a pixel free at the side there is nothing to fill. This also excludes
        // world canvases, whose column starts at -1e9.
        if (column.min.x < 1 || state.isMasked || !node.parts.graphic || !node.parts.graphic->IsBackdrop()) return {};
        const Rect bounds = Mapping(node).Bounds(node.area);
        if (bounds.min.x > column.min.x + 1 || bounds.max.x < column.max.x - 1) return {};
        // The side gap is in pixels and the area in units, hence the ratio. In a 4320 x 1920 x 2
        // window the scale is 2: a gap of 1080 pixels times 1080 units over 2160 pixels adds 540
        // units on each side.
        const Vec2 extra(column.min.x * node.area.Size().x / bounds.Size().x, 0);
        return Rect{node.area.min - extra, node.area.max + extra};
    }

    bool TakesPointer(const UiNode& node) const {
        const UiNode::Parts& parts = node.parts;
        // A graphic stops the pointer only on a screen canvas; in the world it lets the pointer
        // through to what lies behind.
        return parts.handlesPointer || (view.isOnScreen && parts.graphic && parts.graphic->raycast) ||
               (parts.control && parts.control->interactable);
    }

    // Both references must outlive the walk. They are declared before `column` because members
    // initialise in this order and its initialiser maps through them.
    const CanvasView& view;
    const UiNode& root;
    /// The part of the screen that the canvas covers.
    const Rect column;
};

// Paints the nodes of one surface, parents before children and siblings in order, so later ones
// end up on top. Besides the inherited state it carries a `Look`, which holds the squash and tint
// of the controls above.
class PaintWalk : Walk {
public:
    // The painter's transform is kept at the start because `Prepare` replaces it for each node.
    PaintWalk(const CanvasView& itsView, const UiNode& itsRoot, Painter& itsPainter)
        : Walk(itsView, itsRoot), painter(itsPainter), base(painter.GetTransform()) {}

    void Run() { Visit(root, Top(), {base * view.fromWorld}); }

private:
    /// What the controls above a node do to it.
    struct Look {
        Mat4 fromWorld;
        Tint tint;
    };

    void Visit(const UiNode& node, Inherited state, Look look) {
        state = Enter(node, state);
        // This precedes the alpha test because a disabled control may fade the node.
        if (node.parts.control) ApplyControl(node, state, look);
        if (state.alpha < leastVisibleAlpha) return;
        // Nodes of other surfaces are not painted but still walked, as the nodes of the wanted
        // surface may lie below them.
        const bool isOurs = state.surface == view.surface;
        if (isOurs && node.parts.graphic) PaintGraphic(node, state, look);

        const Inherited inside = ForChildren(node, state);
        for (const UiNode& child : node.children) Visit(child, inside, look);
        // The indicator comes after the children to lie on top of them, and uses the node's own
        // clip rather than the children's.
        if (isOurs && node.parts.scrollView) {
            const Painter::Scope scope(painter);
            Prepare(node, state, look);
            node.parts.scrollView->PaintIndicator(painter, node.area);
        }
    }

    static void ApplyControl(const UiNode& node, Inherited& state, Look& look) {
        const Control& control = *node.parts.control;
        if (!control.interactable && control.disabledLook == DisabledLook::Grey) look.tint = greyedOut;
        if (!control.interactable && control.disabledLook == DisabledLook::Fade) state.alpha *= fadedAlpha;
        // The depth turns negative during the rebound, and the control then swells slightly beyond
        // its size.
        const float depth = control.squash > 0 ? control.PressDepth() : 0;
        if (depth == 0) return;
        const Vec3 centre = node.parts.object->ToWorld({node.area.Center(), 0});
        // A squash of 0.07 at depth 1 scales the width by 1 - 0.6 * 0.07 = 0.958 and the height by
        // 1 - 1.3 * 0.07 = 0.909.
        const Vec3 scale = 1.0f - squashShape * control.squash * depth;
        // Scaling between the two translations keeps the centre in place. Working in world space
        // carries the squash on to everything inside the control.
        look.fromWorld = glm::translate(glm::scale(glm::translate(look.fromWorld, centre), scale), -centre);
        // The clamp keeps a negative depth from brightening the control; a full press multiplies
        // its brightness by 0.9.
        look.tint.brightness *= 1 - pressedDarkening * Clamp01(depth);
    }

    void PaintGraphic(const UiNode& node, Inherited state, const Look& look) {
        const std::optional<Rect> widened = Widened(node, state);
        // The widened part lies outside the column, so the column's clip would cut it off again.
        if (widened) state.clip = everywhere;
        // Long scrolled content is culled here. The test applies only under a mask, and only to
        // this graphic: children may lie elsewhere and are visited anyway.
        if (state.clip.IsEmpty() || (state.isMasked && IsFarOutside(node, state.clip))) return;
        const Painter::Scope scope(painter);
        Prepare(node, state, look);
        node.parts.graphic->Paint(painter, {widened.value_or(node.area), look.tint, node.parts.shadow});
    }

    bool IsFarOutside(const UiNode& node, const Rect& clip) const {
        const Rect reach{node.area.min - maskedOverhang, node.area.max + maskedOverhang};
        return Mapping(node).Bounds(reach).Intersection(clip).IsEmpty();
    }

    // Call it inside a `Painter::Scope`, as both callers do, so that one node's state does not
    // stay for the next. The clip is not in the node's units and therefore goes in before its
    // transform.
    void Prepare(const UiNode& node, const Inherited& state, const Look& look) {
        if (state.clip != everywhere) painter.Clip(state.clip);
        painter.SetTransform(look.fromWorld * node.parts.object->WorldMatrix());
        painter.MultiplyAlpha(state.alpha);
    }

    Painter& painter;
    const Mat4 base;
};

// Finds the topmost node by going through the paint order backwards: last child first, and a node
// only after its children.
class HitWalk : Walk {
public:
    using Walk::Walk;

    const UiNode* NodeAt(Vec2 position) const { return Visit(root, Top(), position); }

private:
    const UiNode* Visit(const UiNode& node, Inherited state, Vec2 position) const {
        state = Enter(node, state);
        // The flag can only be cleared on the way down, so nothing below could take the pointer
        // either. Alpha plays no part in this walk.
        if (!state.blocksInput) return nullptr;
        const Inherited inside = ForChildren(node, state);
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
            if (const UiNode* hit = Visit(*child, inside, position)) return hit;
        }
        // A node of another surface cannot be the answer, but its children have been asked
        // already, as one of them may belong to this surface.
        if (state.surface != view.surface || !TakesPointer(node)) return nullptr;
        const std::optional<Rect> widened = Widened(node, state);
        // A widened backdrop ignores the clip here just as it does when painted, so the pointer
        // finds it wherever it shows.
        if (!widened && !state.clip.Contains(position)) return nullptr;
        return Mapping(node).Contains(widened.value_or(node.area), position) ? &node : nullptr;
    }
};

// Lists what a surface shows, with a hit test for each item to tell whether a tap would reach it.
class ListWalk : Walk {
public:
    ListWalk(const CanvasView& itsView, const UiNode& itsRoot, std::vector<ScreenItem>& itsItems)
        : Walk(itsView, itsRoot), hits(itsView, itsRoot), items(itsItems) {}

    void Run(bool receivesInput) {
        Inherited top = Top();
        // Starting with false makes every item untappable, as the flag is only ever narrowed
        // further down.
        top.interactable = receivesInput;
        Visit(root, top, nullptr);
    }

private:
    /// Returns whether the node or one below it shows anything. `control` is the nearest at or above the node.
    bool Visit(const UiNode& node, Inherited state, const UiNode* control) {
        state = Enter(node, state);
        if (state.alpha < leastVisibleAlpha) return false;
        if (node.parts.control) control = &node;

        const std::size_t index = items.size();
        const Rect rect = Mapping(node).Bounds(node.area).Intersection(state.clip).Intersection(Screen::Area());
        const bool isInView = state.surface == view.surface && !rect.IsEmpty();
        // The item goes in before those of its children, so that a parent precedes them, and is
        // taken back below if nothing shows.
        if (isInView) items.push_back(ItemOf(node, rect, state, control));

        bool showsAnything = isInView && (node.parts.graphic || TakesPointer(node));
        const Inherited inside = ForChildren(node, state);
        for (const UiNode& child : node.children) showsAnything |= Visit(child, inside, control);
        if (!showsAnything) {
            // Children that show nothing have removed their own items by now, so this removes just
            // the node's.
            items.resize(index);
        } else if (isInView && node.parts.control) {
            // A control without text takes the first text found below it, so a button is listed
            // with its label's words.
            for (std::size_t i = index + 1; i < items.size() && items[index].text.empty(); ++i) {
                items[index].text = items[i].text;
            }
        }
        return showsAnything;
    }

    ScreenItem ItemOf(const UiNode& node, const Rect& rect, const Inherited& state, const UiNode* control) const {
        ScreenItem item{node.parts.object->name, node.parts.graphic ? node.parts.graphic->VisibleText() : "", rect};
        // Only the centre of the visible part is probed, so an item may be partly overlapped and
        // still count as reachable.
        const UiNode* hit = hits.NodeAt(rect.Center());
        if (!hit) return item;
        // A label inside a button is judged by the button: a hit anywhere in the button reaches
        // it.
        const SceneObject& owner = *(control ? control : &node)->parts.object;
        const bool reachesIt = hit->parts.object->IsInside(owner);
        // What lies behind the node may take the pointer without hiding it.
        item.covered = !reachesIt && IsPaintedAfter(*hit->parts.object, owner);
        item.tappable = reachesIt && state.interactable && control && control->parts.control->interactable;
        return item;
    }

    // Compares the paint order of two objects in one tree. `object` must not lie inside `other`,
    // or the second climb would miss the common parent and run past the root; the caller ensures
    // this by testing `reachesIt` first.
    static bool IsPaintedAfter(const SceneObject& object, const SceneObject& other) {
        // A parent is painted before what is inside it, so it cannot cover it.
        if (other.IsInside(object)) return false;
        const SceneObject* branch = &object;
        while (!other.IsInside(*branch->Parent())) branch = branch->Parent().Get();
        const SceneObject* otherBranch = &other;
        while (otherBranch->Parent() != branch->Parent()) otherBranch = otherBranch->Parent().Get();
        // Both branches now hang from the same parent, where a higher index is painted later: a
        // hit under sibling 2 covers an owner under sibling 0.
        return branch->SiblingIndex() > otherBranch->SiblingIndex();
    }

    const HitWalk hits;
    std::vector<ScreenItem>& items;
};

}  // namespace

void CanvasTree::Paint(const CanvasView& view, Painter& painter) const {
    PaintWalk(view, root, painter).Run();
}

SceneObject* CanvasTree::ObjectAt(const CanvasView& view, Vec2 position) const {
    const UiNode* node = HitWalk(view, root).NodeAt(position);
    return node ? node->parts.object : nullptr;
}

void CanvasTree::List(const CanvasView& view, bool receivesInput, std::vector<ScreenItem>& items) const {
    ListWalk(view, root, items).Run(receivesInput);
}

}  // namespace sw
