#pragma once

#include <optional>

#include "base/event.h"
#include "engine/input/ui_surface.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas_tree.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_component.h"

namespace sw {

class Control;

enum class CanvasSpace { Screen, World };
SW_DESCRIBE_ENUM(CanvasSpace, Screen, World)

/// The root of a tree of UI objects.
///
/// On the screen it is always `referenceSize.x` units wide and at least `referenceSize.y` high: a taller window makes
/// it taller, a wider one leaves it in the middle. It poses its own object so that world positions below it are screen
/// pixels. In the world it has the size of its `UiRect`, the cameras draw it, and only its controls take the
/// pointer, through the main camera.
///
/// A canvas inside another is an ordinary part of it, unless it has a `sortingOrder` of its own.
class Canvas final : public UiComponent, public UiSurface, public Drawable {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    /// The canvas that sorts `object` and gives it input; absent when it is on none.
    static Ref<Canvas> SurfaceOf(const SceneObject& object);

    /// Screen pixels to one unit of a screen canvas.
    float ScaleFactor();
    /// Of the objects below it; the identity for a screen canvas. A world canvas is tapped through the main camera.
    Mat4 WorldToScreen();
    /// Sends the keys to a control, or with none gives the keyboard up.
    void SetKeyboardFocus(Ref<Control> control);

    int SortingOrder() const override;
    bool HitTest(Vec2 position) override;
    void OnPointerDown(const Touch& touch) override;
    void OnPointerMove(const Touch& touch) override;
    void OnPointerUp(const Touch& touch) override;
    void OnWheel(Vec2 position, Vec2 notches) override;
    void OnKeystroke(const Keystroke& keystroke) override;
    void OnKeyboardLost() override;
    void Layout() override;
    void Paint(Painter& painter) override;
    void ListItems(std::vector<ScreenItem>& items) override;

    void Submit(RenderQueue& queue) override;
    void PaintInWorld(Painter& painter, const Viewpoint& viewpoint) override;

    CanvasSpace space = CanvasSpace::Screen;
    Vec2 referenceSize{1080, 1920};
    /// Among all screen canvases and documents, or in the world among all that blends; higher is on top.
    std::optional<int> sortingOrder;
    /// Takes every pointer, also where it shows nothing.
    bool modal = false;
    /// Off for overlays that must work before there is an `EventSystem`, or while it is disabled.
    bool needsEventSystem = true;
    /// A press on a modal canvas that hit none of its objects.
    Event<> onOutsidePress;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Canvas& Root();
    bool IsSurface();
    bool IsReceivingInput();
    Rect FitToScreen();
    /// Lays the canvas out and says how this surface sees its tree.
    CanvasView View();
    Ref<SceneObject> ObjectAt(Vec2 position);

    CanvasTree tree;
    PointerDispatcher dispatcher;
    Ref<Control> keyboardFocus;
    Ref<Canvas> root;
    std::uint64_t rootVersion = 0;
};

}  // namespace sw
