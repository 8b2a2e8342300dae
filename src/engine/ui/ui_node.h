#pragma once

#include <optional>
#include <ranges>
#include <vector>

#include "base/geometry.h"

namespace sw {

class Canvas;
class CanvasGroup;
class Control;
class Graphic;
class LayoutGroup;
class SceneObject;
class ScrollView;
class Shadow;
class UiRect;

/// An active object of a canvas with its enabled UI components. The pointers hold until the hierarchy changes.
struct UiNode {
    struct Parts {
        SceneObject* object = nullptr;
        UiRect* rect = nullptr;
        Graphic* graphic = nullptr;
        Shadow* shadow = nullptr;
        LayoutGroup* layout = nullptr;
        CanvasGroup* group = nullptr;
        Control* control = nullptr;
        ScrollView* scrollView = nullptr;
        Canvas* canvas = nullptr;
        bool clips = false;
        bool handlesPointer = false;
    };

    /// The children that its layout group places.
    auto Items() { return std::views::filter(children, &UiNode::IsItem); }

    // What a layout group asks of an item. Lengths include the item's margin.
    float PreferredWidth();
    float PreferredHeight(float width);
    bool HasOwnSize(int axis) const;
    float Grow() const;
    void PlaceInCell(const Rect& cell);

    void ForgetMeasurements();
    /// Takes `ownArea` as its rectangle and places all below it.
    void Arrange(const Rect& ownArea);

    Parts parts;
    std::vector<UiNode> children;
    /// In the object's own space. An object without a `UiRect` has its parent's.
    Rect area;

private:
    bool IsItem() const;
    float InnerWidth();
    float InnerHeight(float width);
    void PlaceByAnchors(const Rect& parentArea);

    std::optional<float> measuredWidth;
    /// A width, and the height that it needs.
    std::optional<Vec2> measuredHeight;
};

}  // namespace sw
