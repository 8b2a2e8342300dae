/*
 * Joins input, layout and drawing for a canvas. The outermost canvas lays out the tree for all
 * canvases nested in it, which reach it through `Root()`. Hit tests, screen painting and listing
 * take a `View()`, which brings that layout up to date first, and then walk the root's tree for
 * the nodes whose surface is this canvas. Enabling adds the canvas to the `UiRouter`, and
 * disabling takes it out.
 */
#include "engine/ui/canvas.h"

#include "engine/input/ui_router.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/render/screen.h"
#include "engine/ui/control.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"

namespace sw {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<UiComponent>();
    type.Field("space", &Canvas::space);
    type.Field("referenceSize", &Canvas::referenceSize);
    type.Field("sortingOrder", &Canvas::sortingOrder);
    type.Field("modal", &Canvas::modal);
    type.Field("needsEventSystem", &Canvas::needsEventSystem);
    type.Field("onOutsidePress", &Canvas::onOutsidePress);
}

Ref<Canvas> Canvas::SurfaceOf(const SceneObject& object) {
    const Ref<Canvas> nearest = object.GetComponentInParent<Canvas>();
    // An order of 0 counts as set, since the test is for presence. A nested canvas without one
    // passes the question outwards, and a root ends the search.
    if (!nearest || nearest->sortingOrder || &nearest->Root() == nearest.Get()) return nearest;
    return SurfaceOf(*nearest->Object().Parent());
}

Canvas& Canvas::Root() {
    // The cached root holds until the hierarchy version moves or the root is gone. The search
    // starts at the parent, so a canvas does not find itself.
    if (std::exchange(rootVersion, SceneObject::HierarchyVersion()) != SceneObject::HierarchyVersion() || !root) {
        const Ref<SceneObject> parent = Object().Parent();
        const Ref<Canvas> outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
        root = outer ? &outer->Root() : this;
    }
    return *root;
}

bool Canvas::IsSurface() {
    Canvas& top = Root();
    // A nested canvas with its own order is a surface only under a screen root; in the world the
    // root alone is one.
    return top.IsEnabled() && (&top == this || (sortingOrder && top.space == CanvasSpace::Screen));
}

bool Canvas::IsReceivingInput() {
    return !needsEventSystem || !Root().needsEventSystem || EventSystem::IsDelivering();
}

float Canvas::ScaleFactor() {
    // The smaller ratio lets the whole reference area fit: a window of 2160 x 1920 over 1080 x
    // 1920 gives min(2, 1) = 1.
    const Vec2 scales = Screen::Size() / Root().referenceSize;
    return std::min(scales.x, scales.y);
}

Mat4 Canvas::WorldToScreen() {
    if (Root().space == CanvasSpace::Screen) return {};
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return Mat4(0);
    const Vec2 half = Screen::Size() / 2.0f;
    // The left matrix takes -1 to 1 into pixels: at a width of 1080, x = -1 becomes 540 - 540 = 0.
    return ComposeMatrix({half, 0}, {}, {half, 1}) * camera->ViewpointFor(Screen::Size()).ViewProjection();
}

int Canvas::SortingOrder() const {
    return space == CanvasSpace::World ? std::numeric_limits<int>::min() : sortingOrder.value_or(0);
}

void Canvas::OnEnabled() {
    UiRouter::Add(this);
    Layout();
}

void Canvas::OnDisabled() {
    UiRouter::Remove(this);
}

void Canvas::Layout() {
    if (Canvas& top = Root(); &top != this) return top.Layout();
    if (!Object().IsActiveInHierarchy()) return;
    tree.Refresh(Object());
    UiRect* rect = tree.RootRect();
    Rect area;
    if (space == CanvasSpace::Screen) {
        area = FitToScreen();
    } else if (rect) {
        area = rect->AreaOf(rect->size);
    }
    if (rect) rect->placedArea = area;
    tree.Layout(area);
}

Rect Canvas::FitToScreen() {
    const Vec3 position(Screen::Size() * 0.5f, 0);
    const Vec3 scale(ScaleFactor());
    const SceneObject* parent = Object().Parent().Get();
    const Vec3 localPosition = parent ? parent->ToLocal(position) : position;
    if (Object().LocalPosition() != localPosition) Object().SetLocalPosition(localPosition);
    if (Object().LocalScale() != scale) Object().SetLocalScale(scale);
    // A 1080 x 2400 window has scale 1 and half size (540, 1200), so the layout gains height; 2160
    // x 1920 gives (540, 960), and the sides stay uncovered.
    const Vec2 half(referenceSize.x / 2, position.y / scale.y);
    return {-half, half};
}

CanvasView Canvas::View() {
    Layout();
    return {this, WorldToScreen(), Root().space == CanvasSpace::Screen};
}

Ref<SceneObject> Canvas::ObjectAt(Vec2 position) {
    return IsSurface() ? Root().tree.ObjectAt(View(), position) : nullptr;
}

bool Canvas::HitTest(Vec2 position) {
    return (modal && IsSurface()) || ObjectAt(position);
}

void Canvas::OnPointerDown(const Touch& touch) {
    if (!IsReceivingInput()) return;
    const Ref<Canvas> self = this;
    const Ref<SceneObject> hit = ObjectAt(touch.position);
    if (keyboardFocus && !(hit && hit->IsInside(keyboardFocus->Object()))) SetKeyboardFocus(nullptr);
    // Dropping the focus runs control code that may destroy this canvas. `self` is then null, and
    // no member may be touched.
    if (!self) return;
    if (hit) {
        dispatcher.Press(touch, hit);
    } else {
        onOutsidePress.Raise();
    }
}

void Canvas::OnPointerMove(const Touch& touch) {
    if (IsReceivingInput()) dispatcher.Move(touch, ScaleFactor());
}

void Canvas::OnPointerUp(const Touch& touch) {
    // A touch that was cancelled, or that ended over another surface, must still reach `Release`,
    // but with no object under it.
    const bool mayClick =
        touch.phase == TouchPhase::Ended && IsReceivingInput() && UiRouter::SurfaceAt(touch.position) == this;
    dispatcher.Release(touch, mayClick ? ObjectAt(touch.position) : nullptr);
}

void Canvas::OnWheel(Vec2 position, Vec2 notches) {
    if (IsReceivingInput()) PointerDispatcher::Wheel(notches, ObjectAt(position));
}

void Canvas::SetKeyboardFocus(Ref<Control> control) {
    if (control) {
        UiRouter::TakeKeyboard(this);
    } else {
        UiRouter::ReleaseKeyboard(this);
    }
    // The new focus is stored before the old control hears of its loss, so its callback already
    // finds the new state.
    const Ref<Control> previous = std::exchange(keyboardFocus, control);
    if (previous && previous != control) previous->OnKeyboardLost();
}

void Canvas::OnKeystroke(const Keystroke& keystroke) {
    if (keyboardFocus && IsReceivingInput()) keyboardFocus->OnKeystroke(keystroke);
}

void Canvas::OnKeyboardLost() {
    SetKeyboardFocus(nullptr);
}

void Canvas::Paint(Painter& painter) {
    if (IsSurface() && Root().space == CanvasSpace::Screen) Root().tree.Paint(View(), painter);
}

void Canvas::Submit(RenderQueue& queue) {
    // `PaintInWorld` inverts this matrix, which a scale of zero would make impossible.
    if (space != CanvasSpace::World || !IsSurface() || glm::determinant(Object().WorldMatrix()) == 0) return;
    queue.AddPaint(*this, Object().Position(), sortingOrder.value_or(0));
}

void Canvas::PaintInWorld(Painter& painter, const Viewpoint& viewpoint) {
    viewpoint.Stand(painter, Object().WorldMatrix());
    Layout();
    // The painter already stands in the canvas's space, so the inverse cancels the canvas's own
    // pose from each node's world matrix.
    tree.Paint({this, glm::inverse(Object().WorldMatrix()), false}, painter);
}

void Canvas::ListItems(std::vector<ScreenItem>& items) {
    if (IsSurface()) Root().tree.List(View(), IsReceivingInput(), items);
}

}  // namespace sw
