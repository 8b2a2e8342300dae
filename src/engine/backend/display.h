#pragma once

#include <optional>
#include <string>

#include "engine/backend/sdl.h"

// The process has one window with one OpenGL context. They are never closed, since drivers do not survive being
// unloaded among static destructors; the end of the process takes them away.
namespace sw::Display {

/// Readies the window that `MakeWindow` makes and returns its size: without a size, as large a portrait window as fits
/// the desktop. Throws `Error` when there is no display. Main thread.
Size2 PlanWindow(std::string title, std::optional<Size2> size);
/// Makes the planned window, with its context current on the calling thread, which may be any while the main thread
/// leaves SDL's video alone. Throws `Error` when there is no driver.
void MakeWindow();
/// Waits for `MakeWindow` to end, and throws what it threw. Main thread.
SDL_Window& AwaitWindow();
/// Null until `MakeWindow` has made it.
SDL_Window* MadeWindow();
/// Makes a context that needs no display, unless there is a context already.
void EnsureContext();
/// Makes the context current on the calling thread. It must not be current on another.
void TakeContext();
/// Leaves the calling thread without a context, so that another thread can take it.
void ReleaseContext();
/// Whether the context draws, or will draw, into a window that `PlanWindow` planned.
bool HasWindow();

}  // namespace sw::Display
