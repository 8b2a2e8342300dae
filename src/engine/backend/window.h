#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

struct SDL_Window;
union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace sw {

/// The game on a desktop: it sizes `Screen`, feeds `Input`, and tells `Engine` of focus, pause and quit.
/// One per process, made before anything is drawn.
class Window {
public:
    /// Without a size it fits the desktop. Throws an error fit to show to the user when there is no display; the first
    /// `Step` throws one when there is no driver, since the window is made on another thread while the game loads.
    Window(const char* title, std::optional<Size2> size);
    Window(const Window&) = delete;
    ~Window();

    /// Shown once the window is made.
    void SetIcon(std::string_view svg);

    /// Runs frames until the window is closed or the game quits.
    void Run();
    /// Runs frames at the display's rate, as `Run` does, until `end` at the latest.
    void RunUntil(std::chrono::steady_clock::time_point end);
    /// Takes the window's events, then runs and shows one frame. While minimised it runs none, like a paused app.
    /// The first waits for the window to be made.
    void Step();

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_WindowEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    Vec2 ToPixels(int x, int y) const;
    void MeasureScreen();
    void AcceptText(bool accept);
    void WaitForNextFrame();

    /// The window is made on another thread; this waits for it.
    SDL_Window& Made();
    void ShowIcon();

    /// Null until `Made` has waited for it.
    SDL_Window* window = nullptr;
    std::optional<Bitmap> icon;
    /// The system's ids of the fingers that are down, by our own.
    std::vector<std::optional<std::int64_t>> fingers;
    std::chrono::steady_clock::time_point nextFrame;
    bool isHidden = false;
};

}  // namespace sw
