/*
 * Sizes and places one object of a canvas and, through Arrange, everything below it. Measuring
 * asks the layout or else the graphic, and caches the answer until ForgetMeasurements. Placing
 * sets the rectangle's area first and then arranges the children inside it. Preferred sizes
 * include the margin, inner sizes do not.
 */
#include "engine/ui/ui_node.h"

#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"

namespace sw {

bool UiNode::IsItem() const {
    return parts.rect && !parts.rect->ignoreLayout;
}

bool UiNode::HasOwnSize(int axis) const {
    return parts.rect->size[axis] > 0 || parts.rect->Fits(axis);
}

float UiNode::Grow() const {
    return parts.rect->grow;
}

float UiNode::PreferredWidth() {
    return InnerWidth() + parts.rect->margin.Total().x;
}

float UiNode::PreferredHeight(float width) {
    const Vec2 margin = parts.rect->margin.Total();
    return InnerHeight(std::max(width - margin.x, 0.0f)) + margin.y;
}

float UiNode::InnerWidth() {
    const UiRect& rect = *parts.rect;
    // A fixed size wins over both the measurement and `minSize`.
    if (rect.size.x > 0) return rect.size.x;
    if (!measuredWidth) {
        measuredWidth = parts.layout    ? parts.layout->PreferredWidth(*this)
                        : parts.graphic ? parts.graphic->PreferredWidth()
                                        : 0;
    }
    return std::max(*measuredWidth, rect.minSize.x);
}

float UiNode::InnerHeight(float width) {
    const UiRect& rect = *parts.rect;
    if (rect.size.y > 0) return rect.size.y;
    // The height depends on the width, for example when text wraps, so the cache holds only for
    // the same width.
    if (!measuredHeight || measuredHeight->x != width) {
        measuredHeight = Vec2(width, parts.layout    ? parts.layout->PreferredHeight(*this, width)
                                     : parts.graphic ? parts.graphic->PreferredHeight(width)
                                                     : 0);
    }
    return std::max(measuredHeight->y, rect.minSize.y);
}

void UiNode::ForgetMeasurements() {
    measuredWidth.reset();
    measuredHeight.reset();
    // A layout's size can depend on its children, so the whole subtree is cleared.
    for (UiNode& child : children) child.ForgetMeasurements();
}

void UiNode::PlaceInCell(const Rect& cell) {
    const Rect region = parts.rect->margin.Shrink(cell);
    // Margins wider than the cell would give a negative size: 10 less 8 on each side is -6, which
    // becomes 0.
    parts.rect->Place(region, glm::max(region.Size(), 0.0f), true);
    Arrange(*parts.rect->placedArea);
}

void UiNode::PlaceByAnchors(const Rect& parentArea) {
    // Without a rectangle the node passes its parent's area straight on to its children.
    if (!parts.rect) return Arrange(parentArea);
    UiRect& rect = *parts.rect;
    const Anchors anchors = rect.GetAnchors();
    const Rect region = rect.margin.Shrink(
        {parentArea.min + parentArea.Size() * anchors.min, parentArea.min + parentArea.Size() * anchors.max});
    const auto givenExtent = [&](int axis) {
        const bool stretches = anchors.max[axis] > anchors.min[axis];
        // Between anchors 0.25 and 0.75 of a parent 200 wide, margins of 10 leave 80; where the
        // anchors meet, `size` counts instead.
        return std::max(stretches ? region.Size()[axis] : rect.size[axis], rect.minSize[axis]);
    };
    // Width is settled first because a fitted height is measured for it.
    const float width = rect.Fits(0) ? InnerWidth() : givenExtent(0);
    rect.Place(region, {width, rect.Fits(1) ? InnerHeight(width) : givenExtent(1)}, false);
    Arrange(*rect.placedArea);
}

void UiNode::Arrange(const Rect& ownArea) {
    area = ownArea;
    if (parts.layout) parts.layout->Arrange(*this);
    for (UiNode& child : children) {
        // The layout has placed its own items; the rest, such as those that ignore it, follow
        // their anchors.
        if (!parts.layout || !child.IsItem()) child.PlaceByAnchors(area);
    }
    // Comes last because the scroll view reads the area its content was just given.
    if (parts.scrollView) parts.scrollView->OnLaidOut(area);
}

}  // namespace sw
