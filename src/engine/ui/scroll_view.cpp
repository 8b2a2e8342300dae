/*
 * Turns drags, wheel notches and jumps into an offset held by `scroller`, where 0 is the start,
 * and places `content` from it. Drags and the wheel change only the scroller; OnLateFrame then
 * steps it and moves the content. Jumps and a finished layout move the content at once. The
 * scroller's range rests on the extents that OnLaidOut passes on.
 */
#include "engine/ui/scroll_view.h"

#include "base/clock.h"
#include "engine/render/painter.h"
#include "engine/ui/ui_rect.h"

namespace sw {
namespace {

constexpr float unitsPerNotch = 140;
constexpr float indicatorWidth = 8;
constexpr float indicatorInset = 4;
/// A smaller range is only rounding.
constexpr float leastRange = 0.5f;

}  // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Base<UiComponent>();
    type.Field("content", &ScrollView::content);
    type.Field("direction", &ScrollView::direction);
    type.Field("indicatorColor", &ScrollView::indicatorColor);
    type.Action("ScrollToStart", &ScrollView::ScrollToStart);
}

float ScrollView::NormalizedPosition() const {
    // The range comes from layout, so a pending layout has to run first or the share would be of
    // an old range.
    GetRect().RebuildLayout();
    const float share = InverseLerp(0, scroller.Range(), scroller.Offset());
    return direction == ScrollDirection::Vertical ? 1 - share : share;
}

void ScrollView::SetNormalizedPosition(float position) {
    GetRect().RebuildLayout();
    // With a vertical range of 300, position 0.75 gives offset 75, since offsets count from the
    // top.
    scroller.SetOffset(scroller.Range() * (direction == ScrollDirection::Vertical ? 1 - position : position));
    MoveContent();
}

void ScrollView::ScrollToStart() {
    scroller.SetOffset(0);
    MoveContent();
}

void ScrollView::OnPointerDown(const Touch&) {
    if (scroller.IsCoasting()) scroller.ScrollBy(0);
}

bool ScrollView::BeginDrag(const Touch& touch) {
    const Vec2 travel = glm::abs(touch.position - touch.pressPosition);
    // A drag that is mostly sideways to the scroll axis is refused, as is one with nothing to
    // scroll; equal travel on both axes is accepted.
    if (scroller.Range() < leastRange || travel[AxisIndex()] < travel[1 - AxisIndex()]) return false;
    scroller.BeginDrag();
    return true;
}

void ScrollView::OnDrag(const Touch& touch) {
    const UiRect& rect = GetRect();
    // Both ends are converted, not the delta alone, since under perspective the local length of a
    // pixel depends on where it lies.
    const Vec2 moved = rect.FromScreen(touch.position) - rect.FromScreen(touch.position - touch.delta);
    scroller.DragBy(direction == ScrollDirection::Vertical ? moved.y : -moved.x);
}

void ScrollView::OnDragEnd(const Touch&) {
    scroller.EndDrag();
}

bool ScrollView::OnWheel(Vec2 notches) {
    const float turn = direction == ScrollDirection::Vertical ? -notches.y : notches.x;
    if (turn == 0 || scroller.Range() < leastRange) return false;
    scroller.ScrollBy(turn * unitsPerNotch);
    return true;
}

void ScrollView::OnLateFrame() {
    scroller.Step(Clock::UnscaledDeltaTime());
    MoveContent();
}

void ScrollView::OnLaidOut(const Rect& area) {
    if (!content || !content->placedArea) return;
    // Margins count as part of the scrolled length, so the end margin can be scrolled into view.
    const Vec2 extent = content->placedArea->Size() + content->margin.Total();
    scroller.SetExtents(area.Size()[AxisIndex()], extent[AxisIndex()]);
    MoveContent();
}

void ScrollView::MoveContent() {
    if (!content) return;
    Vec2 at = content->at;
    at[AxisIndex()] = direction == ScrollDirection::Vertical ? scroller.Offset() : -scroller.Offset();
    if (at != content->at) content->SetAt(at);
}

void ScrollView::PaintIndicator(Painter& painter, const Rect& area) const {
    if (scroller.Range() < leastRange || indicatorColor.a <= 0) return;
    const float track = area.Size()[AxisIndex()];
    // The bar takes the share of the track that the view takes of the whole. A track of 400 with a
    // range of 400 gives length 200, and offset 200 then gives start 100.
    const float length = track * track / (track + scroller.Range());
    const float start = (track - length) * InverseLerp(0, scroller.Range(), scroller.Offset());
    const bool isVertical = direction == ScrollDirection::Vertical;
    const Vec2 min = isVertical ? area.max - Vec2(indicatorInset + indicatorWidth, start + length)
                                : area.min + Vec2(start, indicatorInset);
    const Vec2 size = isVertical ? Vec2(indicatorWidth, length) : Vec2(length, indicatorWidth);
    painter.DrawBox({min, min + size}, {.color = indicatorColor, .radius = indicatorWidth});
}

}  // namespace sw
