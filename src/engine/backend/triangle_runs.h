#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/view.h"

namespace sw {

/// Consecutive triangles of a sub-mesh, with what bounds where they lie and which way they face, in the mesh's own
/// space. A draw leaves out the runs that no copy can show, so that the driver neither shades their vertices nor sets
/// up their triangles; the order of those that it keeps stays.
struct TriangleRun {
    /// In indices, from the start of the sub-mesh's list.
    std::uint32_t first = 0;
    std::uint16_t count = 0;
    /// A box that holds every vertex of the run, in steps of a 65535th of the mesh's box from its lower corner,
    /// rounded outwards: a mesh has a run for every few triangles.
    std::array<std::uint16_t, 3> low{};
    std::array<std::uint16_t, 3> high{};
    /// Every face's direction lies within the cone about `axis` (in steps of a 32767th), whose half angle has the
    /// cosine `spreadCos`; a run whose faces do not agree has it below 0, and is left out only off the view.
    std::array<std::int16_t, 3> axis{};
    float spreadCos = -1;
};

/// Cuts `indices` (three to a triangle) into runs of at most `most` triangles, each ending where a face turns too
/// far from the others of its run. `whole` holds all the vertices.
std::vector<TriangleRun> CutIntoRuns(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                                     const Bounds& whole, int most = 64);

/// Whether one copy of a mesh can show a run: seen through `viewProjection`, with its front clockwise on screen
/// (the other side culled unless `twoSided`). `whole` holds all the mesh's vertices.
class RunSight {
public:
    RunSight(const Mat4& viewProjection, const MeshInstance& copy, bool twoSided, const Bounds& whole);

    bool CanShow(const TriangleRun& run) const;
    /// Whether it can show every run of the mesh: all of it is in view, and both sides are drawn.
    bool ShowsAll() const { return planesMet == 0 && !culls; }

private:
    /// Each holds for every point that is in the view: 0 <= dot(plane, (p, 1)). Only the first `planesMet` pass
    /// through the mesh's bounds; it lies wholly on the inner side of the others.
    std::array<Vec4, 6> planes;
    int planesMet;
    /// Where a run's box lies in the mesh's space: the lower corner of the mesh's box, and a step.
    Vec3 origin;
    Vec3 step;
    /// The eye in the mesh's space, in homogeneous form (w 0 for a view without perspective), scaled so that a face
    /// of normal n through p is culled when dot(n, eye.xyz - eye.w * p) < 0.
    Vec4 eye;
    bool culls;
};

}  // namespace sw
