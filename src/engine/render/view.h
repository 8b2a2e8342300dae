#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "engine/render/bitmap.h"

// What the graphics device needs to draw the world.
namespace sw {

class Texture;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color32 color{255, 255, 255, 255};
};

/// Triangles whose front is clockwise.
struct Geometry {
    std::vector<MeshVertex> vertices;
    /// Three indices to a triangle, in a list for each material.
    std::vector<std::vector<std::uint32_t>> subMeshes;
};

/// One copy of a mesh. Its material's values travel with it, so copies of different materials share a draw call.
struct MeshInstance {
    std::array<Vec4, 3> matrixRows;
    Color color;
    Vec3 emission;
    float clip = 1;
    Vec3 rim;
    float unlit = 0;
    float gloss = 0;
    float metal = 0;
    float additive = 0;
    float soft = 0;
};

/// What copies must agree on to share a draw call.
struct MeshState {
    const Texture* texture = nullptr;
    bool blended = false;
    bool twoSided = false;
    bool clipped = false;

    auto operator<=>(const MeshState&) const = default;
};

struct Lighting {
    static constexpr int maxPointLights = 4;

    Vec3 toSun = Axis::up;
    Vec3 sun;
    Vec3 sky;
    Vec3 ground;
    int pointCount = 0;
    /// Position, and one over the range.
    std::array<Vec4, maxPointLights> pointPlaces;
    std::array<Vec3, maxPointLights> pointColors;
};

/// A vertical gradient with a soft glow on it.
struct Backdrop {
    Color top;
    Color bottom;
    Color glow = Colors::clear;
    /// From 0 to 1 across and up the picture.
    Vec2 glowCenter{0.5f, 0.5f};
    /// In picture widths.
    float glowRadius = 1;
};

struct View {
    Mat4 viewProjection;
    Vec3 eye;
    Lighting lighting;
};

}  // namespace sw
