#include "engine/ui/layout_group.h"

#include "engine/ui/ui_node.h"

namespace sw {
namespace {

/// Keeps rounding from costing a grid its last column.
constexpr float fitTolerance = 0.01f;

int CountItems(UiNode& node) {
    return static_cast<int>(std::ranges::distance(node.Items()));
}

float Gaps(int count, float spacing) {
    return static_cast<float>(std::max(count - 1, 0)) * spacing;
}

/// Shares a line's length among its items. One that grows starts from nothing, unless it has a size of its own.
class Shares {
public:
    using Measure = FunctionRef<float(UiNode&)>;

    Shares(const LineLayout& line, UiNode& node, int itsAxis, float length, Measure preferred)
        : step(line.spacing), axis(itsAxis) {
        const int count = CountItems(node);
        float spare = length - Gaps(count, line.spacing);
        float totalGrow = 0;
        float shrinkable = 0;
        for (UiNode& item : node.Items()) {
            const float basis = Basis(item, preferred);
            spare -= basis;
            totalGrow += item.Grow();
            if (axis == 0 && !item.HasOwnSize(axis)) shrinkable += basis;
        }
        if (spare > 0 && totalGrow > 0) {
            perGrow = std::exchange(spare, 0) / totalGrow;
        } else if (spare < 0 && shrinkable > 0) {
            shrink = std::max(1 + spare / shrinkable, 0.0f);
            spare += (1 - shrink) * shrinkable;
        }
        if (line.justify == Justify::Center) start = spare / 2;
        if (line.justify == Justify::End) start = spare;
        if (line.justify == Justify::SpaceBetween && count > 1) step += std::max(spare, 0.0f) / Gaps(count, 1);
    }

    float LengthOf(UiNode& item, Measure preferred) const {
        return Basis(item, preferred) * (item.HasOwnSize(axis) ? 1 : shrink) + item.Grow() * perGrow;
    }

    /// Before the first item, and between two.
    float start = 0;
    float step;

private:
    float Basis(UiNode& item, Measure preferred) const {
        return item.Grow() > 0 && !item.HasOwnSize(axis) ? 0 : preferred(item);
    }

    int axis;
    float perGrow = 0;
    float shrink = 1;
};

float Indent(Align align, float spare) {
    return align == Align::Start ? 0 : align == Align::End ? spare : spare / 2;
}

Rect Cell(const Rect& inner, Vec2 fromTopLeft, Vec2 size) {
    const Vec2 min(inner.min.x + fromTopLeft.x, inner.max.y - fromTopLeft.y - size.y);
    return {min, min + size};
}

constexpr auto preferredWidth = [](UiNode& item) { return item.PreferredWidth(); };

}  // namespace

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Base<UiComponent>();
    LayoutField(type, "padding", &LayoutGroup::padding);
}

void LineLayout::Describe(TypeBuilder<LineLayout>& type) {
    type.Base<LayoutGroup>();
    LayoutField(type, "spacing", &LineLayout::spacing);
    LayoutField(type, "align", &LineLayout::align);
    LayoutField(type, "justify", &LineLayout::justify);
}

float Row::PreferredWidth(UiNode& node) const {
    float width = padding.Total().x + Gaps(CountItems(node), spacing);
    for (UiNode& item : node.Items()) width += item.PreferredWidth();
    return width;
}

float Row::PreferredHeight(UiNode& node, float width) const {
    const Shares shares(*this, node, 0, width - padding.Total().x, preferredWidth);
    float height = 0;
    for (UiNode& item : node.Items()) {
        height = std::max(height, item.PreferredHeight(shares.LengthOf(item, preferredWidth)));
    }
    return height + padding.Total().y;
}

void Row::Arrange(UiNode& node) const {
    const Rect inner = padding.Shrink(node.area);
    const Shares shares(*this, node, 0, inner.Size().x, preferredWidth);
    float x = shares.start;
    for (UiNode& item : node.Items()) {
        const float width = shares.LengthOf(item, preferredWidth);
        const bool stretches = align == Align::Stretch && !item.HasOwnSize(1);
        const float height = stretches ? inner.Size().y : item.PreferredHeight(width);
        item.PlaceInCell(Cell(inner, {x, Indent(align, inner.Size().y - height)}, {width, height}));
        x += width + shares.step;
    }
}

float Column::WidthOf(UiNode& item, float available) const {
    if (item.HasOwnSize(0)) return item.PreferredWidth();
    return align == Align::Stretch ? available : std::min(item.PreferredWidth(), available);
}

float Column::PreferredWidth(UiNode& node) const {
    float width = 0;
    for (UiNode& item : node.Items()) width = std::max(width, item.PreferredWidth());
    return width + padding.Total().x;
}

float Column::PreferredHeight(UiNode& node, float width) const {
    float height = padding.Total().y + Gaps(CountItems(node), spacing);
    for (UiNode& item : node.Items()) height += item.PreferredHeight(WidthOf(item, width - padding.Total().x));
    return height;
}

void Column::Arrange(UiNode& node) const {
    const Rect inner = padding.Shrink(node.area);
    const auto preferredHeight = [&](UiNode& item) { return item.PreferredHeight(WidthOf(item, inner.Size().x)); };
    const Shares shares(*this, node, 1, inner.Size().y, preferredHeight);
    float y = shares.start;
    for (UiNode& item : node.Items()) {
        const Vec2 size(WidthOf(item, inner.Size().x), shares.LengthOf(item, preferredHeight));
        item.PlaceInCell(Cell(inner, {Indent(align, inner.Size().x - size.x), y}, size));
        y += size.y + shares.step;
    }
}

void Grid::Describe(TypeBuilder<Grid>& type) {
    type.Base<LayoutGroup>();
    LayoutField(type, "cellSize", &Grid::cellSize);
    LayoutField(type, "spacing", &Grid::spacing);
    LayoutField(type, "columns", &Grid::columns);
}

int Grid::ColumnsIn(float innerWidth) const {
    if (columns > 0 || cellSize.x <= 0) return std::max(columns, 1);
    return std::max(static_cast<int>((innerWidth + spacing.x + fitTolerance) / (cellSize.x + spacing.x)), 1);
}

float Grid::PreferredWidth(UiNode& node) const {
    const int count = columns > 0 ? columns : CountItems(node);
    return static_cast<float>(count) * cellSize.x + Gaps(count, spacing.x) + padding.Total().x;
}

float Grid::PreferredHeight(UiNode& node, float width) const {
    const int perRow = ColumnsIn(width - padding.Total().x);
    const int rows = (CountItems(node) + perRow - 1) / perRow;
    return static_cast<float>(rows) * cellSize.y + Gaps(rows, spacing.y) + padding.Total().y;
}

void Grid::Arrange(UiNode& node) const {
    const Rect inner = padding.Shrink(node.area);
    const int perRow = ColumnsIn(inner.Size().x);
    const float forCells = inner.Size().x - Gaps(perRow, spacing.x);
    const Vec2 size(cellSize.x > 0 ? cellSize.x : forCells / static_cast<float>(perRow), cellSize.y);
    const Vec2 indent((forCells - size.x * static_cast<float>(perRow)) / 2, 0);
    int index = 0;
    for (UiNode& item : node.Items()) {
        item.PlaceInCell(Cell(inner, indent + Vec2(index % perRow, index / perRow) * (size + spacing), size));
        ++index;
    }
}

}  // namespace sw
