/*
 * Works out which shader parts and which point lights a draw needs. `MeshShading::Of` gathers
 * flags over the copies, and `Defines` turns them into preprocessor lines. `BoundsOfCopies` gives
 * the box that `LightsReaching` can test lights against. `Of` leaves `points` at 0, so it has to
 * be set before `Defines` is called.
 */
#include "engine/backend/mesh_shading.h"

#include <limits>

#include <fmt/core.h>

namespace sw {

MeshShading MeshShading::Of(const MeshState& state, std::span<const MeshInstance> copies) {
    MeshShading shading{.textured = state.texture != nullptr, .clipped = state.clipped, .oneCopy = copies.size() == 1};
    for (const MeshInstance& copy : copies) {
        // `unlit` is a mix: a copy at 0.3 sets both flags, one at 0 only `lit`, one at 1 only
        // `unlit`.
        shading.lit |= copy.unlit != 1;
        shading.unlit |= copy.unlit != 0;
        shading.metal |= copy.metal != 0;
        shading.rim |= copy.rim != Vec3();
        shading.soft |= copy.soft != 0;
    }
    // Unlit copies show their colour, whatever else their material says.
    if (!shading.lit) shading.unlit = shading.metal = shading.rim = false;
    return shading;
}

// `POINTS` is defined even when 0, the others only when on. Equal shadings give equal text.
std::string MeshShading::Defines() const {
    std::string defines = fmt::format("#define POINTS {}\n", points);
    for (const auto& [on, name] : {std::pair{textured, "TEXTURED"},
                                   {clipped, "CLIPPED"},
                                   {lit, "LIT"},
                                   {unlit, "UNLIT"},
                                   {metal, "METAL"},
                                   {rim, "RIM"},
                                   {soft, "SOFT"},
                                   {oneCopy, "ONE_COPY"}}) {
        if (on) defines += fmt::format("#define {}\n", name);
    }
    return defines;
}

Bounds BoundsOfCopies(const Bounds& local, std::span<const MeshInstance> copies) {
    const Vec4 center(local.Center(), 1);
    const Vec3 half = local.Size() * 0.5f;
    // Inside out, so that the first copy replaces every side; without copies it is returned like
    // this.
    Bounds bounds{Vec3(std::numeric_limits<float>::infinity()), Vec3(-std::numeric_limits<float>::infinity())};
    for (const MeshInstance& copy : copies) {
        Vec3 middle;
        Vec3 reach;
        for (int axis = 0; axis < 3; ++axis) {
            const Vec4& row = copy.matrixRows[axis];
            middle[axis] = glm::dot(row, center);
            // The absolute values keep a mirrored or turned axis from shrinking the box. With the
            // row (0, -2, 0, 5), a centre of 1s and halves of 1, the middle is 3 and the reach 2,
            // so the side spans 1 to 5.
            reach[axis] = glm::dot(glm::abs(Vec3(row)), half);
        }
        bounds.Encapsulate(Bounds{middle - reach, middle + reach});
    }
    return bounds;
}

Lighting LightsReaching(const Lighting& lighting, const Bounds& bounds) {
    // Rounding may put a pixel a hair outside the bounds, or a hair nearer the light.
    constexpr float margin = 1.01f;
    Lighting kept = lighting;
    kept.pointCount = 0;
    for (int i = 0; i < lighting.pointCount; ++i) {
        const Vec3 place(lighting.pointPlaces[i]);
        // `w` scales distance so that the light's range becomes 1. At 0.1, a box 12 away gives
        // 1.44 and is dropped; a light inside the box gives 0 and is kept.
        const Vec3 toNearest = (glm::clamp(place, bounds.min, bounds.max) - place) * lighting.pointPlaces[i].w;
        if (glm::dot(toNearest, toNearest) >= margin) continue;
        kept.pointPlaces[kept.pointCount] = lighting.pointPlaces[i];
        kept.pointColors[kept.pointCount++] = lighting.pointColors[i];
    }
    return kept;
}

}  // namespace sw
