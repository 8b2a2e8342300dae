/*
 * Keeps a rectangle's authored layout values apart from the result of the last layout pass, and
 * reconciles the two when someone moves the object directly. `Place` stores the area, the parent
 * and the rest position, then moves the object; `LocalRect` and `ScreenRect` bring the layout up
 * to date and answer from that stored area. A gap between the object's local position and
 * `placedAt` counts as a move and is folded into `at`. The text form of anchors is handled here
 * too.
 */
#include "engine/ui/ui_rect.h"

#include "engine/assets/scene_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_mapping.h"

namespace sw {
namespace {

const std::pair<std::string_view, Vec4> namedAnchors[] = {
    {"center", {0.5f, 0.5f, 0.5f, 0.5f}},
    {"top", {0.5f, 1, 0.5f, 1}},
    {"bottom", {0.5f, 0, 0.5f, 0}},
    {"left", {0, 0.5f, 0, 0.5f}},
    {"right", {1, 0.5f, 1, 0.5f}},
    {"top-left", {0, 1, 0, 1}},
    {"top-right", {1, 1, 1, 1}},
    {"bottom-left", {0, 0, 0, 0}},
    {"bottom-right", {1, 0, 1, 0}},
    {"stretch", {0, 0, 1, 1}},
    {"top-stretch", {0, 1, 1, 1}},
    {"middle-stretch", {0, 0.5f, 1, 0.5f}},
    {"bottom-stretch", {0, 0, 1, 0}},
    {"left-stretch", {0, 0, 0, 1}},
    {"center-stretch", {0.5f, 0, 0.5f, 1}},
    {"right-stretch", {1, 0, 1, 1}},
};

Anchors FromCorners(Vec4 corners) {
    return {{corners.x, corners.y}, {corners.z, corners.w}};
}

// Points go from local to world to screen. With no canvas above the object, its world matrix alone
// is the mapping.
ScreenMapping MappingOf(const SceneObject& object) {
    const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>();
    return ScreenMapping(canvas ? canvas->WorldToScreen() * object.WorldMatrix() : object.WorldMatrix());
}

}  // namespace

std::string TextForm<Anchors>::Write(const Anchors& anchors) {
    return TextForm<Vec4>::Write({anchors.min, anchors.max});
}

// Names come first. A single space then means a point: "0.5 1" gives min and max both (0.5, 1).
// All other text goes to the four-number reader, a misspelt name included.
Anchors TextForm<Anchors>::Read(std::string_view text) {
    for (const auto& [name, corners] : namedAnchors) {
        if (name == text) return FromCorners(corners);
    }
    if (std::ranges::count(text, ' ') == 1) return Anchors::Point(TextForm<Vec2>::Read(text));
    return FromCorners(TextForm<Vec4>::Read(text));
}

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Base<UiComponent>().Mark(objectElementMark, "Ui");
    LayoutField(type, "anchor", &UiRect::anchors);
    LayoutField(type, "pivot", &UiRect::pivot);
    // A write goes through `SetAt`, so that an object already placed moves at once. A read gives
    // the stored offset, without a move that layout has not taken in yet.
    type.Property("at", [](UiRect& self) { return self.at; }, &UiRect::SetAt);
    LayoutField(type, "size", &UiRect::size);
    LayoutField(type, "minSize", &UiRect::minSize);
    LayoutField(type, "margin", &UiRect::margin);
    LayoutField(type, "fit", &UiRect::fit);
    LayoutField(type, "grow", &UiRect::grow);
    LayoutField(type, "ignoreLayout", &UiRect::ignoreLayout);
    // Not for authors: it lets a copy tell the position that it inherited from a move.
    type.Field("placedAt", &UiRect::placedAt);
}

// Each axis is decided alone: a size of (100, 0) gives min (0.5, 0) and max (0.5, 1), centred
// across and stretched upwards.
Anchors UiRect::GetAnchors() const {
    const Vec2 min(size.x > 0 ? 0.5f : 0, size.y > 0 ? 0.5f : 0);
    return anchors.value_or(Anchors{min, 1.0f - min});
}

void UiRect::SetAnchors(const Anchors& value) {
    SetLayoutValue(anchors, std::optional(value));
}

Vec2 UiRect::Pivot() const {
    if (pivot) return *pivot;
    return anchors ? (anchors->min + anchors->max) * 0.5f : Vec2(0.5f);
}

void UiRect::SetPivot(Vec2 value) {
    SetLayoutValue(pivot, std::optional(value));
}

Vec2 UiRect::At() const {
    return at + Drift();
}

void UiRect::SetAt(Vec2 value) {
    at = value;
    if (placedArea && placedIn == Object().Parent()) {
        MoveObject();
    } else {
        // The rest position under this parent is not known yet. Recording the current position
        // makes `Place` see no move, so it keeps the new `at` instead of deriving one from where
        // the object stands.
        placedAt = Object().LocalPosition();
    }
}

void UiRect::SetSize(Vec2 value) {
    // Without this, `GetAnchors` would go on deriving anchors from the size, and an axis of size 0
    // would stretch.
    if (!anchors) SetAnchors({});
    SetLayoutValue(size, value);
}

void UiRect::SetMargin(const Insets& value) {
    SetLayoutValue(margin, value);
}

Rect UiRect::LocalRect() const {
    RebuildLayout();
    // A rectangle that was never placed answers with its authored size about the pivot.
    return placedArea.value_or(AreaOf(size));
}

Rect UiRect::ScreenRect() const {
    const Rect area = LocalRect();
    return MappingOf(Object()).Bounds(area);
}

Vec2 UiRect::FromScreen(Vec2 screenPoint) const {
    RebuildLayout();
    return MappingOf(Object()).ToLocal(screenPoint).value_or(Vec2());
}

void UiRect::RebuildLayout() const {
    if (const Ref<Canvas> canvas = Object().GetComponentInParent<Canvas>()) canvas->Layout();
}

// The pivot is the origin: pivot (0.5, 1) with extent (100, 40) gives (-50, -40) to (50, 0).
Rect UiRect::AreaOf(Vec2 extent) const {
    return {-Pivot() * extent, (1.0f - Pivot()) * extent};
}

// Zero where a difference in position says nothing about `at`: before the first placement, in a
// layout group, and under a new parent.
Vec2 UiRect::Drift() const {
    if (!placedArea || isPlacedByGroup || placedIn != Object().Parent()) return {};
    return Vec2(Object().LocalPosition()) - placedAt;
}

void UiRect::Place(const Rect& region, Vec2 extent, bool byGroup) {
    const Vec2 rest = region.min + region.Size() * Pivot();
    const Vec2 position = Object().LocalPosition();
    const bool isNewHere = !placedArea || placedIn != Object().Parent();
    // On a first placement by anchors, an object found away from `placedAt` keeps its position: at
    // (130, 100) with rest (100, 100), `at` becomes (30, 0). This has to precede the assignments
    // below, because `At` reads the previous placement through `Drift`.
    at = isNewHere && !byGroup && position != placedAt ? position - rest : At();

    // A child that is being moved about is left alone until its group has another place for it.
    const bool keepsItsPlace = byGroup && !isNewHere && rest == restPosition;
    placedArea = AreaOf(extent);
    placedIn = Object().Parent();
    restPosition = rest;
    isPlacedByGroup = byGroup;
    if (!keepsItsPlace) MoveObject();
}

// Afterwards the position equals `placedAt`, so `Drift` is zero again. Depth is kept, and an
// unchanged position is not written.
void UiRect::MoveObject() {
    placedAt = restPosition + at;
    const Vec3 position = Object().LocalPosition();
    if (Vec2(position) != placedAt) Object().SetLocalPosition({placedAt, position.z});
}

}  // namespace sw
