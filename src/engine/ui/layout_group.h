#pragma once

#include "engine/ui/ui_component.h"

namespace sw {

struct UiNode;

/// Across a row or column. `Stretch` centres the items that have a size of their own.
enum class Align { Stretch, Start, Center, End };
SW_DESCRIBE_ENUM(Align, Stretch, Start, Center, End)

/// Along a row or column, when no item grows.
enum class Justify { Start, Center, End, SpaceBetween };
SW_DESCRIBE_ENUM(Justify, Start, Center, End, SpaceBetween)

/// Places the object's active children in sibling order, from the top left. Code that changes a field of a group
/// calls `InvalidateLayout`.
class LayoutGroup : public UiComponent {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    virtual float PreferredWidth(UiNode& node) const = 0;
    virtual float PreferredHeight(UiNode& node, float width) const = 0;
    virtual void Arrange(UiNode& node) const = 0;

    Insets padding;
};

/// What `Row` and `Column` share.
class LineLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LineLayout>& type);

    float spacing = 0;
    Align align = Align::Stretch;
    Justify justify = Justify::Start;
};

/// Left to right. Where it is too narrow, the items without a width of their own shrink.
class Row final : public LineLayout {
public:
    float PreferredWidth(UiNode& node) const override;
    float PreferredHeight(UiNode& node, float width) const override;
    void Arrange(UiNode& node) const override;
};

class Column final : public LineLayout {
public:
    float PreferredWidth(UiNode& node) const override;
    float PreferredHeight(UiNode& node, float width) const override;
    void Arrange(UiNode& node) const override;

private:
    float WidthOf(UiNode& item, float available) const;
};

/// Equal cells, row by row, centred as a block.
class Grid final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<Grid>& type);

    float PreferredWidth(UiNode& node) const override;
    float PreferredHeight(UiNode& node, float width) const override;
    void Arrange(UiNode& node) const override;

    /// A width of 0 shares the row among `columns`.
    Vec2 cellSize{100};
    Vec2 spacing;
    /// 0 is as many as fit.
    int columns = 0;

private:
    int ColumnsIn(float innerWidth) const;
};

}  // namespace sw
