#pragma once

#include <compare>
#include <span>
#include <string>

#include "engine/render/view.h"

namespace sw {

/// Which parts of the mesh shader a draw needs. A software renderer runs every instruction of a program at every
/// pixel, so each draw gets a program without the terms that are zero for all of its copies; the pixels stay the same.
/// The highlight is not among them: programs that differ in it alone cost more in compiling and memory than they save.
struct MeshShading {
    bool textured = false;
    bool clipped = false;
    /// Some copy takes light; without it the copies show their colour.
    bool lit = false;
    /// Some lit copy mixes in its unlit colour.
    bool unlit = false;
    bool metal = false;
    bool rim = false;
    bool soft = false;
    /// Point lights that reach the copies, at most `Lighting::maxPointLights`.
    int points = 0;
    /// The draw has a single copy, whose values the program then takes as uniforms rather than from a vertex buffer:
    /// a software driver fetches a copy's values for every vertex and sets up its flat inputs for every triangle.
    bool oneCopy = false;

    /// What the copies need, but for the point lights.
    static MeshShading Of(const MeshState& state, std::span<const MeshInstance> copies);
    /// For the start of the shader's text.
    std::string Defines() const;

    auto operator<=>(const MeshShading&) const = default;
};

/// Where the copies of a mesh whose own bounds are `local` can lie.
Bounds BoundsOfCopies(const Bounds& local, std::span<const MeshInstance> copies);

/// `lighting` with only the point lights, in their order, that reach into `bounds`: beyond its range a light adds
/// exactly nothing.
Lighting LightsReaching(const Lighting& lighting, const Bounds& bounds);

}  // namespace sw
