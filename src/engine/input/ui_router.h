#pragma once

#include <vector>

#include "base/function_ref.h"
#include "base/ref.h"
#include "engine/input/ui_surface.h"

namespace sw {

/// Holds every UI surface in sorting order, hands them the input from the top down, and paints them from the bottom
/// up. What a surface throws is reported, and the others go on.
class UiRouter {
public:
    /// A destroyed surface leaves by itself. Adding twice does nothing.
    static void Add(Ref<UiSurface> surface);
    /// Its presses are cancelled and it loses the keyboard.
    static void Remove(const UiSurface* surface);

    /// In the frame of a press, these answer for the UI as it was before the press changed anything.
    static bool IsPointerOverUi();
    static bool IsFingerOverUi(int fingerId);
    /// The topmost surface that takes a pointer at `position`, or null.
    static UiSurface* SurfaceAt(Vec2 position);

    /// The keyboard stays with the surface until it is released, taken by another, or a press lands elsewhere.
    static void TakeKeyboard(Ref<UiSurface> surface);
    /// Does nothing unless `surface` has the keyboard, and does not call its `OnKeyboardLost`.
    static void ReleaseKeyboard(const UiSurface* surface);
    /// Whether the window should accept typed text.
    static bool WantsKeyboard();

    /// Whether the finger has moved far enough from its press to be a drag rather than a tap.
    static bool IsDrag(const Touch& touch, float pixelsPerUnit);

    // The steps of a frame.
    static void RouteInput();
    static void Layout();
    static void Paint(Painter& painter);
    /// Paints the surfaces from `first` up, or all of them when `first` is not among them, and tells `starting` of
    /// each before it paints. Returns whether it began at `first`.
    static bool Paint(Painter& painter, const UiSurface* first, FunctionRef<void(const Ref<UiSurface>&)> starting);

    /// Everything on screen, from the bottom up.
    static std::vector<ScreenItem> ListItems();
};

}  // namespace sw
