#pragma once

#include <array>

#include "engine/input/scroller.h"
#include "engine/ui/document/element.h"

namespace sw::Doc {

/// What follows drags, the wheel and its own scroll bars.
class Scrollable : public Element {
public:
    static void Describe(TypeBuilder<Scrollable>& type);

    /// How far the content is moved up and to the left.
    Vec2 Offset() const { return {scrollers[0].Offset(), scrollers[1].Offset()}; }

    /// A bar shows only while there is something to scroll to; hiding it does not stop the scrolling.
    bool showsHorizontalBar = true;
    bool showsVerticalBar = true;

protected:
    explicit Scrollable(std::string_view className);

    /// The size inside the padding.
    Vec2 Viewport() const;
    void SetContentSize(Vec2 size);
    /// Scrolls no further than it takes to show that stretch of the content, or else its top.
    void Reveal(float top, float bottom);

    /// Horizontal, then vertical.
    std::array<Scroller, 2> scrollers;

private:
    void PaintContent(Painter& painter, const Rect& inner) override;
    bool BeginDrag(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void EndDrag() override;
    bool OnWheel(Vec2 notches) override;
    float ThumbLength(int axis) const;
    /// From the top left corner, y down. Empty while the bar does not show.
    Rect Thumb(int axis) const;

    int draggedAxis = 0;
    bool dragsThumb = false;
};

class ScrollView : public Scrollable {
public:
    ScrollView();

    /// Takes effect with the next layout, so the element may just have been added or opened.
    /// Throws `ArgumentError` unless it is inside this view.
    void ScrollTo(Element& descendant);

private:
    void OnLaidOut() override;

    Ref<Element> wanted;
};

}  // namespace sw::Doc
