/*
 * Sets up the process's only window and OpenGL context in one of two ways. For a visible window,
 * `PlanWindow` starts video and stores title and size, `MakeWindow` creates it, perhaps on another
 * thread, and `AwaitWindow` waits on a shared future for the result. Otherwise `EnsureContext`
 * makes a hidden window on the offscreen driver. `isOpen` means planned and `window` means made,
 * and the checks on these two keep the ways apart.
 */
#include "engine/backend/display.h"

#include <future>
#include <string_view>

#include <fmt/core.h>

#include "base/error.h"
#include "base/immortal.h"

namespace sw::Display {
namespace {

constexpr Size2 smallestWindow{240, 320};
constexpr float shareOfDesktopHeight = 0.9f;

constinit SDL_Window* window = nullptr;
constinit SDL_GLContext context = nullptr;
constinit bool isOpen = false;
/// Written by `PlanWindow` before another thread may read them in `MakeWindow`.
std::string plannedTitle;
constinit Size2 plannedSize;

/// The end of `MakeWindow`, once the window is planned.
std::shared_future<void>& WindowMade() {
    static Immortal<std::shared_future<void>> made;
    return *made;
}
std::promise<void>& WindowMaking() {
    static Immortal<std::promise<void>> making;
    return *making;
}

void StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error(fmt::format("Cannot start video: {}", SDL_GetError()));
}

void Create(const char* title, Size2 size, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // With alpha the UI can be drawn before the world (see `GraphicsDevice::CanPaintFirst`); every pixel shown is
    // opaque all the same. A display without such pixels gets a window without.
    for (const int alphaBits : {8, 0}) {
        // SDL reads these attributes when it creates the window, so each try needs a new window.
        // The one whose context failed is destroyed by its `unique_ptr`.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alphaBits);
        std::unique_ptr<SDL_Window, Releaser<SDL_DestroyWindow>> created(SDL_CreateWindow(
            title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags | SDL_WINDOW_OPENGL));
        // Also makes the context current on the calling thread.
        context = created ? SDL_GL_CreateContext(created.get()) : nullptr;
        if (context) {
            window = created.release();
            return;
        }
    }
    throw Error(fmt::format("Cannot draw with OpenGL ES 3: {}", SDL_GetError()));
}

/// With no display to be found, SDL falls back on drivers that show nothing.
bool FellBackOnBlindDriver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver asked for by hint or environment variable is accepted, even one that shows nothing.
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

Size2 SizeForDesktop() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return Screen::defaultSize;
    // The smaller ratio fits both sides and keeps the shape. Were the default 400 by 800, a
    // desktop of 1920 by 1000 would give ratios of 4.8 and 1.125, so about 450 by 900.
    const Vec2 room = Vec2(desktop.w, desktop.h * shareOfDesktopHeight) / Vec2(Screen::defaultSize);
    return Vec2(Screen::defaultSize) * std::min(room.x, room.y);
}

}  // namespace

Size2 PlanWindow(std::string title, std::optional<Size2> size) {
    if (isOpen || window) throw InvalidOperationError("The window must be opened once, before anything is drawn.");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    StartVideo();
    if (FellBackOnBlindDriver()) {
        throw Error("There is no display to open a window on. Start the game from a desktop, or set DISPLAY.");
    }
    plannedTitle = std::move(title);
    plannedSize = size.value_or(SizeForDesktop());
    // A promise gives out its future only once, which the check at the top ensures.
    WindowMade() = WindowMaking().get_future().share();
    // Set last, so that after a failure above the window still counts as unplanned.
    isOpen = true;
    return plannedSize;
}

void MakeWindow() {
    if (!isOpen || window) throw InvalidOperationError("The window must be planned, and made once.");
    try {
        Create(plannedTitle.c_str(), plannedSize, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    } catch (...) {
        // The failure reaches both threads: the waiting one through the future, this one by the
        // rethrow.
        WindowMaking().set_exception(std::current_exception());
        throw;
    }
    SDL_SetWindowMinimumSize(window, smallestWindow.x, smallestWindow.y);
    SDL_GL_SetSwapInterval(1);
    // Comes after all work on the window, since the waiting thread may use it from here on.
    WindowMaking().set_value();
}

SDL_Window& AwaitWindow() {
    if (!isOpen) throw InvalidOperationError("No window was planned.");
    // A shared future can be asked again, so each call returns the window or throws the same
    // failure.
    WindowMade().get();
    return *window;
}

SDL_Window* MadeWindow() {
    return window;
}

void EnsureContext() {
    if (window) return;
    // Planned but not made: either `MakeWindow` failed or it has not finished.
    if (isOpen) throw Error("The window could not be opened.");
    // SDL would turn an interrupt into an event that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Override priority beats a driver chosen through the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    StartVideo();
    Create("", {1, 1}, SDL_WINDOW_HIDDEN);
}

void TakeContext() {
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        throw Error(fmt::format("Cannot take the context: {}", SDL_GetError()));
    }
}

void ReleaseContext() {
    if (SDL_GL_MakeCurrent(window, nullptr) != 0) {
        throw Error(fmt::format("Cannot release the context: {}", SDL_GetError()));
    }
}

bool HasWindow() {
    // True from planning on, before the window exists, and false for the hidden one of
    // `EnsureContext`.
    return isOpen;
}

}  // namespace sw::Display
