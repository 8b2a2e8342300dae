#include "engine/render/graphics.h"

#include "base/clock.h"
#include "base/immortal.h"
#include "engine/backend/graphics_device.h"
#include "engine/input/ui_router.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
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

void FillQueue(RenderQueue& queue, const Camera& camera, Size2 size) {
    queue.Begin(camera.ViewpointFor(size));
    for (const Ref<Drawable>& drawable : LiveComponents<Drawable>()) {
        if (camera.Shows(drawable.As<Component>()->Object().layer)) Guarded([&] { drawable->Submit(queue); });
    }
    SubmitPendingDraws(camera, queue);
    queue.Finish();
}

/// What one camera hands the graphics device.
struct CameraFrame {
    RenderQueue queue;
    Lighting lighting;
    std::optional<Backdrop> backdrop;

    void Prepare(const Camera& camera, Size2 size) {
        FillQueue(queue, camera, size);
        lighting = Light::Gather(camera, queue.GetViewpoint());
        const bool isShaded = camera.clears && (camera.bottomBackground || camera.glow.a > 0);
        backdrop = isShaded ? std::optional(camera.GetBackdrop()) : std::nullopt;
    }

    void Sign(FrameSignature& signature) const {
        queue.Sign(signature);
        signature.Add(lighting);
        signature.Add(backdrop.has_value());
        if (backdrop) signature.Add(*backdrop);
    }
};

/// Paint that the device may draw from a picture that it keeps.
struct KeptFrame {
    const void* owner;
    std::uint64_t signature;
    /// Whole pixels of the screen that hold all of it.
    Rect area;
    /// Of the frame's visible batches.
    std::size_t firstBatch;
    std::size_t batchCount;
};

/// A frame made ready for the device: the UI's paint, and the cameras that it leaves to be seen.
struct ScreenFrame {
    Painter painter;
    /// What the painter drew before this is hidden by what it drew after.
    PaintMark visibleFrom;
    std::vector<PaintBatch> visibleBatches;
    /// In the order of the batches.
    std::vector<KeptFrame> kept;
    /// Where the paint leaves the world to be seen, and where it hides it, in pixels.
    std::vector<Rect> seen;
    std::vector<Rect> hidden;
    /// Kept from frame to frame, for their memory; the first `cameraCount` are this frame's.
    std::vector<std::unique_ptr<CameraFrame>> cameras;
    std::size_t cameraCount = 0;
    Size2 size;
    Color clear;
    /// Of the last frame that went to the screen, while it is still what the screen shows.
    std::optional<std::uint64_t> shown;
    bool hasDrawn = false;
    /// Where each surface's paint began in this frame.
    std::vector<std::pair<Ref<UiSurface>, PaintMark>> starts;
    /// While the paint hides the whole screen from within this surface, those below it are left out; they were
    /// last painted in the atlas's frame `paintedBelow`.
    Ref<UiSurface> coverFrom;
    std::uint64_t paintedBelow = 0;
};

ScreenFrame& TheScreenFrame() {
    static Immortal<ScreenFrame> frame;
    return *frame;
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

namespace {

/// Returns whether it began at `first`.
bool PaintSurfaces(ScreenFrame& frame, const UiSurface* first) {
    frame.painter.Clear();
    frame.starts.clear();
    return UiRouter::Paint(frame.painter, first, [&](const Ref<UiSurface>& surface) {
        frame.starts.emplace_back(surface, frame.painter.Mark());
    });
}

/// Paints the UI and finds from where it hides the whole screen. What a cover hid in the last frame is left out for
/// as long as the rest still hides the screen; once it does not, all is painted again in the same frame, which then
/// shows every picture as a whole frame does, so that what was hidden comes back as it was.
std::optional<PaintMark> PaintUi(ScreenFrame& frame) {
    Atlas& atlas = Atlas::Shared();
    if (const UiSurface* first = frame.coverFrom.Get()) {
        atlas.KeepDrawnIn(frame.paintedBelow);
        if (PaintSurfaces(frame, first)) {
            if (const auto hidden = frame.painter.HiddenBefore(Screen::Area())) return hidden;
        }
        atlas.WaitThisFrame();
    }
    PaintSurfaces(frame, nullptr);
    const std::optional<PaintMark> hidden = frame.painter.HiddenBefore(Screen::Area());
    frame.coverFrom = nullptr;
    frame.paintedBelow = atlas.FrameNumber();
    if (!hidden) return hidden;
    for (const auto& [surface, from] : frame.starts) {
        if (from.index > hidden->index) break;
        frame.coverFrom = surface;
    }
    // Below the first there is nothing to leave out.
    if (frame.coverFrom == frame.starts.front().first) frame.coverFrom = nullptr;
    return hidden;
}

/// What the paint keeps as pictures of the device, where all of it is seen.
void FindKept(ScreenFrame& frame) {
    frame.kept.clear();
    const std::span<const PaintBatch> batches = frame.visibleBatches;
    const std::span<const PaintVertex> vertices = frame.painter.List().vertices;
    const Rect screen{{}, Vec2(frame.size)};
    for (const KeptPaint& part : frame.painter.Kept()) {
        if (part.from.index < frame.visibleFrom.index) continue;
        Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
        for (const PaintVertex& vertex : vertices.subspan(part.from.vertex, part.to.vertex - part.from.vertex)) {
            bounds.min = glm::min(bounds.min, Vec2(vertex.position));
            bounds.max = glm::max(bounds.max, Vec2(vertex.position));
        }
        const Rect area = Rect{glm::floor(bounds.min), glm::ceil(bounds.max)}.Intersection(screen);
        if (area.IsEmpty()) continue;
        const auto first =
            std::ranges::find_if(batches, [&](const PaintBatch& batch) { return batch.firstIndex >= part.from.index; });
        const auto end = std::ranges::find_if(
            first, batches.end(), [&](const PaintBatch& batch) { return batch.firstIndex >= part.to.index; });
        FrameSignature signature;
        frame.painter.Sign(signature, part.from, part.to);
        signature.Add(area);
        // A page may be made again at another size after an eviction, under the same texels.
        for (auto batch = first; batch != end; ++batch) {
            if (!batch->texture) signature.Add(Atlas::Shared().PageSide(std::max(batch->page, 0)));
        }
        frame.kept.push_back({part.owner, signature.Value(), area, static_cast<std::size_t>(first - batches.begin()),
                              static_cast<std::size_t>(end - first)});
    }
}

/// The UI is painted first, as it tells whether the world shows at all. A whole frame shows every picture that it
/// draws, waiting for those still being painted; another leaves them for a later frame. The first frame is whole.
void PrepareFrame(ScreenFrame& frame, bool isWhole) {
    Atlas::Shared().Trim();
    if (isWhole || !frame.hasDrawn) Atlas::Shared().WaitThisFrame();
    frame.size = Screen::Size();
    const std::optional<PaintMark> hidden = PaintUi(frame);
    frame.visibleFrom = hidden.value_or(PaintMark());
    frame.painter.BatchesFrom(frame.visibleFrom, frame.visibleBatches);
    FindKept(frame);
    const auto cameras = hidden ? std::span<const Camera* const>() : CamerasToDraw();
    const bool hasBackground = !cameras.empty() && cameras.front()->clears;
    frame.clear = hasBackground ? cameras.front()->background.WithAlpha(1) : Colors::black;
    frame.cameraCount = cameras.size();
    frame.painter.SeenParts(Screen::Area(), frame.seen);
    frame.painter.HiddenParts(Screen::Area(), frame.hidden);
    while (frame.cameras.size() < cameras.size()) frame.cameras.push_back(std::make_unique<CameraFrame>());
    for (std::size_t i = 0; i < cameras.size(); ++i) frame.cameras[i]->Prepare(*cameras[i], frame.size);
}

std::uint64_t SignatureOf(const ScreenFrame& frame) {
    FrameSignature signature;
    signature.Add(frame.size);
    signature.Add(frame.clear);
    signature.Add(frame.cameraCount);
    for (std::size_t i = 0; i < frame.cameraCount; ++i) frame.cameras[i]->Sign(signature);
    frame.painter.Sign(signature, frame.visibleFrom);
    return signature.Value();
}

void DrawPaint(GraphicsDevice& device, const ScreenFrame& frame) {
    device.LoadPaint(frame.painter.List());
    const std::span<const PaintBatch> batches = frame.visibleBatches;
    std::size_t drawn = 0;
    for (const KeptFrame& kept : frame.kept) {
        device.DrawPaint(batches.subspan(drawn, kept.firstBatch - drawn));
        device.DrawKeptPaint(kept.owner, kept.signature, kept.area, batches.subspan(kept.firstBatch, kept.batchCount));
        drawn = kept.firstBatch + kept.batchCount;
    }
    device.DrawPaint(batches.subspan(drawn));
    device.ForgetUnkeptPaint();
}

void DrawPrepared(ScreenFrame& frame) {
    GraphicsDevice& device = GraphicsDevice::Shared();
    device.BeginFrame(frame.size, frame.clear, GraphicsDevice::Output::Screen);
    device.CoverViews(frame.hidden);
    const auto drawViews = [&] {
        for (std::size_t i = 0; i < frame.cameraCount; ++i) {
            CameraFrame& camera = *frame.cameras[i];
            camera.queue.Draw(device, camera.lighting, camera.backdrop);
        }
    };
    // The paint does not depend on the world beneath it, so it is shaded while the world is set up.
    if (frame.cameraCount > 0 && device.CanPaintFirst()) {
        device.BeginPaintFirst();
        DrawPaint(device, frame);
        drawViews();
        device.PutWorldUnder(frame.seen);
    } else {
        drawViews();
        device.BeginOverlay(frame.seen);
        DrawPaint(device, frame);
    }
    frame.hasDrawn = true;
}

}  // namespace

namespace {

void DrawFrame(bool isWhole) {
    ScreenFrame& frame = TheScreenFrame();
    PrepareFrame(frame, isWhole);
    DrawPrepared(frame);
    frame.shown.reset();
}

}  // namespace

void Graphics::DrawFrame() {
    sw::DrawFrame(false);
}

bool Graphics::DrawChangedFrame() {
    ScreenFrame& frame = TheScreenFrame();
    PrepareFrame(frame, false);
    const std::uint64_t signature = SignatureOf(frame);
    // Pictures on their way to the atlas change what the same paint shows once they land.
    if (signature == frame.shown && !Atlas::Shared().HasUploads()) return false;
    DrawPrepared(frame);
    frame.shown = signature;
    return true;
}

void Graphics::ForgetShownFrame() {
    TheScreenFrame().shown.reset();
}

Bitmap Graphics::Capture() {
    sw::DrawFrame(true);
    return GraphicsDevice::Shared().ReadBack();
}

Bitmap Graphics::Capture(const Camera& camera, Size2 size) {
    GraphicsDevice& device = GraphicsDevice::Shared();
    static CameraFrame frame;
    Atlas::Shared().WaitThisFrame();
    frame.Prepare(camera, size);
    device.BeginFrame(size, camera.clears ? camera.background : Colors::clear);
    frame.queue.Draw(device, frame.lighting, frame.backdrop);
    device.BeginOverlay();
    TheScreenFrame().shown.reset();
    return device.ReadBack();
}

void Graphics::Finish() {
    GraphicsDevice::Shared().Finish();
}

int Graphics::DrawCalls() {
    return GraphicsDevice::Shared().DrawCalls();
}

}  // namespace sw
