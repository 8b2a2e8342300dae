#pragma once

#include <memory>
#include <span>

#include "base/ref.h"
#include "engine/render/bitmap.h"

namespace sw {

class Camera;
class Material;
class Mesh;

/// Copies of one sub-mesh, without scene objects.
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    std::shared_ptr<const Material> material;
    int layer = 0;
    /// When absent, every camera that shows the layer.
    Ref<Camera> camera;
};

/// Draws frames. The graphics driver is loaded by the first of them, so a run that draws none needs no driver.
class Graphics {
public:
    struct PendingDraw {
        MeshDraw draw;
        std::size_t firstMatrix = 0;
        std::size_t count = 0;
    };

    /// Shows a copy at each matrix, in this frame only. There is no limit to their number.
    static void DrawMeshes(MeshDraw draw, std::span<const Mat4> matrices);
    static void DrawMesh(MeshDraw draw, const Mat4& matrix) { DrawMeshes(std::move(draw), {&matrix, 1}); }
    /// What this frame has asked for so far.
    static std::span<const PendingDraw> PendingDraws();
    static std::span<const Mat4> MatricesOf(const PendingDraw& pending);

    /// The cameras and then the UI, at the screen's size, into a picture that the window can show. The cameras are
    /// left out when the UI hides the whole screen with plain opaque areas. Art and glyphs whose pictures are still
    /// being painted for the atlas wait for a later frame, or show the raster that they had, except in the first
    /// frame and in a capture, which wait for them.
    static void DrawFrame();
    /// The same, unless the frame would hand the graphics device just what the last frame shown on the screen did:
    /// then the picture that is shown stays, and this returns false.
    static bool DrawChangedFrame();
    /// The screen no longer shows the last frame drawn, so the next one is drawn whatever it holds.
    static void ForgetShownFrame();
    /// Draws a frame with every picture and returns it.
    static Bitmap Capture();
    static Bitmap Capture(const Camera& camera, Size2 size);
    /// Returns when the frame is complete, for timing it.
    static void Finish();
    /// Of the last frame.
    static int DrawCalls();
};

}  // namespace sw
