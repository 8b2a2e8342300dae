#pragma once

#include <optional>

#include "engine/ui/ui_component.h"

namespace sw {

/// A point or a span of the parent's rectangle, from 0 (left, bottom) to 1. As text: a name such as "top", "stretch"
/// or "bottom-stretch", or "x y", or "minX minY maxX maxY".
struct Anchors {
    Vec2 min{0.5f};
    Vec2 max{0.5f};

    static Anchors Point(Vec2 point) { return {point, point}; }
    static Anchors Stretch() { return {Vec2(0), Vec2(1)}; }
    bool operator==(const Anchors&) const = default;
};

template <>
struct TextForm<Anchors> {
    static std::string Write(const Anchors& anchors);
    static Anchors Read(std::string_view text);
};

/// The sides that, having no size, take that of the content: of the object's layout group, or else of its graphic.
enum class Fit { None, Width, Height, Both };
SW_DESCRIBE_ENUM(Fit, None, Width, Height, Both)

/// An object's rectangle on a canvas, in the canvas's units, y up. The object's position is the rectangle's pivot.
/// Moving the object itself works too: the move is kept as a change of `At`.
class UiRect final : public UiComponent {
public:
    static void Describe(TypeBuilder<UiRect>& type);

    /// Unless set: centred on an axis that has an authored size, stretched on one that has none.
    Anchors GetAnchors() const;
    void SetAnchors(const Anchors& value);
    /// Unless set it matches the anchors, so that "top" hangs from its top edge.
    Vec2 Pivot() const;
    void SetPivot(Vec2 value);

    /// The pivot's offset from where the anchors or the layout group put it.
    Vec2 At() const;
    void SetAt(Vec2 value);
    /// Counts on the axes that do not stretch, and centres a rectangle that has no anchors. In a layout group, 0 leaves
    /// that side to the content and the group.
    void SetSize(Vec2 value);
    void SetMargin(const Insets& value);

    // These three lay the canvas out first if anything changed. An inactive rectangle answers as it last was.
    Vec2 Size() const { return LocalRect().Size(); }
    /// About the pivot.
    Rect LocalRect() const;
    /// The upright bounds in screen pixels.
    Rect ScreenRect() const;
    /// In the space of `LocalRect`.
    Vec2 FromScreen(Vec2 screenPoint) const;

    /// Lays the whole canvas out now, so that the positions of objects can be read.
    void RebuildLayout() const;

private:
    friend class Canvas;
    friend class ScrollView;
    friend struct UiNode;

    bool Fits(int axis) const { return fit == Fit::Both || fit == (axis == 0 ? Fit::Width : Fit::Height); }
    Rect AreaOf(Vec2 extent) const;
    Vec2 Drift() const;
    /// `region` is in the parent's space and has the margin taken off already.
    void Place(const Rect& region, Vec2 extent, bool byGroup);
    void MoveObject();

    std::optional<Anchors> anchors;
    std::optional<Vec2> pivot;
    Vec2 at;
    Vec2 size;
    Vec2 minSize;
    Insets margin;
    Fit fit = Fit::None;
    float grow = 0;
    bool ignoreLayout = false;

    std::optional<Rect> placedArea;
    Ref<SceneObject> placedIn;
    Vec2 restPosition;
    /// The local position that layout last gave the object; any other means that someone moved it.
    Vec2 placedAt;
    bool isPlacedByGroup = false;
};

}  // namespace sw
