#pragma once

#include <string>
#include <string_view>

#include "engine/input/ui_surface.h"
#include "engine/scene/scene.h"

// Operates canvases and documents through the real input path. A `target` is the name of an object or element, or
// else a visible text or a part of one. Each action runs the frames that it needs, and throws with a listing of the
// screen when its target is not there.
namespace sw {
class Text;
}

namespace sw::test {

/// Canvases react only while there is one; in the application the framework's input service makes it.
void AddEventSystem();
/// Loads `objects` below a screen canvas named "Canvas", with an event system, and runs one frame.
Scene& LoadCanvas(std::string_view objects);

/// Visible and not covered.
bool IsShown(std::string_view target);
bool CanTap(std::string_view target);
ScreenItem ItemOnScreen(std::string_view target);
/// Without markup; of a control, its first label's.
std::string ShownText(std::string_view target);
/// A line for each visible text and control.
std::string ScreenText();
/// What `text` draws as it is laid out now, not scrolled: the characters that lie wholly inside its rectangle, with
/// "…" where it ends a cut.
std::string DrawnText(Text& text);

/// At its centre, whatever lies above it.
void Tap(std::string_view target);
void TapAt(Vec2 pixel);
/// Presses, moves over `frames` frames, and releases while still moving.
void Drag(Vec2 fromPixel, Vec2 toPixel, int frames = 10);
void Drag(std::string_view target, Vec2 byPixels, int frames = 10);
/// Positive scrolls towards the top.
void TurnWheel(std::string_view target, float notches);

void TypeText(std::string text);
void PressKey(Key key);
/// Taps the field, deletes what it holds and types, without ending the edit.
void FillIn(std::string_view target, std::string text);

}  // namespace sw::test
