#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace sw {

class FrameSignature;
class PaintPolygon;

/// A rounded rectangle with smooth edges. It needs no art and is sharp at any size.
struct BoxStyle {
    Color color;
    /// Makes a vertical gradient, with `color` at the top.
    std::optional<Color> bottomColor;
    /// At most half the shorter side is used, so a large one gives a pill or a disc.
    float radius = 0;
    /// Inside the rectangle.
    float borderWidth = 0;
    Color borderColor = Colors::clear;
    /// The edge fades from this far inside to this far outside: a shadow or a glow.
    float softness = 0;
};

/// Where a partly filled picture starts. The radial ones sweep about its centre, from the named side.
enum class FillOrigin { Left, Right, Bottom, Top, RadialTop, RadialRight, RadialBottom, RadialLeft };
SW_DESCRIBE_ENUM(FillOrigin, Left, Right, Bottom, Top, RadialTop, RadialRight, RadialBottom, RadialLeft)

struct Fill {
    FillOrigin origin = FillOrigin::Left;
    float amount = 1;
    bool clockwise = true;
};

/// A place in a painter's list: what was drawn before it lies below what is drawn after.
struct PaintMark {
    std::uint32_t vertex = 0;
    std::uint32_t index = 0;
};

/// A stretch of a painter's list that the graphics device may draw from a picture of it, which it keeps for `owner`
/// while the stretch hands it the same as before. It has batches of its own.
struct KeptPaint {
    const void* owner = nullptr;
    PaintMark from;
    PaintMark to;
};

/// Records flat drawing, back to front, y up. On the screen its units are pixels until a transform says otherwise.
/// Boxes, text and art share one draw call whatever their transform, clip and blending; a texture starts another.
class Painter {
    struct State {
        Mat4 transform;
        std::optional<Rect> clip;
        std::optional<Rect> fillArea;
        Fill fill;
        float alpha = 1;
        float reveal = 1;
        bool additive = false;
    };

public:
    /// Puts transform, clip, fill, alpha and blending back when it ends.
    class Scope {
    public:
        explicit Scope(Painter& itsPainter) : painter(itsPainter), saved(painter.state) {}
        Scope(const Scope&) = delete;
        ~Scope() { painter.state = saved; }

    private:
        Painter& painter;
        State saved;
    };

    /// From the caller's coordinates to the painter's. Depth is dropped.
    void SetTransform(const Mat4& matrix) { state.transform = matrix; }
    const Mat4& GetTransform() const { return state.transform; }
    /// Applies `matrix` before the present transform.
    void Transform(const Mat4& matrix) { state.transform *= matrix; }
    void Translate(Vec2 offset);
    void Scale(Vec2 factor);
    /// Narrows the clip to the upright bounds of `rect` under the present transform.
    void Clip(const Rect& rect);
    /// Keeps only the filled part of `rect` of whatever is drawn next, under the transform that it is drawn with.
    void SetFill(const Rect& rect, const Fill& fill);
    void MultiplyAlpha(float alpha) { state.alpha *= alpha; }
    void SetAdditive(bool additive) { state.additive = additive; }
    /// Below 1, sprites show only a ragged patch about their centre, with a glowing edge.
    void SetReveal(float amount) { state.reveal = Clamp01(amount); }

    /// With hard edges; use a box for anything that turns.
    void DrawRect(const Rect& rect, Color color);
    void DrawBox(const Rect& rect, const BoxStyle& style);
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint = {});
    /// The sprite's border is drawn `borderScale` times its size, or smaller where it would not fit.
    void DrawSliced(const Sprite& sprite, const Rect& rect, Color tint = {}, float borderScale = 1);
    void DrawFilled(const Sprite& sprite, const Rect& rect, const Fill& fill, Color tint = {});
    void DrawTexture(const std::shared_ptr<const Texture>& texture, const Rect& rect, Color tint = {},
                     const Rect& uv = {{0, 0}, {1, 1}});
    /// `origin` is where the bottom left corner of the layout's box goes.
    void DrawText(const TextLayout& layout, Vec2 origin, const TextPaint& paint = {});

    /// Stands the painter's plane in the world, where one of its units covers about `pixelsPerUnit` on the screen.
    void SetPlane(const Mat4& toWorld, float pixelsPerUnit);
    /// Starts afresh, keeping its memory.
    void Clear();
    /// Whether large plain areas drawn in full colour, in the painter's own units, hide every pixel of `area`. Other
    /// drawing is not counted, so the answer may be no when the area is in fact hidden.
    bool Covers(const Rect& area) const { return HiddenBefore(area).has_value(); }
    /// The latest place from which the drawing hides every pixel of `area`, as `Covers` finds it, or nothing.
    std::optional<PaintMark> HiddenBefore(const Rect& area) const;
    /// The whole pixels of `area` that the plain areas counted by `Covers` leave to be seen, as rectangles that do
    /// not overlap, in rows from the bottom. Every pixel whose centre is not hidden lies in one of them.
    void SeenParts(const Rect& area, std::vector<Rect>& parts) const;
    /// The whole pixels of `area` that those plain areas hide, as rectangles that may overlap.
    void HiddenParts(const Rect& area, std::vector<Rect>& parts) const;
    /// Adds what the graphics device would receive from `from` on, with the revisions of the textures.
    void Sign(FrameSignature& signature, PaintMark from = {}) const;
    /// The list's batches, cut to begin at `from`.
    void BatchesFrom(PaintMark from, std::vector<PaintBatch>& batches) const;
    /// Adds what the graphics device would receive from `from` up to `to`, as if the list were cut there.
    void Sign(FrameSignature& signature, PaintMark from, PaintMark to) const;
    /// What is drawn next starts a new batch, so that something else can be drawn in between.
    void EndBatch() { batchIsOpen = false; }
    /// What is drawn until `EndKept` may be shown from a picture that the device keeps of it while it stays the
    /// same: for paint in screen pixels that changes seldom and costs much, such as a panel of text. Inside a kept
    /// stretch, another begins nothing.
    void BeginKept(const void* owner);
    void EndKept();
    /// In the order of the list.
    std::span<const KeptPaint> Kept() const { return kept; }
    const DrawList& List() const { return list; }
    /// Where what is drawn next begins.
    PaintMark Mark() const {
        return {static_cast<std::uint32_t>(list.vertices.size()), static_cast<std::uint32_t>(list.indices.size())};
    }

private:
    struct Brush;

    /// Screen pixels to one of the caller's units, along its two axes.
    Vec2 Density() const;
    /// Counts `rect` towards what hides the screen if nothing makes it see-through.
    void NoteOpaque(const Rect& rect, float alpha);
    bool IsLarge(const Rect& rect) const;
    Vec4 Blendable(Color color) const;
    Brush BrushOf(const Sprite::Source& source) const;
    void DrawGlyphs(const TextLayout& layout, Vec2 origin, const TextPaint& paint, bool isFace);
    void AddPolygon(const Brush& brush, PaintPolygon polygon);
    void AddWedge(const Brush& brush, PaintPolygon polygon, float fromTurns, float toTurns);
    void AddTriangles(const Brush& brush, PaintPolygon& polygon);
    PaintBatch& BatchFor(const Brush& brush);

    State state;
    Mat4 plane;
    float planeDensity = 1;
    DrawList list;
    struct Opaque {
        Rect area;
        PaintMark from;
    };

    /// Opaque, upright rectangles among the plain areas.
    std::vector<Opaque> opaqueAreas;
    std::vector<KeptPaint> kept;
    /// How deep `BeginKept` calls stand.
    int keptDepth = 0;
    bool batchIsOpen = false;
};

}  // namespace sw
