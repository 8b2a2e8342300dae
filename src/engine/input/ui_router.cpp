/*
 * Routes touches, wheel notches and keystrokes to the UI surfaces and runs their layout and
 * painting, over one shared state of entries, captures and keyboard owner. A press goes to the
 * topmost surface that takes it, and a capture then ties the finger to that surface until it
 * lifts. Keystrokes go to the keyboard owner, wherever the pointer is. Walks go from the bottom
 * entry up, while hit tests go from the top down. While a walk runs, the entries are neither
 * sorted nor erased, so surfaces may leave in the middle of one.
 */
#include "engine/input/ui_router.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/immortal.h"

namespace sw {
namespace {

/// In units of the 1080-wide layout.
constexpr float dragThreshold = 24;

struct Entry {
    Ref<UiSurface> surface;
    int order = 0;
    // Grows with each added surface and breaks ties of `order`: of two surfaces with order 5, the
    // one added later sorts higher.
    std::int64_t serial = 0;
};

struct Capture {
    Touch touch;
    Ref<UiSurface> surface;
    bool beganOverUi = false;
};

struct RouterState {
    /// From the bottom up. Removal only empties an entry, so a walk by index survives what the surfaces do.
    std::vector<Entry> entries;
    std::vector<Capture> captures;
    Ref<UiSurface> keyboard;
    std::int64_t nextSerial = 0;
    // How many walks are running, nested ones included; above 0, `Sort` leaves the entries alone.
    int walks = 0;
};

RouterState& State() {
    static Immortal<RouterState> state;
    return *state;
}

void Sort() {
    RouterState& state = State();
    // Erasing or reordering now would shift the entries under the index of a running walk, which
    // would then skip or repeat surfaces.
    if (state.walks > 0) return;
    std::erase_if(state.entries, [](const Entry& entry) { return !entry.surface; });
    for (Entry& entry : state.entries) entry.order = entry.surface->SortingOrder();
    std::ranges::sort(state.entries, {}, [](const Entry& entry) { return std::pair(entry.order, entry.serial); });
}

template <class Visit>
void ForEachEntry(std::size_t first, Visit visit) {
    RouterState& state = State();
    ++state.walks;
    for (std::size_t i = first; i < state.entries.size(); ++i) {
        if (state.entries[i].surface) Guarded([&] { visit(state.entries[i]); }, "UI");
    }
    --state.walks;
}

template <class Visit>
void ForEachSurface(Visit visit) {
    Sort();
    ForEachEntry(0, [&](const Entry& entry) { visit(*entry.surface); });
}

Capture* FindCapture(int fingerId) {
    for (Capture& capture : State().captures) {
        if (capture.touch.fingerId == fingerId) return &capture;
    }
    return nullptr;
}

void DropKeyboard() {
    if (const Ref<UiSurface> previous = std::exchange(State().keyboard, nullptr)) previous->OnKeyboardLost();
}

// The capture is stored before the surface hears of the press, so `IsFingerOverUi` can tell what
// lay there beforehand. A press on nothing is stored too, with a null surface, and its later moves
// reach nobody.
void RoutePress(const Touch& touch) {
    const Ref<UiSurface> surface = UiRouter::SurfaceAt(touch.position);
    State().captures.push_back({touch, surface, static_cast<bool>(surface)});
    // Comes before `OnPointerDown`, so a surface that takes the keyboard in there keeps it.
    if (State().keyboard != surface) DropKeyboard();
    if (surface) surface->OnPointerDown(touch);
}

void RouteTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) return RoutePress(touch);
    Capture* capture = FindCapture(touch.fingerId);
    if (!capture) return;
    capture->touch = touch;
    if (capture->surface && touch.delta != Vec2{}) capture->surface->OnPointerMove(touch);
    if (!touch.IsLifted()) return;
    // Emptied before the call, so a `Remove` from inside `OnPointerUp` finds no surface here and
    // sends no second release.
    if (const Ref<UiSurface> surface = std::exchange(capture->surface, nullptr)) surface->OnPointerUp(touch);
}

void RouteWheel() {
    if (Input::Wheel() == Vec2{}) return;
    if (UiSurface* surface = UiRouter::SurfaceAt(Input::MousePosition())) {
        surface->OnWheel(Input::MousePosition(), Input::Wheel());
    }
}

}  // namespace

void UiRouter::Add(Ref<UiSurface> surface) {
    RouterState& state = State();
    if (std::ranges::any_of(state.entries, [&](const Entry& entry) { return entry.surface == surface; })) return;
    state.entries.push_back({surface, 0, state.nextSerial++});
}

void UiRouter::Remove(const UiSurface* surface) {
    RouterState& state = State();
    for (Entry& entry : state.entries) {
        if (entry.surface == surface) entry.surface = nullptr;
    }
    for (Capture& capture : state.captures) {
        if (!capture.surface || capture.surface != surface) continue;
        Touch cancelled = capture.touch;
        cancelled.phase = TouchPhase::Cancelled;
        std::exchange(capture.surface, nullptr)->OnPointerUp(cancelled);
    }
    if (state.keyboard == surface) DropKeyboard();
}

bool UiRouter::IsPointerOverUi() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.position == Input::MousePosition()) return IsFingerOverUi(touch.fingerId);
    }
    return SurfaceAt(Input::MousePosition()) != nullptr;
}

bool UiRouter::IsFingerOverUi(int fingerId) {
    const Capture* capture = FindCapture(fingerId);
    if (!capture) return false;
    // In later frames the UI is asked afresh at the finger's present position, not where it was
    // pressed.
    if (capture->touch.phase == TouchPhase::Began) return capture->beganOverUi;
    return SurfaceAt(capture->touch.position) != nullptr;
}

UiSurface* UiRouter::SurfaceAt(Vec2 position) {
    Sort();
    const std::vector<Entry>& entries = State().entries;
    for (std::size_t i = entries.size(); i-- > 0;) {
        UiSurface* surface = entries[i].surface.Get();
        if (surface && surface->HitTest(position)) return surface;
    }
    return nullptr;
}

void UiRouter::TakeKeyboard(Ref<UiSurface> surface) {
    if (State().keyboard == surface) return;
    // The old owner is told while nobody has the keyboard, and the new one is stored after that.
    DropKeyboard();
    State().keyboard = surface;
}

void UiRouter::ReleaseKeyboard(const UiSurface* surface) {
    if (State().keyboard == surface) State().keyboard = nullptr;
}

bool UiRouter::WantsKeyboard() {
    return static_cast<bool>(State().keyboard);
}

bool UiRouter::IsDrag(const Touch& touch, float pixelsPerUnit) {
    // With 2 pixels a unit, the finger must be more than 48 pixels from its press.
    return glm::distance(touch.position, touch.pressPosition) > dragThreshold * pixelsPerUnit;
}

void UiRouter::RouteInput() {
    RouterState& state = State();
    // Lifted touches stay until the next frame's routing, so `IsFingerOverUi` still finds them in
    // the frame of their release.
    std::erase_if(state.captures, [](const Capture& capture) { return capture.touch.IsLifted(); });
    for (const Touch& touch : Input::Touches()) Guarded([&] { RouteTouch(touch); }, "UI");
    Guarded(RouteWheel, "UI");
    for (const Keystroke& keystroke : Input::Keystrokes()) {
        // Asked again for each keystroke, since the one before may have released or passed on the
        // keyboard.
        if (state.keyboard) Guarded([&] { state.keyboard->OnKeystroke(keystroke); }, "UI");
    }
}

void UiRouter::Layout() {
    ForEachSurface([](UiSurface& surface) { surface.Layout(); });
}

void UiRouter::Paint(Painter& painter) {
    ForEachSurface([&](UiSurface& surface) { surface.Paint(painter); });
}

bool UiRouter::Paint(Painter& painter, const UiSurface* first, FunctionRef<void(const Ref<UiSurface>&)> starting) {
    Sort();
    const std::vector<Entry>& entries = State().entries;
    // `first` is tested for null because an entry emptied during a walk would equal it.
    const auto found =
        std::ranges::find_if(entries, [&](const Entry& entry) { return first && entry.surface == first; });
    const bool isFromFirst = found != entries.end();
    ForEachEntry(isFromFirst ? found - entries.begin() : 0, [&](const Entry& entry) {
        // Copied, as the surface may leave while it paints.
        const Ref<UiSurface> surface = entry.surface;
        starting(surface);
        surface->Paint(painter);
    });
    return isFromFirst;
}

std::vector<ScreenItem> UiRouter::ListItems() {
    Layout();
    std::vector<ScreenItem> items;
    ForEachSurface([&](UiSurface& surface) {
        // All that is listed so far lies below this surface.
        for (ScreenItem& below : items) {
            if (below.covered || !surface.HitTest(below.rect.Center())) continue;
            below.covered = true;
            below.tappable = false;
        }
        surface.ListItems(items);
    });
    return items;
}

}  // namespace sw
