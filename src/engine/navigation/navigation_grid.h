#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"

namespace sw {

/// Where agents can walk: the tops of the colliders on the ground layer, cut into square cells, less the cells on
/// which other colliders stand. Colliders of bodies, of character controllers, of triggers and of agents' objects
/// move, so they are not obstacles. The grid is built when first asked and again after the colliders that shape it
/// change; it suits grounds of up to a few hundred metres square.
class NavigationGrid {
public:
    static constexpr int groundLayer = 13;
    static constexpr float cellSize = 0.25f;
    /// How far a point may lie above or below the ground and still be on it.
    static constexpr float heightTolerance = 0.6f;
    /// How high a step between neighbouring cells can be climbed.
    static constexpr float maxStep = 0.4f;

    /// The grid of the colliders enabled now.
    static const NavigationGrid& Current();

    /// Whether a body of `radius` can stand at `point`.
    bool Contains(Vec3 point, float radius) const;
    /// The nearest point on the ground where a body of `radius` can stand, no further than `maxDistance` across.
    std::optional<Vec3> NearestPoint(Vec3 point, float radius, float maxDistance) const;
    /// The corners of the shortest way, from `from` (left out) to `to`, both on the ground; nothing when there is none.
    std::optional<std::vector<Vec3>> FindPath(Vec3 from, Vec3 to, float radius) const;
    /// The ground's height under `point`, if there is ground.
    std::optional<float> GroundHeight(Vec3 point) const;

private:
    struct Cell {
        float height = 0;
        bool isGround = false;
        /// Steps to the nearest cell that is no ground or blocked; 0 for such a cell.
        int clearance = 0;
    };

    void Build(std::uint64_t signature);
    void MeasureClearance();
    std::optional<int> IndexAt(Vec3 point) const;
    Vec3 CenterOf(int index) const;
    bool IsOpen(int index, float radius) const;
    bool CanStep(int from, int to, float radius) const;
    bool IsInSight(Vec3 from, Vec3 to, float radius) const;

    std::optional<std::uint64_t> builtFrom;
    Vec2 origin;
    int width = 0;
    int depth = 0;
    std::vector<Cell> cells;
};

}  // namespace sw
