#include "engine/render/graphics.h"

#include "engine/backend/graphics_device.h"
#include "engine/input/ui_router.h"
#include "engine/render/painter.h"

namespace sw {

void Graphics::DrawFrame() {
    static Painter painter;
    GraphicsDevice& device = GraphicsDevice::Shared();
    Atlas::Shared().Trim();
    device.BeginFrame(Screen::Size(), Colors::black);
    painter.Clear();
    UiRouter::Paint(painter);
    device.BeginOverlay();
    device.LoadPaint(painter.List());
    device.DrawPaint(painter.List().batches);
}

Bitmap Graphics::Capture() {
    DrawFrame();
    return GraphicsDevice::Shared().ReadBack();
}

void Graphics::Finish() {
    GraphicsDevice::Shared().Finish();
}

int Graphics::DrawCalls() {
    return GraphicsDevice::Shared().DrawCalls();
}

}  // namespace sw
