#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry.h"
#include "engine/render/bitmap.h"

namespace sw {

class Texture;

/// How the shader finds a pixel's coverage.
enum class PaintKind { Image, Glyph, Box };

/// Colours are premultiplied; one with no alpha adds light.
struct PaintVertex {
    Vec3 position;
    /// Texels for an image or a glyph; for a box, the offset from its centre.
    Vec2 uv;
    Color32 color;
    Color32 borderColor;
    /// Box: half size, corner radius, border width. Glyph: the field's range and the growth, in texels.
    /// Image: centre and half size in texels.
    Vec4 shape;
    float kind = 0;
    float softness = 0;
};

/// Consecutive triangles that one draw call can take.
struct PaintBatch {
    static constexpr int anyPage = -1;

    std::shared_ptr<const Texture> texture;
    int page = anyPage;
    float reveal = 1;
    /// Plain colour only, which a much cheaper shader draws.
    bool flat = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// What a `Painter` makes and the graphics device draws.
struct DrawList {
    std::vector<PaintVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<PaintBatch> batches;
};

}  // namespace sw
