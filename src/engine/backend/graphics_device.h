#pragma once

#include <memory>
#include <span>

#include "base/function_ref.h"
#include "base/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/view.h"

namespace sw {

/// Draws with OpenGL ES 3, into a picture of its own or the window. A frame is `BeginFrame`, any number of views,
/// `BeginOverlay`, and paint. Main thread only.
class GraphicsDevice {
public:
    /// The device's copy of `geometry` lasts as long as `owner`, and is renewed when `revision` changes.
    struct MeshSource {
        const Tracked& owner;
        const Geometry& geometry;
        std::uint64_t revision;
    };

    enum class Output { Picture, Screen };

    /// Made on first use: in the window if one is open, else without a display, where it then draws out of sight
    /// what `MakeAhead` would have.
    static GraphicsDevice& Shared();
    /// Makes the window that `Display::PlanWindow` planned and the device with its context on another thread, and
    /// draws there out of sight what frames of `size` draw first, so that the driver has readied its programs, while
    /// this thread goes on without drawing. `Shared` waits for it, takes the context and throws what failed there.
    static void MakeAhead(Size2 size);

    GraphicsDevice();
    ~GraphicsDevice();

    /// A frame for the screen goes straight into the window when there is one, and `Window` shows it. The atlas's
    /// pictures that are painted by now are uploaded here; a whole frame waits for the rest in `LoadPaint`.
    void BeginFrame(Size2 size, Color clear, Output output = Output::Picture);
    /// The paint of this frame will hide `covered`, rectangles of whole pixels that may overlap: the views leave
    /// them out, but for the edge that the smoothing of what is seen reads.
    void CoverViews(std::span<const Rect> covered);
    /// Forgets the depth of the views before it.
    void BeginView(const View& view);
    /// Makes the device's copy of `mesh` up to date ahead of its drawing.
    void LoadMesh(const MeshSource& mesh);
    void DrawMeshes(const MeshSource& mesh, int subMesh, const MeshState& state, std::span<const MeshInstance> copies);
    /// Fills what the view's solid meshes have left free.
    void DrawBackdrop(const Backdrop& backdrop);
    /// Whether paint can go into the picture before the views, and the world under it after them: the picture must
    /// keep alpha for that.
    bool CanPaintFirst() const;
    /// From here on paint is in pixels, over a clear picture and before the views, so that the driver's threads shade
    /// it while this thread sets up the world. The frame then draws its views and ends with `PutWorldUnder`.
    void BeginPaintFirst();
    /// Puts the world, smoothed, under the paint where it is seen: `seen` as for `BeginOverlay`.
    void PutWorldUnder(std::span<const Rect> seen);
    /// From here on paint is in pixels, and depth is ignored.
    void BeginOverlay();
    /// The same, where the world shows only in `seen`, rectangles of whole pixels that do not overlap. Elsewhere the
    /// picture keeps what it held, for the paint to hide.
    void BeginOverlay(std::span<const Rect> seen);

    /// Must precede the drawing of the list's batches.
    void LoadPaint(const DrawList& list);
    void DrawPaint(std::span<const PaintBatch> batches);
    /// Draws paint from a picture that the device keeps of it for `owner`, after drawing `batches` into the picture
    /// when it was drawn with another `signature`, or not at all. All of the paint lies within `area`, whole pixels.
    /// The signature must change with anything that changes the batches' pixels.
    void DrawKeptPaint(const void* owner, std::uint64_t signature, const Rect& area,
                       std::span<const PaintBatch> batches);
    /// Frees the pictures that `DrawKeptPaint` has not drawn since the last call.
    void ForgetUnkeptPaint();
    /// How many pictures of kept paint the device holds.
    int KeptPictureCount() const;
    /// How many times, since the device was made, kept paint has been drawn into its picture.
    int KeptPictureDrawings() const;

    /// With straight alpha.
    Bitmap ReadBack();
    /// Returns when all drawing is done.
    void Finish();
    /// Since `BeginFrame`.
    int DrawCalls() const;
    /// Of meshes since `BeginFrame`, counted once for each copy: what the driver was handed, without what no copy
    /// could show.
    std::int64_t MeshTriangles() const;

private:
    /// Draws one pixel with each program and state that a first frame uses, and with the world's revealing paint.
    void Rehearse(Size2 size);
    /// `BeginFrame` without the atlas's uploads.
    void BeginTarget(Size2 size, Color clear, Output output);
    /// Draws the world into the picture, blending across its hard edges along their direction; under what the
    /// picture holds when `under`.
    void SmoothWorld(std::span<const Rect> seen, bool under);
    /// Paint is in pixels from here on.
    void UsePixels();
    /// Fills the depth of the covered parts at the near plane, so that the rasteriser shades nothing of the world
    /// there.
    void StampCover();
    /// Two triangles for each.
    void StreamCorners(std::span<const Rect> rects);
    void DrawPaint(std::span<const PaintBatch> batches, FunctionRef<int(int page)> pageSide);

    struct State;
    std::unique_ptr<State> state;
};

}  // namespace sw
