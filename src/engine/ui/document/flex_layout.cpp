/*
 * Computes the frames of an element's parts in the manner of CSS flexbox. `Arrange` works from the
 * outside in: it gives an element its frame, lets `Flow` size and place the parts in rows or a
 * column, and then arranges each of them. For automatic sizes it asks `NaturalWidth` and
 * `NaturalHeight`, which measure from the inside out. Both directions store results in
 * `Element::measured`, which `Element::InvalidateLayout` clears. Widths are settled before
 * heights, since a height can depend on the width. An infinite room stands for a size not known
 * yet.
 */
#include "engine/ui/document/flex_layout.h"

#include <cmath>

namespace sw::Doc {
namespace {

constexpr int across = 0;
constexpr int down = 1;
constexpr float tolerance = 0.01f;

/// Absent for an automatic length, and for a percentage of what is not known yet.
std::optional<float> Resolve(Length length, float whole) {
    if (length.unit == Length::Unit::Pixels) return length.value;
    if (length.unit == Length::Unit::Percent && std::isfinite(whole)) return whole * length.value / 100;
    return std::nullopt;
}

Length SizeOf(const Style& style, int axis) {
    return axis == across ? *style.width : *style.height;
}

// The minimum is applied last and so beats the maximum: a size of 150 with at most 100 and at
// least 120 becomes 120. Without a minimum, the result is at least 0.
float Limit(const Style& style, int axis, float size, Vec2 room) {
    const float most = Resolve(axis == across ? *style.maxWidth : *style.maxHeight, room[axis]).value_or(infinity);
    const float least = Resolve(axis == across ? *style.minWidth : *style.minHeight, room[axis]).value_or(0);
    return std::max(std::min(size, most), least);
}

Align AlignmentOf(const Style& child, const Style& parent) {
    return child.alignSelf.IsSet() ? *child.alignSelf : *parent.alignItems;
}

// `Stretch` counts as the start here; the stretching itself is done where sizes are set.
float OffsetFor(Align align, float spare) {
    return align == Align::Center ? spare / 2 : align == Align::End ? spare : 0;
}

}  // namespace

Edges Edges::Inside(const Style& style) {
    const Sides<float>& padding = style.padding;
    return {Vec2(*padding.left, *padding.top) + *style.borderWidth,
            Vec2(*padding.right, *padding.bottom) + *style.borderWidth};
}

// Percentages refer to the parent's width for the top and bottom too. An automatic margin counts
// as 0.
Edges Edges::Margins(const Style& style, float parentWidth) {
    const auto side = [&](Length length) { return Resolve(length, parentWidth).value_or(0); };
    return {{side(style.margin.left), side(style.margin.top)}, {side(style.margin.right), side(style.margin.bottom)}};
}

// One part during a layout pass. It refers to the element and its style, so both must outlive it,
// while `size` and `at` are working values that reach the element only through `Arrange`.
struct FlexLayout::Item {
    Item(Element& itsElement, float parentWidth)
        : element(itsElement), style(itsElement.style), margin(Edges::Margins(style, parentWidth)) {}

    Vec2 Outer() const { return size + margin.Size(); }

    // The order of these members matters: `margin` is initialized from `style`.
    Element& element;
    const Style& style;
    Edges margin;
    Vec2 size;
    /// Of the corner of its margins.
    Vec2 at;
};

void FlexLayout::Arrange(Element& element, const Rect& frame) {
    element.frame = frame;
    const Vec2 size = frame.Size();
    const std::optional<Vec2> former = element.measured.arrangedFor;
    // Frames are relative to the parent, so an element that only moved needs no work inside. A
    // change further in has cleared `arrangedFor` on the way up, and then this does not return.
    if (former && glm::distance(*former, size) < tolerance) return;
    element.measured.arrangedFor = size;

    const Edges inside = Edges::Inside(element.style);
    const Vec2 room = glm::max(size - inside.Size(), 0.0f);
    std::vector<Item> items = ItemsOf(element, room.x);
    Flow(element.style, items, room);
    for (const Item& item : items) {
        const Vec2 corner = inside.start + item.at + item.margin.start;
        Arrange(item.element, {corner, corner + item.size});
    }
    // Absolute parts take no room in the flow and are placed on their own.
    for (const auto& part : element.parts) {
        const Style& style = part->style;
        if (style.display != Display::None && style.position == Position::Absolute) ArrangeAbsolute(*part, element);
    }
}

// Offsets count from the inner side of the parent's border, so its padding does not matter, except
// for a part with neither offset on an axis: that one starts at the padding's inner corner.
void FlexLayout::ArrangeAbsolute(Element& element, const Element& parent) {
    const float border = parent.style.borderWidth;
    const Vec2 room = parent.frame.Size() - 2 * border;
    Item item(element, room.x);
    const Style& style = item.style;
    const std::optional<float> start[] = {Resolve(style.left, room.x), Resolve(style.top, room.y)};
    const std::optional<float> end[] = {Resolve(style.right, room.x), Resolve(style.bottom, room.y)};

    // Across comes first, because `HeightIn` reads the width. With both offsets and an automatic
    // size, the part fills what is between: in a room of 200, `left` 10 and `right` 30 leave 160,
    // less the margins.
    for (const int axis : {across, down}) {
        if (start[axis] && end[axis] && SizeOf(style, axis).unit == Length::Unit::Auto) {
            const float between = room[axis] - *start[axis] - *end[axis] - item.margin.Size()[axis];
            item.size[axis] = Limit(style, axis, between, room);
        } else {
            item.size[axis] = axis == across ? WidthIn(item, room, false) : HeightIn(item, room);
        }
        item.at[axis] = start[axis] ? border + *start[axis]
                        : end[axis] ? border + room[axis] - *end[axis] - item.Outer()[axis]
                                    : Edges::Inside(parent.style).start[axis];
    }
    const Vec2 corner = item.at + item.margin.start;
    Arrange(element, {corner, corner + item.size});
}

float FlexLayout::OuterHeight(Element& element, float room) {
    Item item(element, room);
    // The element is stretched to the room unless it has a width of its own; the endless height
    // makes percentages of it count as automatic.
    item.size.x = WidthIn(item, {room, infinity}, true);
    return HeightIn(item, {room, infinity}) + item.margin.Size().y;
}

// The width without any limit from outside: a column is as wide as its widest part, a row as wide
// as its parts together. What the element draws itself shares that area, so the larger of the two
// counts.
float FlexLayout::NaturalWidth(Element& element) {
    if (element.measured.width) return *element.measured.width;
    const bool isColumn = element.style.flexDirection == FlexDirection::Column;
    float width = 0;
    for (const Item& item : ItemsOf(element, infinity)) {
        const float outer = WidthIn(item, Vec2(infinity), false) + item.margin.Size().x;
        width = isColumn ? std::max(width, outer) : width + outer;
    }
    width = std::max(width, element.MeasureContent(infinity).x) + Edges::Inside(element.style).Size().x;
    element.measured.width = width;
    return width;
}

float FlexLayout::NaturalHeight(Element& element, float width) {
    Element::Measured& measured = element.measured;
    // One height is remembered, together with its width, as another width can break lines
    // differently.
    if (measured.height && std::abs(measured.heightIsForWidth - width) < tolerance) return *measured.height;
    const Vec2 inside = Edges::Inside(element.style).Size();
    const Vec2 room{std::max(width - inside.x, 0.0f), infinity};
    std::vector<Item> items = ItemsOf(element, room.x);
    // `Flow` is run just for its height here. The items are local, so no frame changes.
    measured.height = std::max(Flow(element.style, items, room), element.MeasureContent(room.x).y) + inside.y;
    measured.heightIsForWidth = width;
    return *measured.height;
}

float FlexLayout::WidthIn(const Item& item, Vec2 room, bool stretches) {
    const float available = room.x - item.margin.Size().x;
    std::optional<float> width = Resolve(item.style.width, room.x);
    // An automatic width that does not stretch is the natural one, but no more than is available:
    // a text 300 wide in a room of 200 gets 200.
    if (!width) width = stretches ? available : std::min(NaturalWidth(item.element), available);
    return Limit(item.style, across, *width, room);
}

// `item.size.x` must be set before, as an automatic height is measured for it.
float FlexLayout::HeightIn(const Item& item, Vec2 room) {
    const std::optional<float> height = Resolve(item.style.height, room.y);
    return Limit(item.style, down, height ? *height : NaturalHeight(item.element, item.size.x), room);
}

std::vector<FlexLayout::Item> FlexLayout::ItemsOf(const Element& element, float width) {
    std::vector<Item> items;
    for (const auto& part : element.parts) {
        const Style& style = part->style;
        if (style.display != Display::None && style.position == Position::Relative) items.emplace_back(*part, width);
    }
    return items;
}

float FlexLayout::Flow(const Style& style, Items items, Vec2 room) {
    if (style.flexDirection == FlexDirection::Column) return FlowColumn(style, items, room);
    for (Item& item : items) item.size.x = WidthIn(item, room, false);
    float top = 0;
    for (Items rest = items; !rest.empty();) {
        // A wrapped line starts with one item even if that is too wide, or the loop would not
        // advance. In a room of 100, three items of 40 make a line of two and a line of one.
        std::size_t count = style.flexWrap ? 1 : rest.size();
        while (count < rest.size() && Extent(rest.first(count + 1), across) <= room.x + tolerance) ++count;
        top += FlowRow(style, rest.first(count), room, top, count == items.size());
        rest = rest.subspan(count);
    }
    return top;
}

float FlexLayout::FlowColumn(const Style& style, Items items, Vec2 room) {
    for (Item& item : items) {
        const Align align = AlignmentOf(item.style, style);
        item.size.x = WidthIn(item, room, align == Align::Stretch);
        item.size.y = HeightIn(item, room);
        item.at.x = OffsetFor(align, room.x - item.Outer().x);
    }
    // With endless height there is nothing to share out or to align to, and the sum of the heights
    // is all that is asked for.
    if (std::isfinite(room.y)) {
        FitInto(items, down, room);
        LineUp(items, down, room.y, style.justify);
    }
    return Extent(items, down);
}

float FlexLayout::FlowRow(const Style& style, Items items, Vec2 room, float top, bool isOnlyLine) {
    // Growing and shrinking change the widths, so this has to precede the heights below.
    FitInto(items, across, room);
    LineUp(items, across, room.x, style.justify);
    float height = 0;
    for (Item& item : items) {
        item.size.y = HeightIn(item, room);
        height = std::max(height, item.Outer().y);
    }
    // A single line fills the room, so that its items align to the whole element; several lines
    // are as high as their highest item.
    if (isOnlyLine && std::isfinite(room.y)) height = room.y;
    for (Item& item : items) {
        const Align align = AlignmentOf(item.style, style);
        // Possible only now that the height of the line is known.
        if (align == Align::Stretch && item.style.height->unit == Length::Unit::Auto) {
            item.size.y = Limit(item.style, down, height - item.margin.Size().y, room);
        }
        item.at.y = top + OffsetFor(align, height - item.Outer().y);
        // Mirrors the place in the room: an item 30 wide at 0 in a room of 100 moves to 70.
        if (style.flexDirection == FlexDirection::RowReverse) item.at.x = room.x - item.at.x - item.Outer().x;
    }
    return height;
}

// Hands out spare room by `flexGrow`, or takes away what is too much, first from sizes in percent
// and then from automatic ones. Shrinking is weighted by size: items of 100 and 300 with equal
// `flexShrink` that are 40 too long lose 10 and 30.
void FlexLayout::FitInto(Items items, int axis, Vec2 room) {
    float spare = room[axis] - Extent(items, axis);
    if (spare > 0) {
        Share(items, axis, room, spare, [](const Item& item) { return *item.style.flexGrow; });
        return;
    }
    // A size in pixels is kept. So is the height of content that could neither scroll nor get it back by growing.
    for (const Length::Unit unit : {Length::Unit::Percent, Length::Unit::Auto}) {
        spare = Share(items, axis, room, spare, [&](const Item& item) {
            const Style& style = item.style;
            const bool isRigid = axis == down && unit == Length::Unit::Auto && style.flexGrow == 0 &&
                                 style.overflow == Overflow::Visible;
            return SizeOf(style, axis).unit == unit && !isRigid ? style.flexShrink * item.size[axis] : 0;
        });
    }
}

// Changes the sizes by `amount` in proportion to the weights and returns what could not be placed.
// If 100 is shared by two items of 50 with equal weights, and one may be at most 60, the first
// round gives 10 and 50, and the second gives the other 40 to the item that can still grow.
float FlexLayout::Share(Items items, int axis, Vec2 room, float amount, FunctionRef<float(const Item&)> weightOf) {
    const auto weightUnlessAtLimit = [&](const Item& item) {
        const float size = item.size[axis];
        return Limit(item.style, axis, size + amount, room) == size ? 0 : weightOf(item);
    };
    // Each round hands out what those who reached their limit left over.
    for (std::size_t round = 0; round < items.size() && std::abs(amount) > tolerance; ++round) {
        float total = 0;
        for (const Item& item : items) total += weightUnlessAtLimit(item);
        if (total <= 0) break;
        float given = 0;
        for (Item& item : items) {
            const float size = item.size[axis];
            // `amount` stays the same during a round, so the weights here still add up to `total`.
            item.size[axis] = Limit(item.style, axis, size + amount * weightUnlessAtLimit(item) / total, room);
            given += item.size[axis] - size;
        }
        amount -= given;
    }
    return amount;
}

float FlexLayout::Extent(Items items, int axis) {
    float extent = 0;
    for (const Item& item : items) extent += item.Outer()[axis];
    return extent;
}

// Items that are too long together start at 0 and run over the end. With `SpaceBetween`, three
// items of 20 in a room of 100 have gaps of 20 and stand at 0, 40 and 80; a single item stays at
// the start.
void FlexLayout::LineUp(Items items, int axis, float room, Justify justify) {
    const float spare = std::max(room - Extent(items, axis), 0.0f);
    const bool spreads = justify == Justify::SpaceBetween && items.size() > 1;
    const float gap = spreads ? spare / static_cast<float>(items.size() - 1) : 0;
    float at = justify == Justify::Center ? spare / 2 : justify == Justify::End ? spare : 0;
    for (Item& item : items) {
        item.at[axis] = at;
        at += item.Outer()[axis] + gap;
    }
}

}  // namespace sw::Doc
