/*
 * Moves content along two axes, each with its own Scroller, in answer to drags, the wheel and its
 * bars. BeginDrag settles the axis and whether the thumb or the content is held, and OnDrag and
 * EndDrag go by that choice. After a layout, ScrollView passes its content's size to the
 * scrollers, carries out a pending ScrollTo and stores the resulting offset. Axis 0 is horizontal
 * and axis 1 vertical throughout.
 */
#include "engine/ui/document/scroll_view.h"

#include "base/clock.h"
#include "base/type_builder.h"
#include "engine/render/painter.h"
#include "engine/ui/document/flex_layout.h"
#include "engine/ui/document/placement.h"

namespace sw::Doc {
namespace {

constexpr float wheelStep = 48;
constexpr float barThickness = 3;
constexpr float barInset = 1;
constexpr float barOpacity = 0.35f;
constexpr float shortestThumb = 24;
/// How far beside its thumb a bar can be grabbed.
constexpr float thumbReach = 6;
/// Less than this is rounding, not something to scroll to.
constexpr float smallestRange = 0.5f;

}  // namespace

void Scrollable::Describe(TypeBuilder<Scrollable>& type) {
    type.Base<Element>();
    type.Field("showsHorizontalBar", &Scrollable::showsHorizontalBar);
    type.Field("showsVerticalBar", &Scrollable::showsVerticalBar);
}

Scrollable::Scrollable(std::string_view className) : Element(className) {
    EditStyle().overflow = Overflow::Hidden;
    Every(0, [this] {
        for (Scroller& scroller : scrollers) scroller.Step(Clock::UnscaledDeltaTime());
    });
}

Vec2 Scrollable::Viewport() const {
    return Frame().Size() - Edges::Inside(ResolvedStyle()).Size();
}

void Scrollable::SetContentSize(Vec2 size) {
    const Vec2 viewport = Viewport();
    for (const int axis : {0, 1}) scrollers[axis].SetExtents(viewport[axis], size[axis]);
}

void Scrollable::Reveal(float top, float bottom) {
    // With a viewport 100 high at offset 0, the stretch 150 to 180 gives max(0, 80) = 80, just
    // enough to show its end. A stretch too tall to fit, 150 to 300, gives 200, which the outer
    // min pulls back to its top at 150.
    scrollers[1].SetOffset(std::min(std::max(Offset().y, bottom - Viewport().y), top));
}

float Scrollable::ThumbLength(int axis) const {
    const float length = Frame().Size()[axis];
    // The thumb takes the visible share of the bar: length 200 and range 200 give 100. A range of
    // 3800 would give 10, so it is raised to 24, or to half the bar if that is less, which leaves
    // it room to travel.
    return std::max(length * length / (length + scrollers[axis].Range()), std::min(shortestThumb, length / 2));
}

Rect Scrollable::Thumb(int axis) const {
    const Scroller& scroller = scrollers[axis];
    if (scroller.Range() < smallestRange || !(axis == 0 ? showsHorizontalBar : showsVerticalBar)) return {};
    const Vec2 corner = Frame().Size() - barInset - *ResolvedStyle().borderWidth;
    Rect thumb{corner - barThickness, corner};
    // The offset is clamped as a share of the range, so the thumb stays within the frame even if
    // the scroller is beyond an end.
    thumb.min[axis] = Clamp01(scroller.Offset() / scroller.Range()) * (Frame().Size()[axis] - ThumbLength(axis));
    thumb.max[axis] = thumb.min[axis] + ThumbLength(axis);
    return thumb;
}

void Scrollable::PaintContent(Painter& painter, const Rect&) {
    const float height = Frame().Size().y;
    for (const int axis : {0, 1}) {
        const Rect thumb = Thumb(axis);
        if (thumb.IsEmpty()) continue;
        // Thumb counts y down from the top while painting has y up, so the two ends swap: in a
        // height of 100, 0 to 24 becomes 76 to 100.
        painter.DrawBox({{thumb.min.x, height - thumb.max.y}, {thumb.max.x, height - thumb.min.y}},
                        {.color = ResolvedStyle().color->WithAlpha(barOpacity), .radius = barThickness});
    }
}

bool Scrollable::BeginDrag(const Touch& touch) {
    const Vec2 travel = glm::abs(touch.position - touch.pressPosition);
    // The longer travel decides the axis, and a tie goes to the vertical one. The drag is refused
    // if that axis has nothing to scroll, even if the other has.
    draggedAxis = travel.x > travel.y ? 0 : 1;
    if (scrollers[draggedAxis].Range() < smallestRange) return false;

    const Placement placement = Placement::Of(*this);
    // Brings the press from screen pixels with y up into the element's own units with y down, as
    // Thumb has them. The press position counts, as the touch has already moved by now.
    const Vec2 pressed =
        Vec2(touch.pressPosition.x - placement.rect.min.x, placement.rect.max.y - touch.pressPosition.y) /
        placement.scale;
    const Rect thumb = Thumb(draggedAxis);
    dragsThumb = !thumb.IsEmpty() && Rect{thumb.min - thumbReach, thumb.max + thumbReach}.Contains(pressed);
    if (!dragsThumb) scrollers[draggedAxis].BeginDrag();
    return true;
}

void Scrollable::OnDrag(const Touch& touch) {
    Scroller& scroller = scrollers[draggedAxis];
    // Positive means right or down on the screen, in the panel's pixels.
    const float distance = (draggedAxis == 0 ? touch.delta.x : -touch.delta.y) / Placement::Of(*this).scale;
    // Held content follows the finger, so the offset changes the opposite way; a held thumb moves
    // the offset its own way.
    if (!dragsThumb) return scroller.DragBy(-distance);
    const float thumbTravel = Frame().Size()[draggedAxis] - ThumbLength(draggedAxis);
    // Scales the thumb's travel up to the whole range: with 100 of travel and a range of 200,
    // moving 10 scrolls 20. The check avoids dividing by zero.
    if (thumbTravel > 0) scroller.ScrollBy(distance * scroller.Range() / thumbTravel);
}

void Scrollable::EndDrag() {
    scrollers[draggedAxis].EndDrag();
}

bool Scrollable::OnWheel(Vec2 notches) {
    const int axis = std::abs(notches.x) > std::abs(notches.y) ? 0 : 1;
    if (scrollers[axis].Range() < smallestRange) return false;
    scrollers[axis].ScrollBy((axis == 0 ? notches.x : -notches.y) * wheelStep);
    return true;
}

ScrollView::ScrollView() : Scrollable("scroll-view") {
    SetContent(*AddPart("scroll-content"));
}

// Only notes the target, so a second call before the next layout replaces the first.
void ScrollView::ScrollTo(Element& descendant) {
    if (!Content().Contains(descendant)) throw ArgumentError("That element is not in the scroll view.");
    wanted = &descendant;
}

void ScrollView::OnLaidOut() {
    Vec2 size = Content().Frame().Size();
    // A displayed child may reach past the right edge of the content's box, and the horizontal
    // range has to include it.
    for (const auto& child : Children()) {
        if (child->ResolvedStyle().display != Display::None) size.x = std::max(size.x, child->Frame().max.x);
    }
    SetContentSize(size);

    // Taking the request out makes it count for one layout only. The target is checked again
    // because it may have left the content since ScrollTo, and the walk up below would then never
    // meet Content().
    if (const Ref<Element> target = std::exchange(wanted, nullptr); target && Content().Contains(*target)) {
        float top = 0;
        for (const Element* at = target.Get(); at != &Content(); at = at->Parent()) top += at->Frame().min.y;
        Reveal(top, top + target->Frame().Size().y);
    }
    // Read last, so that it includes what the new extents and Reveal did to the offset.
    scrollOffset = Offset();
}

}  // namespace sw::Doc
