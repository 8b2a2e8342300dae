#pragma once

#include <vector>

#include "engine/ui/document/element.h"

namespace sw::Doc {

/// The room around a box.
struct Edges {
    /// Border and padding together.
    static Edges Inside(const Style& style);
    static Edges Margins(const Style& style, float parentWidth);

    Vec2 Size() const { return start + end; }

    /// Left and top.
    Vec2 start;
    Vec2 end;
};

/// Gives elements their frames. Widths are settled before heights, and an element keeps its results until it or
/// something in it changes. The styles must be resolved.
class FlexLayout {
public:
    static void Arrange(Element& element, const Rect& frame);
    /// The height, with its margins, of an element stretched across `room`.
    static float OuterHeight(Element& element, float room);

private:
    struct Item;
    using Items = std::span<Item>;

    /// With no line broken.
    static float NaturalWidth(Element& element);
    static float NaturalHeight(Element& element, float width);
    static float WidthIn(const Item& item, Vec2 room, bool stretches);
    static float HeightIn(const Item& item, Vec2 room);

    static std::vector<Item> ItemsOf(const Element& element, float width);
    // These place the items in a room whose height may be infinite, and return the height they take.
    static float Flow(const Style& style, Items items, Vec2 room);
    static float FlowColumn(const Style& style, Items items, Vec2 room);
    static float FlowRow(const Style& style, Items items, Vec2 room, float top, bool isOnlyLine);
    static void FitInto(Items items, int axis, Vec2 room);
    /// Returns what could not be handed out.
    static float Share(Items items, int axis, Vec2 room, float amount, FunctionRef<float(const Item&)> weightOf);
    static float Extent(Items items, int axis);
    static void LineUp(Items items, int axis, float room, Justify justify);
    static void ArrangeAbsolute(Element& element, const Element& parent);
};

}  // namespace sw::Doc
