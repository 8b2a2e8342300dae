/*
 * Turns rectangles, boxes, sprites and text into triangles in one list of vertices, indices and
 * batches. Each shape becomes a polygon with a brush; the polygon is cut to the fill in the
 * caller's units, transformed, cut to the clip in the painter's units, and then appended to a
 * batch that suits the brush. Beside the list, large opaque areas are noted with the place in the
 * list where they begin. The queries about hidden and seen parts work from those notes alone, and
 * reuse static scratch vectors from call to call.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/frame_signature.h"
#include "engine/render/paint_polygon.h"
#include "engine/render/texture.h"

namespace sw {
namespace {

/// A plain area above this share of the screen is worth a draw call of its own with the cheap shader.
constexpr float largeShare = 0.08f;

// In ems.
constexpr float thickening = 0.016f;
// Sideways shift for each unit of height above the pen.
constexpr float italicSlant = 0.2f;
// The height above the pen at which a letter's gradient reaches its top colour; the bottom colour
// is at the pen.
constexpr float shadedHeight = 0.71f;
constexpr float strikeHeight = 0.27f;
constexpr float strikeThickness = 0.08f;
// Growth and softness together stay below the margin that a glyph's image holds around the letter,
// so the fade ends before the image does.
constexpr float maxGlyphReach = GlyphImage::spread * 0.9f;

Rect Grown(const Rect& rect, float margin) {
    return {rect.min - margin, rect.max + margin};
}

/// Whether the pixel centres that `area` holds are within `cover` and the rectangles that follow it.
bool IsCovered(const Rect& area, std::span<const Rect> cover, int& budget) {
    // Pixel centres lie at halves. From 10.6 to 11.4 the first centre not below the start is 11.5,
    // which is past the end, so such a sliver holds no pixel and counts as covered.
    const auto holdsPixels = [&](int axis) { return std::ceil(area.min[axis] - 0.5f) + 0.5f <= area.max[axis]; };
    if (area.IsEmpty() || !holdsPixels(0) || !holdsPixels(1)) return true;
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const Rect& rect = cover[i];
        if (rect.Intersection(area).IsEmpty()) continue;
        // The budget is shared by the whole recursion, as each overlap can split the area into
        // four. Once it is spent the answer is no, which costs some drawing but hides nothing by
        // mistake.
        if (--budget < 0) return false;
        // What the rectangle leaves of the area: bands below and above, then the sides between them.
        const float low = std::max(area.min.y, rect.min.y);
        const float high = std::min(area.max.y, rect.max.y);
        const std::array<Rect, 4> rest{{{area.min, {area.max.x, low}},
                                        {{area.min.x, high}, area.max},
                                        {{area.min.x, low}, {std::max(area.min.x, rect.min.x), high}},
                                        {{std::min(area.max.x, rect.max.x), low}, {area.max.x, high}}}};
        // Rectangles before this one did not touch the area, so they cannot touch its parts
        // either, and only the later ones are tried.
        return std::ranges::all_of(rest,
                                   [&](const Rect& part) { return IsCovered(part, cover.subspan(i + 1), budget); });
    }
    return false;
}

/// The whole pixels whose centres lie inside `rect`. One on its edge may be left out of what is drawn there.
Rect PixelsWithin(const Rect& rect) {
    // A start of 10.4 gives 10, since the centre 10.5 is inside, while a start of 10.5 gives 11.
    // An end of 20.6 gives 21, and one of 20.5 gives 20.
    return {glm::floor(rect.min - 0.5f) + 1.0f, glm::ceil(rect.max - 0.5f)};
}

// The point has no depth, so the matrix's third column would add nothing.
Vec2 Apply(const Mat4& matrix, Vec2 point) {
    return Vec2(matrix[0]) * point.x + Vec2(matrix[1]) * point.y + Vec2(matrix[3]);
}

/// The four edges of the three slices along one axis.
std::array<float, 4> Slices(float from, float to, float firstBorder, float lastBorder) {
    const float borders = firstBorder + lastBorder;
    // Borders that do not fit shrink in proportion and meet. Borders of 20 and 40 between 0 and 30
    // are halved, which gives the edges 0, 10, 10 and 30 and an empty middle.
    const float squeeze = borders > to - from ? (to - from) / borders : 1;
    return {from, from + firstBorder * squeeze, to - lastBorder * squeeze, to};
}

}  // namespace

// What all corners of a polygon share. Kind, shape, softness and border colour are copied into
// each vertex, so they may differ within a batch; texture, page, reveal and flat belong to the
// batch, and a change in them can start a new one.
struct Painter::Brush {
    PaintKind kind = PaintKind::Box;
    Vec4 shape;
    float softness = 0;
    Color32 borderColor;
    std::shared_ptr<const Texture> texture;
    int page = PaintBatch::anyPage;
    float reveal = 1;
    bool flat = false;
};

void Painter::Translate(Vec2 offset) {
    // The offset is in the caller's present units: after scaling by 2, a move of 10 shifts the
    // drawing by 20.
    state.transform = glm::translate(state.transform, Vec3(offset, 0));
}

void Painter::Scale(Vec2 factor) {
    state.transform = glm::scale(state.transform, Vec3(factor, 1));
}

void Painter::Clip(const Rect& rect) {
    const Bounds bounds = Bounds{{rect.min, 0}, {rect.max, 0}}.Transformed(state.transform);
    const Rect upright{Vec2(bounds.min), Vec2(bounds.max)};
    // Kept in the painter's units, so later changes of the transform do not move it. A nested clip
    // can only narrow the one around it; a `Scope` brings the wider one back.
    state.clip = state.clip ? state.clip->Intersection(upright) : upright;
}

void Painter::SetFill(const Rect& rect, const Fill& fill) {
    state.fillArea = rect;
    state.fill = fill;
}

void Painter::SetPlane(const Mat4& toWorld, float pixelsPerUnit) {
    // Applies to what is drawn from now on, since vertices already in the list have been placed.
    plane = toWorld;
    planeDensity = pixelsPerUnit;
}

void Painter::Clear() {
    state = {};
    SetPlane({}, 1);
    list.vertices.clear();
    list.indices.clear();
    list.batches.clear();
    opaqueAreas.clear();
    kept.clear();
    keptDepth = 0;
    // The list has no batches now, and an open one would be looked up at its end.
    batchIsOpen = false;
}

void Painter::BeginKept(const void* owner) {
    // Only the outermost call opens a stretch; inner ones are counted so that their ends can be
    // matched.
    if (keptDepth++ > 0) return;
    // Without this the stretch could share a batch with what was drawn before it. The second mark
    // below is a placeholder until the stretch ends.
    EndBatch();
    kept.push_back({owner, Mark(), Mark()});
}

void Painter::EndKept() {
    if (keptDepth == 0 || --keptDepth > 0) return;
    // Keeps what is drawn next from being added to the stretch's last batch.
    EndBatch();
    kept.back().to = Mark();
    // Nothing to keep.
    if (kept.back().to.index == kept.back().from.index) kept.pop_back();
}

std::optional<PaintMark> Painter::HiddenBefore(const Rect& area) const {
    // Few and large: a page's background, a window's cards.
    constexpr int mostSteps = 64;
    static std::vector<Rect> largestFirst;
    const auto coversFrom = [&](std::size_t first) {
        largestFirst.clear();
        for (std::size_t i = first; i < opaqueAreas.size(); ++i) largestFirst.push_back(opaqueAreas[i].area);
        // Large areas leave less behind to check, so the limited steps go further.
        std::ranges::sort(largestFirst, std::greater{}, [](const Rect& rect) { return rect.Size().x * rect.Size().y; });
        int budget = mostSteps;
        return IsCovered(area, largestFirst, budget);
    };
    if (!coversFrom(0)) return std::nullopt;
    // Fewer areas cover less, so the last that still covers is found by halving.
    std::size_t covering = 0;
    std::size_t failing = opaqueAreas.size();
    while (failing - covering > 1) {
        // Everything from `covering` on is known to hide the area, and `failing` is taken as too
        // late a start. With 8 noted areas the gap goes 8, 4, 2, 1, so three tests are enough.
        const std::size_t middle = (covering + failing) / 2;
        (coversFrom(middle) ? covering : failing) = middle;
    }
    return opaqueAreas[covering].from;
}

void Painter::HiddenParts(const Rect& area, std::vector<Rect>& parts) const {
    // Beyond this many, the smallest are left out: what they hide is then counted as seen.
    constexpr std::size_t mostAreas = 64;
    parts.clear();
    const Rect whole = PixelsWithin(area);
    for (const Opaque& opaque : opaqueAreas) {
        // Both are shrunk to whole pixels, so a pixel that an area covers only in part is not
        // counted as hidden.
        const Rect pixels = PixelsWithin(opaque.area).Intersection(whole);
        if (!pixels.IsEmpty()) parts.push_back(pixels);
    }
    if (parts.size() > mostAreas) {
        // This moves the largest to the front without sorting them, and the rest are then cut off.
        std::ranges::nth_element(parts, parts.begin() + mostAreas, std::greater{},
                                 [](const Rect& rect) { return rect.Size().x * rect.Size().y; });
        parts.resize(mostAreas);
    }
}

void Painter::SeenParts(const Rect& area, std::vector<Rect>& parts) const {
    parts.clear();
    const Rect whole = PixelsWithin(area);
    if (whole.IsEmpty()) return;
    static std::vector<Rect> hiding;
    // These come back cut to `whole`, so none of the edges gathered below lies outside it.
    HiddenParts(area, hiding);
    // Rows between consecutive edges; in each, the spans that nothing hides. A span that the row below also had
    // grows the part that it began.
    static std::vector<float> edges;
    edges.assign({whole.min.y, whole.max.y});
    for (const Rect& rect : hiding) edges.insert(edges.end(), {rect.min.y, rect.max.y});
    std::ranges::sort(edges);
    // Rectangles often share edges, and a repeated one would make a row without height.
    edges.erase(std::ranges::unique(edges).begin(), edges.end());
    static std::vector<std::pair<float, float>> hidden;
    // The parts that end at the bottom of the row, then those that end at its top.
    static std::vector<std::size_t> below;
    static std::vector<std::size_t> reaching;
    below.clear();
    for (std::size_t row = 0; row + 1 < edges.size(); ++row) {
        const float low = edges[row];
        const float high = edges[row + 1];
        hidden.clear();
        for (const Rect& rect : hiding) {
            // Rows run between neighbouring edges, so a rectangle either spans a row fully or
            // misses it.
            if (rect.min.y <= low && rect.max.y >= high) hidden.emplace_back(rect.min.x, rect.max.x);
        }
        std::ranges::sort(hidden);
        reaching.clear();
        float from = whole.min.x;
        const auto addSpan = [&](float to) {
            if (to <= from) return;
            // Exact comparison works because the ends are copied from the same whole-pixel edges
            // and not computed anew for each row.
            const auto same = std::ranges::find_if(
                below, [&](std::size_t i) { return parts[i].min.x == from && parts[i].max.x == to; });
            if (same != below.end()) {
                parts[*same].max.y = high;
                reaching.push_back(*same);
            } else {
                reaching.push_back(parts.size());
                parts.push_back({{from, low}, {to, high}});
            }
        };
        for (const auto& [left, right] : hidden) {
            addSpan(left);
            // Hidden spans may overlap or lie inside one another, so the position must not move
            // back. In a row from 0 to 100 with 20 to 50 and 40 to 60 hidden, the seen spans are 0
            // to 20 and 60 to 100.
            from = std::max(from, right);
        }
        addSpan(whole.max.x);
        // Only parts that reach the top of this row may grow in the next one. A part that was
        // interrupted drops out here, so it cannot grow across the gap.
        std::swap(below, reaching);
    }
}

void Painter::Sign(FrameSignature& signature, PaintMark from) const {
    Sign(signature, from, Mark());
}

void Painter::Sign(FrameSignature& signature, PaintMark from, PaintMark to) const {
    signature.AddAll(std::span(list.vertices).subspan(from.vertex, to.vertex - from.vertex));
    // As the device sees them once the list is cut at `from`, a block at a time.
    std::array<std::uint32_t, 256> block;
    for (std::size_t i = from.index; i < to.index; i += block.size()) {
        const std::size_t count = std::min<std::size_t>(block.size(), to.index - i);
        // Counting from the stretch's first vertex gives the same signature wherever the stretch
        // lies in the list: index 1204 in a stretch that begins at vertex 1200 is added as 4.
        for (std::size_t k = 0; k < count; ++k) block[k] = list.indices[i + k] - from.vertex;
        signature.AddAll(std::span<const std::uint32_t>(block.data(), count));
    }
    static std::vector<PaintBatch> batches;
    BatchesFrom(from, batches);
    for (const PaintBatch& batch : batches) {
        // Batches follow the order of the list, so the rest begin after the stretch as well.
        if (batch.firstIndex >= to.index) break;
        signature.Add(batch.texture.get());
        if (batch.texture) {
            // The pointer stays the same when a texture's content changes, so the revision has to
            // be added too.
            signature.Add(batch.texture->Revision());
            signature.Add(batch.texture->filter);
        }
        signature.Add(batch.page);
        signature.Add(batch.reveal);
        signature.Add(batch.flat);
        signature.Add(batch.firstIndex - from.index);
        // The front was cut by `BatchesFrom`, and this cuts the end. A batch of 60 indices from 90
        // counts as 30 if the stretch ends at 120.
        signature.Add(std::min(batch.indexCount, to.index - batch.firstIndex));
    }
}

void Painter::BatchesFrom(PaintMark from, std::vector<PaintBatch>& batches) const {
    batches.clear();
    for (const PaintBatch& batch : list.batches) {
        const std::uint32_t end = batch.firstIndex + batch.indexCount;
        // A batch that ends before the cut is dropped, and one that straddles it is shortened: 30
        // indices from 90, cut at 100, become 20 from 100. The first index still counts from the
        // start of the whole list.
        if (end <= from.index) continue;
        PaintBatch& kept = batches.emplace_back(batch);
        kept.firstIndex = std::max(batch.firstIndex, from.index);
        kept.indexCount = end - kept.firstIndex;
    }
}

void Painter::NoteOpaque(const Rect& rect, float alpha) {
    const Mat4& m = state.transform;
    const bool isUpright = m[0].y == 0 && m[1].x == 0 && m[0].z == 0 && m[1].z == 0;
    // Any of these can let what lies below show through, or makes the area something other than an
    // upright rectangle on the screen.
    if (alpha * state.alpha < 1 || state.additive || state.fillArea || plane != Mat4(1) || !isUpright) return;
    const Vec2 a = Apply(m, rect.min);
    const Vec2 b = Apply(m, rect.max);
    // A transform that mirrors swaps the corners, so they are put in order again.
    Rect area{glm::min(a, b), glm::max(a, b)};
    if (state.clip) area = area.Intersection(*state.clip);
    // Small ones hide little, and would make the question slow.
    constexpr float smallest = 0.02f;
    // On a screen of 1920 by 1080, an area of 200 by 200 is 1.9 percent and is left out.
    const Vec2 share = area.Size() / Screen::Size();
    if (area.IsEmpty() || share.x * share.y < smallest) return;
    opaqueAreas.push_back(
        {area, {static_cast<std::uint32_t>(list.vertices.size()), static_cast<std::uint32_t>(list.indices.size())}});
}

void Painter::DrawRect(const Rect& rect, Color color) {
    if (rect.IsEmpty() || color.a * state.alpha <= 0) return;
    // Has to come before the polygon is added: the mark it stores is the present end of the list,
    // and must lie ahead of this rectangle's own triangles.
    NoteOpaque(rect, color.a);
    // To the shader this is a speck from the middle of a box.
    const Brush brush{.shape = {1, 1, 0, 0}, .flat = IsLarge(rect)};
    AddPolygon(brush, {rect, {}, Blendable(color), Blendable(color)});
}

void Painter::DrawBox(const Rect& rect, const BoxStyle& style) {
    const Color bottomColor = style.bottomColor.value_or(style.color);
    const float density = std::min(Density().x, Density().y);
    const float alpha = std::max({style.color.a, bottomColor.a, style.borderColor.a}) * state.alpha;
    // The test on density is written so that it also turns away a value that is not a number; the
    // lines below divide by it.
    if (rect.IsEmpty() || alpha <= 0 || !(density > 0)) return;

    const Vec2 half = rect.Size() / 2.0f;
    const float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
    const Vec4 border = Blendable(style.borderColor);
    const Brush brush{.shape = {half, radius, style.borderWidth},
                      .softness = style.softness,
                      .borderColor = Color32::From({border.r, border.g, border.b, border.a})};
    // Draws one piece of the box. Place and gradient are measured against the whole rectangle and
    // not the piece, so neighbouring pieces join without a seam.
    const auto add = [&](const Brush& with, const Rect& part) {
        const auto shade = [&](float y) {
            return Lerp(Blendable(bottomColor), Blendable(style.color), InverseLerp(rect.min.y, rect.max.y, y));
        };
        AddPolygon(with,
                   {part, {part.min - rect.Center(), part.max - rect.Center()}, shade(part.min.y), shade(part.max.y)});
    };

    if (style.softness <= 0) {
        // The shader smooths the last half pixel of each edge, and the corners that it rounds off.
        const float opacity = std::min(style.color.a, bottomColor.a);
        const float edge = 0.49f / density;
        // Two overlapping rectangles stand for the rounded box, one leaving out the corners at the
        // sides and the other at the bottom and top. Without a radius they are the same, so the
        // second is skipped.
        NoteOpaque({rect.min + Vec2(radius, 0) + edge, rect.max - Vec2(radius, 0) - edge}, opacity);
        if (radius > 0) NoteOpaque({rect.min + Vec2(0, radius) + edge, rect.max - Vec2(0, radius) - edge}, opacity);
    }
    const float fringe = style.softness + 1 / density;
    const Rect outer = Grown(rect, fringe);
    // What remains is free of rounded corners, border and fade. With a radius of 12, a border of
    // 2, no softness and a density of 1, it lies 13 units inside each edge.
    const Rect inner = Grown(rect, -(std::max(radius, style.borderWidth) + fringe));
    if (inner.IsEmpty() || !IsLarge(inner)) return add(brush, outer);
    // The large middle goes to the cheap shader. It is skipped when the box has only a border to
    // show.
    if (style.color.a > 0 || bottomColor.a > 0) add({.flat = true}, inner);
    // The bottom and top strips take the full width and the side strips fit between them. No two
    // overlap, so a translucent box is not blended twice anywhere.
    add(brush, {outer.min, {outer.max.x, inner.min.y}});
    add(brush, {{outer.min.x, inner.max.y}, outer.max});
    add(brush, {{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}});
    add(brush, {{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}});
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint) {
    if (rect.IsEmpty() || tint.a * state.alpha <= 0 || state.reveal <= 0) return;
    // Screen pixels for each unit of the sprite's own size. A sprite 64 wide, drawn 128 units wide
    // at a density of 1.5, gives 3. The larger axis then chooses the source.
    const Vec2 scale = rect.Size() * Density() / sprite.Size();
    const auto source = sprite.SourceAt(std::max(scale.x, scale.y));
    if (!source) return;
    AddPolygon(BrushOf(*source), {rect, source->region.area, Blendable(tint), Blendable(tint)});
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, Color tint, float borderScale) {
    const Sprite::Border& border = sprite.border;
    if (border.left + border.bottom + border.right + border.top <= 0) return DrawSprite(sprite, rect, tint);
    if (rect.IsEmpty() || tint.a * state.alpha <= 0) return;
    const auto source = sprite.SourceAt(borderScale * std::max(Density().x, Density().y));
    if (!source) return;
    const Rect& area = source->region.area;
    // Turns the sprite's own units into texels of the chosen source.
    const float texels = area.Size().x / sprite.Size().x;
    // The same borders are measured twice, in drawn units and in texels. A border of 10 with a
    // scale of 1.5 and 2 texels to the unit is drawn 15 wide from 20 texels.
    const auto xs = Slices(rect.min.x, rect.max.x, border.left * borderScale, border.right * borderScale);
    const auto ys = Slices(rect.min.y, rect.max.y, border.bottom * borderScale, border.top * borderScale);
    const auto us = Slices(area.min.x, area.max.x, border.left * texels, border.right * texels);
    const auto vs = Slices(area.min.y, area.max.y, border.bottom * texels, border.top * texels);
    // One brush describes the whole region, so all the slices reveal about the same centre.
    const Brush brush = BrushOf(*source);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect slice{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            const Rect uv{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}};
            if (!slice.IsEmpty()) AddPolygon(brush, {slice, uv, Blendable(tint), Blendable(tint)});
        }
    }
}

void Painter::DrawFilled(const Sprite& sprite, const Rect& rect, const Fill& fill, Color tint) {
    // Takes the fill away again, so that it cuts this sprite only.
    const Scope scope(*this);
    SetFill(rect, fill);
    DrawSprite(sprite, rect, tint);
}

void Painter::DrawTexture(const std::shared_ptr<const Texture>& texture, const Rect& rect, Color tint, const Rect& uv) {
    if (!texture || rect.IsEmpty() || tint.a * state.alpha <= 0) return;
    const Vec2 size = texture->Content().size;
    // Texture places are passed on in texels, as they are for sprites, and not as shares of the
    // size.
    const Rect texels{uv.min * size, uv.max * size};
    AddPolygon(BrushOf({texture, {.area = texels}}), {rect, texels, Blendable(tint), Blendable(tint)});
}

void Painter::DrawText(const TextLayout& layout, Vec2 origin, const TextPaint& paint) {
    const Scope scope(*this);
    // The text's alpha goes into the state, so it fades shadow and outline too: a text at 0.5 with
    // a shadow at 0.4 shows the shadow at 0.2. The face is then drawn with alpha 1, or it would
    // fade twice.
    MultiplyAlpha(paint.color.a);
    if (state.alpha <= 0) return;
    // Whole passes, so that no outline lies over a neighbouring letter.
    if (paint.shadowColor.a > 0) {
        DrawGlyphs(
            layout, origin + paint.shadowOffset,
            {.color = paint.shadowColor, .outlineWidth = paint.outlineWidth, .shadowSoftness = paint.shadowSoftness},
            false);
    }
    if (paint.outlineWidth > 0) {
        DrawGlyphs(layout, origin, {.color = paint.outlineColor, .outlineWidth = paint.outlineWidth}, false);
    }
    DrawGlyphs(layout, origin, {.color = paint.color.WithAlpha(1), .bottomColor = paint.bottomColor}, true);
}

void Painter::DrawGlyphs(const TextLayout& layout, Vec2 origin, const TextPaint& paint, bool isFace) {
    const float density = Density().y;
    for (const PlacedGlyph& placed : layout.Glyphs()) {
        const float size = placed.size;
        if (!(size > 0)) continue;
        const Vec2 pen = origin + placed.pen;
        // A letter's own colour counts only for its face; shadow and outline keep the colour of
        // their pass. Such a letter also gets no gradient.
        const Color top = isFace ? placed.color.value_or(paint.color) : paint.color;
        const Color bottom = placed.color ? top : paint.bottomColor.value_or(top);
        if (placed.strike) {
            const Vec2 start = pen + Vec2(0, strikeHeight * size);
            // At least one screen pixel thick, so that small text keeps its line: at a density of
            // 1, size 10 would give 0.8 and gets 1, while size 50 gets 4.
            DrawRect({start, start + Vec2(placed.advance, std::max(strikeThickness * size, 1 / density))}, top);
        }
        const GlyphImage& image = Fonts::ImageOf(*placed.glyph, size * density);
        // Checked after the strike, so that a gap between words is struck through as well.
        if (image.quad.IsEmpty()) continue;

        const float growth = std::min(paint.outlineWidth / size + (placed.thickened ? thickening : 0), maxGlyphReach);
        // Growth is served first, and softness gets what is left of the reach.
        const float softness = std::min(paint.shadowSoftness / size, maxGlyphReach - growth);
        // The part of the image's margin that this pass does not need, with one screen pixel kept
        // for smoothing. Trimming it saves blank pixels; quad and texture area shrink by the same
        // amount in ems, so the letter stays in place.
        const float unused = std::max(0.0f, GlyphImage::spread - growth - softness - 1 / (size * density));
        const Rect quad = Grown(image.quad, -unused);
        const auto shade = [&](float y) { return Lerp(Blendable(bottom), Blendable(top), y / shadedHeight); };
        PaintPolygon polygon({pen + quad.min * size, pen + quad.max * size},
                             Grown(image.region.area, -unused * image.texelsPerEm), shade(quad.min.y),
                             shade(quad.max.y));
        if (placed.italic) {
            // Leans the quad after its texture places are set, so the image leans with it. A
            // corner 10 units above the pen moves 2 to the right, and one below it moves left.
            for (PaintCorner& corner : polygon.Corners())
                corner.position.x += (corner.position.y - pen.y) * italicSlant;
        }
        AddPolygon({.kind = PaintKind::Glyph,
                    .shape = Vec4(2 * GlyphImage::spread, growth, 0, 0) * image.texelsPerEm,
                    .softness = softness * image.texelsPerEm,
                    .page = image.region.page},
                   polygon);
    }
}

Vec2 Painter::Density() const {
    // The lengths of the transformed axes, which turning does not change.
    return Vec2(glm::length(Vec2(state.transform[0])), glm::length(Vec2(state.transform[1]))) * planeDensity;
}

bool Painter::IsLarge(const Rect& rect) const {
    const Vec2 share = rect.Size() * Density() / Screen::Size();
    return share.x * share.y > largeShare;
}

Vec4 Painter::Blendable(Color color) const {
    const float alpha = Clamp01(color.a) * Clamp01(state.alpha);
    // Colour is multiplied by alpha beforehand. Red at half alpha becomes 0.5, 0, 0, 0.5; when
    // additive, the last value is 0, so the colour is added without dimming what lies below. Both
    // kinds can thus share a batch.
    return {Clamp01(color.r) * alpha, Clamp01(color.g) * alpha, Clamp01(color.b) * alpha, state.additive ? 0 : alpha};
}

Painter::Brush Painter::BrushOf(const Sprite::Source& source) const {
    return {.kind = PaintKind::Image,
            .shape = {source.region.area.Center(), source.region.area.Size() / 2.0f},
            .texture = source.texture,
            .page = source.texture ? PaintBatch::anyPage : source.region.page,
            .reveal = state.reveal};
}

void Painter::AddPolygon(const Brush& brush, PaintPolygon polygon) {
    const float amount = Clamp01(state.fill.amount);
    if (!state.fillArea || amount >= 1) return AddTriangles(brush, polygon);
    if (amount <= 0) return;
    const Rect& area = *state.fillArea;
    // Each cut below uses only the component along its own axis. From the left, an area from 100
    // to 300 filled to 0.25 keeps what lies up to 150.
    const Vec2 filled = area.Size() * amount;
    switch (state.fill.origin) {
        case FillOrigin::Left: polygon.Cut(area.min + filled, {-1, 0}); break;
        case FillOrigin::Right: polygon.Cut(area.max - filled, {1, 0}); break;
        case FillOrigin::Bottom: polygon.Cut(area.min + filled, {0, -1}); break;
        case FillOrigin::Top: polygon.Cut(area.max - filled, {0, 1}); break;
        default: {
            // Relies on the radial origins standing last in the enum and in clockwise order, a
            // quarter turn apart.
            const int quarters = static_cast<int>(state.fill.origin) - static_cast<int>(FillOrigin::RadialTop);
            // Sweeps that run the other way end at the named side, so they start earlier by the
            // amount. From the right with 0.25, the wedge goes from 0 to 0.25, which is top to
            // right.
            const float start = quarters / 4.0f - (state.fill.clockwise ? 0 : amount);
            // Two cuts can leave half a turn at most, so a larger amount takes two wedges: 0.75 is
            // drawn as 0.5 and 0.25.
            AddWedge(brush, polygon, start, start + std::min(amount, 0.5f));
            if (amount > 0.5f) AddWedge(brush, polygon, start + 0.5f, start + amount);
            return;
        }
    }
    AddTriangles(brush, polygon);
}

/// Turns count clockwise from the top, and span half a turn at most.
void Painter::AddWedge(const Brush& brush, PaintPolygon polygon, float fromTurns, float toTurns) {
    // The direction in which a hand at this turn moves: to the right at 0, and down at 0.25.
    const auto clockwiseOf = [](float turns) { return Vec2(std::cos(2 * pi * turns), -std::sin(2 * pi * turns)); };
    // The first cut keeps what lies clockwise of the start, the second what lies before the end.
    // From 0 to 0.25 that leaves the upper right quarter.
    polygon.Cut(state.fillArea->Center(), clockwiseOf(fromTurns));
    polygon.Cut(state.fillArea->Center(), -clockwiseOf(toTurns));
    AddTriangles(brush, polygon);
}

void Painter::AddTriangles(const Brush& brush, PaintPolygon& polygon) {
    // The transform comes first because the clip is held in the painter's units.
    for (PaintCorner& corner : polygon.Corners()) corner.position = Apply(state.transform, corner.position);
    if (state.clip) polygon.CutTo(*state.clip);
    const auto count = static_cast<std::uint32_t>(polygon.Corners().size());
    // Leaving before a batch is asked for means that a shape clipped away adds no empty batch.
    if (count < 3) return;

    // Must run before the indices grow, since a new batch takes their present number as its first
    // index. Five corners make three triangles, so nine indices.
    BatchFor(brush).indexCount += 3 * (count - 2);
    const auto first = static_cast<std::uint32_t>(list.vertices.size());
    const std::size_t indexAt = list.indices.size();
    list.indices.resize(indexAt + 3 * (count - 2));
    std::uint32_t* index = list.indices.data() + indexAt;
    // A fan from the first corner is enough, as straight cuts leave a quad convex.
    for (std::uint32_t i = 2; i < count; ++i) {
        *index++ = first;
        *index++ = first + i - 1;
        *index++ = first + i;
    }
    // The screen's plane is the usual one, and needs no product.
    const bool isOnScreen = plane == Mat4(1);
    for (const auto& [position, uv, color] : polygon.Corners()) {
        list.vertices.push_back({.position = isOnScreen ? Vec3(position, 0) : Vec3(plane * Vec4(position, 0, 1)),
                                 .uv = uv,
                                 .color = Color32::From({color.r, color.g, color.b, color.a}),
                                 .borderColor = brush.borderColor,
                                 .shape = brush.shape,
                                 .kind = static_cast<float>(brush.kind),
                                 .softness = brush.softness});
    }
}

PaintBatch& Painter::BatchFor(const Brush& brush) {
    const auto isBlank = [](const auto& user) { return !user.texture && user.page == PaintBatch::anyPage; };
    if (batchIsOpen) {
        PaintBatch& open = list.batches.back();
        const bool sameShader = open.flat == brush.flat && open.reveal == brush.reveal;
        // A batch that has used no texture or page so far takes on those of the brush. A box, a
        // glyph from page 2 and another box thus share one batch, and a glyph from page 3 starts
        // the next.
        if (sameShader && isBlank(open)) {
            open.texture = brush.texture;
            open.page = brush.page;
        }
        if (sameShader && (isBlank(brush) || (open.texture == brush.texture && open.page == brush.page))) return open;
    }
    batchIsOpen = true;
    // It starts without indices; the caller adds the number it is about to append.
    return list.batches.emplace_back(brush.texture, brush.page, brush.reveal, brush.flat,
                                     static_cast<std::uint32_t>(list.indices.size()));
}

}  // namespace sw
