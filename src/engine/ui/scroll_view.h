#pragma once

#include "engine/input/scroller.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_component.h"

namespace sw {

class Painter;

enum class ScrollDirection { Vertical, Horizontal };
SW_DESCRIBE_ENUM(ScrollDirection, Vertical, Horizontal)

/// Clips its children and moves `content` by drags and the wheel. Drags across its direction go to what is around it.
class ScrollView : public UiComponent, public PointerHandler {
public:
    static void Describe(TypeBuilder<ScrollView>& type);

    /// 1 is the top and 0 the bottom; sideways, 0 is the left end and 1 the right.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    void ScrollToStart();

    bool InterceptsPress() const override { return scroller.IsCoasting(); }
    void OnPointerDown(const Touch& touch) override;
    bool BeginDrag(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void OnDragEnd(const Touch& touch) override;
    bool OnWheel(Vec2 notches) override;

    // For the canvas.
    void OnLaidOut(const Rect& area);
    void PaintIndicator(Painter& painter, const Rect& area) const;

    /// A child that is anchored to the top, or to the left, and usually fits its own content.
    Ref<UiRect> content;
    ScrollDirection direction = ScrollDirection::Vertical;
    /// Of the thin bar that shows the position when there is more than fits.
    Color indicatorColor{1, 1, 1, 0.22f};

private:
    void OnLateFrame() override;
    int AxisIndex() const { return direction == ScrollDirection::Vertical ? 1 : 0; }
    void MoveContent();

    Scroller scroller;
};

}  // namespace sw
