#include "engine/backend/window.h"

#include <thread>

#include "base/error.h"
#include "engine/backend/display.h"
#include "engine/backend/graphics_device.h"
#include "engine/backend/image_codec.h"
#include "engine/backend/speaker.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/ui_router.h"
#include "engine/net/http.h"
#include "engine/render/graphics.h"

namespace sw {
namespace {

constexpr int iconSide = 128;
constexpr int hiddenPollMilliseconds = 100;
constexpr double usualRefreshRate = 60;
/// Our own limit stays a little above the display's rate, so that where vsync works it alone sets the pace.
constexpr double refreshHeadroom = 1.04;

class SystemClipboard final : public ClipboardBackend {
public:
    std::string Text() const override {
        const std::unique_ptr<char, Releaser<SDL_free>> text(SDL_GetClipboardText());
        return text ? text.get() : "";
    }
    void SetText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
};

Key KeyOf(const SDL_Keysym& key) {
    const bool isShortcut = (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_c: return isShortcut ? Key::Copy : Key::None;
        case SDLK_v: return isShortcut ? Key::Paste : Key::None;
        default: return Key::None;
    }
}

/// Requests go on, as on a phone. Otherwise those under way would all be out of time when the player comes back.
void WaitWhileHidden() {
    Http::WaitForTransfers([] { return std::size_t{0}; }, hiddenPollMilliseconds / 1000.0);
    SDL_WaitEventTimeout(nullptr, hiddenPollMilliseconds);
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyOf(event.keysym);
    const bool actsOnce = key == Key::Escape || key == Key::Enter;
    if (key != Key::None && !(event.repeat && actsOnce)) Input::QueueKey(key);
}

}  // namespace

Window::Window(const char* title, std::optional<Size2> size) {
    // Otherwise one touch arrives twice: as a finger and as a click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Until the window is made, the screen is as large as it will be; a dense display may then make it larger.
    Screen::Set(Display::PlanWindow(title, size));
    Input::SetClipboardBackend(std::make_unique<SystemClipboard>());
    // Loading the driver and compiling for the first frame overlap the loading of the scene.
    GraphicsDevice::MakeAhead(Screen::Size());
}

Window::~Window() {
    // Not while the window and the device are still being made.
    Guarded([] { GraphicsDevice::Shared(); }, "Making the graphics device");
    Input::SetClipboardBackend(nullptr);
    if (SDL_Window* made = Display::MadeWindow()) SDL_HideWindow(made);
}

void Window::SetIcon(std::string_view svg) {
    icon = ImageCodec::RasteriseSvg(svg, {iconSide, 0});
    if (window) ShowIcon();
}

SDL_Window& Window::Made() {
    if (!window) {
        window = &Display::AwaitWindow();
        ShowIcon();
    }
    return *window;
}

void Window::ShowIcon() {
    if (icon) SDL_SetWindowIcon(window, ToSurface(*icon).get());
    icon.reset();
}

void Window::Run() {
    // The sound device can be slow to open, so the player gets a picture first.
    Step();
    Audio::SetOutput(OpenSpeaker());
    RunUntil(std::chrono::steady_clock::time_point::max());
}

void Window::RunUntil(std::chrono::steady_clock::time_point end) {
    while (!Engine::IsQuitRequested() && std::chrono::steady_clock::now() < end) {
        Step();
        WaitForNextFrame();
    }
}

void Window::Step() {
    Made();
    if (isHidden) WaitWhileHidden();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    if (isHidden || Engine::IsQuitRequested()) return;
    MeasureScreen();
    Engine::RunFrame();
    AcceptText(UiRouter::WantsKeyboard());
    // A still frame leaves the picture that the window shows.
    if (Graphics::DrawChangedFrame()) SDL_GL_SwapWindow(window);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Engine::RequestQuit();
        case SDL_WINDOWEVENT: return HandleWindow(event.window);
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) Input::QueuePress(ToPixels(event.button.x, event.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Input::QueueRelease(ToPixels(event.button.x, event.button.y));
            return;
        case SDL_MOUSEMOTION: return Input::QueueMove(ToPixels(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL: return Input::QueueWheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger);
        case SDL_KEYDOWN: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::QueueText(event.text.text);
        default: return;
    }
}

void Window::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Engine::SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::QueueCancel();
            fingers.clear();
            return Engine::SetFocused(false);
        case SDL_WINDOWEVENT_EXPOSED: return Graphics::ForgetShownFrame();
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: isHidden = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: isHidden = false; break;
        default: return;
    }
    Graphics::ForgetShownFrame();
    Engine::SetPaused(isHidden);
}

void Window::HandleFinger(const SDL_TouchFingerEvent& event) {
    // A touchpad reports fingers too, and moves the mouse besides.
    if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;
    auto slot = std::ranges::find(fingers, std::optional<std::int64_t>(event.fingerId));
    if (slot == fingers.end() && event.type == SDL_FINGERDOWN) {
        slot = std::ranges::find(fingers, std::optional<std::int64_t>());
        if (slot == fingers.end()) slot = fingers.emplace(slot);
        *slot = event.fingerId;
    }
    if (slot == fingers.end()) return;
    const int finger = static_cast<int>(slot - fingers.begin());
    const Vec2 position = Vec2(event.x, 1 - event.y) * Screen::Size();
    if (event.type == SDL_FINGERDOWN) return Input::QueuePress(position, finger);
    if (event.type == SDL_FINGERMOTION) return Input::QueueMove(position, finger);
    Input::QueueRelease(position, finger);
    slot->reset();
}

/// Events count in the desktop's points from the top left; a dense display has several pixels to each.
Vec2 Window::ToPixels(int x, int y) const {
    Size2 points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    return Vec2(x + 0.5f, points.y - y - 0.5f) * Screen::Size() / Vec2(glm::max(points, 1));
}

void Window::MeasureScreen() {
    Size2 pixels;
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    Screen::Set(glm::max(pixels, 1));
}

void Window::AcceptText(bool accept) {
    if (accept != (SDL_IsTextInputActive() == SDL_TRUE)) (accept ? SDL_StartTextInput : SDL_StopTextInput)();
}

void Window::WaitForNextFrame() {
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode);
    const double displayRate = (mode.refresh_rate > 0 ? mode.refresh_rate : usualRefreshRate) * refreshHeadroom;
    const std::chrono::duration<double> period(1 /
                                               (Engine::targetFrameRate > 0 ? Engine::targetFrameRate : displayRate));
    nextFrame = std::max(nextFrame + duration_cast<std::chrono::nanoseconds>(period), std::chrono::steady_clock::now());
    std::this_thread::sleep_until(nextFrame);
}

}  // namespace sw
