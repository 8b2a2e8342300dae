#pragma once

#include <optional>

#include "engine/backend/sdl.h"

// The process has one window with one OpenGL context. They are never closed, since drivers do not survive being
// unloaded among static destructors; the end of the process takes them away.
namespace sw::Display {

/// Without a size, as large a portrait window as fits the desktop. Throws `Error` when there is no display or driver.
SDL_Window& OpenWindow(const char* title, std::optional<Size2> size);
/// Makes a context that needs no display, unless there is a context already.
void EnsureContext();
/// Makes the context current on the calling thread. It must not be current on another.
void TakeContext();
/// Leaves the calling thread without a context, so that another thread can take it.
void ReleaseContext();
/// Whether the context draws into a window that `OpenWindow` opened.
bool HasWindow();

}  // namespace sw::Display
