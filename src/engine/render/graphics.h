#pragma once

#include "engine/render/bitmap.h"

namespace sw {

/// Draws frames. The graphics driver is loaded by the first of them, so a run that draws none needs no driver.
class Graphics {
public:
    /// The cameras and then the UI, at the screen's size, into a picture that the window can show.
    static void DrawFrame();
    /// Draws a frame and returns it.
    static Bitmap Capture();
    /// Returns when the frame is complete, for timing it.
    static void Finish();
    /// Of the last frame.
    static int DrawCalls();
};

}  // namespace sw
