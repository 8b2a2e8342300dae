#include "engine/render/graphics.h"

#include "base/clock.h"
#include "engine/backend/graphics_device.h"
#include "engine/input/ui_router.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/live_components.h"
#include "engine/render/material.h"
#include "engine/render/render_queue.h"

namespace sw {
namespace {

struct FrameDraws {
    std::int64_t frame = 0;
    std::vector<Graphics::PendingDraw> draws;
    std::vector<Mat4> matrices;
};

FrameDraws& ThisFramesDraws() {
    static FrameDraws pending;
    if (std::exchange(pending.frame, Clock::FrameCount()) != Clock::FrameCount()) {
        pending.draws.clear();
        pending.matrices.clear();
    }
    return pending;
}

void SubmitPendingDraws(const Camera& camera, RenderQueue& queue) {
    for (const Graphics::PendingDraw& pending : Graphics::PendingDraws()) {
        const MeshDraw& draw = pending.draw;
        if (!camera.Shows(draw.layer) || (draw.camera && draw.camera != &camera)) continue;
        const Material& material = draw.material ? *draw.material : Material::Default();
        for (const Mat4& matrix : Graphics::MatricesOf(pending))
            queue.AddMesh(*draw.mesh, draw.subMesh, material, matrix, {});
    }
}

void DrawCamera(const Camera& camera, Size2 size) {
    static RenderQueue queue;
    const Viewpoint viewpoint = camera.ViewpointFor(size);
    queue.Begin(viewpoint);
    for (const Ref<Drawable>& drawable : LiveComponents<Drawable>()) {
        if (camera.Shows(drawable.As<Component>()->Object().layer)) Guarded([&] { drawable->Submit(queue); });
    }
    SubmitPendingDraws(camera, queue);
    const bool isShaded = camera.clears && (camera.bottomBackground || camera.glow.a > 0);
    queue.Draw(GraphicsDevice::Shared(), Light::Gather(camera, viewpoint),
               isShaded ? std::optional(camera.GetBackdrop()) : std::nullopt);
}

/// By depth, without those that a later one would wipe out.
std::span<const Camera* const> CamerasToDraw() {
    static std::vector<const Camera*> cameras;
    cameras.clear();
    for (const Ref<Camera>& camera : LiveComponents<Camera>()) {
        cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera.Get());
    }
    auto first = cameras.end();
    while (first != cameras.begin() && !(*--first)->clears) {
    }
    return {first, cameras.end()};
}

}  // namespace

void Graphics::DrawMeshes(MeshDraw draw, std::span<const Mat4> matrices) {
    if (!draw.mesh || matrices.empty()) return;
    FrameDraws& pending = ThisFramesDraws();
    pending.draws.push_back({std::move(draw), pending.matrices.size(), matrices.size()});
    pending.matrices.insert(pending.matrices.end(), matrices.begin(), matrices.end());
}

std::span<const Graphics::PendingDraw> Graphics::PendingDraws() {
    return ThisFramesDraws().draws;
}

std::span<const Mat4> Graphics::MatricesOf(const PendingDraw& pending) {
    return std::span(ThisFramesDraws().matrices).subspan(pending.firstMatrix, pending.count);
}

void Graphics::DrawFrame() {
    static Painter painter;
    GraphicsDevice& device = GraphicsDevice::Shared();
    Atlas::Shared().Trim();
    const auto cameras = CamerasToDraw();
    const bool hasBackground = !cameras.empty() && cameras.front()->clears;
    device.BeginFrame(Screen::Size(), hasBackground ? cameras.front()->background.WithAlpha(1) : Colors::black,
                      GraphicsDevice::Output::Screen);
    for (const Camera* camera : cameras) DrawCamera(*camera, Screen::Size());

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

Bitmap Graphics::Capture(const Camera& camera, Size2 size) {
    GraphicsDevice& device = GraphicsDevice::Shared();
    device.BeginFrame(size, camera.clears ? camera.background : Colors::clear);
    DrawCamera(camera, size);
    device.BeginOverlay();
    return device.ReadBack();
}

void Graphics::Finish() {
    GraphicsDevice::Shared().Finish();
}

int Graphics::DrawCalls() {
    return GraphicsDevice::Shared().DrawCalls();
}

}  // namespace sw
