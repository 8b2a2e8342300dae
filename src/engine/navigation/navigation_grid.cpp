/*
 * Turns the colliders of the scene into a flat grid of walkable cells and finds paths over it.
 * `Current` compares a hash of the relevant colliders with the one the grid was built from, and
 * rebuilds when they differ. `Build` samples the ground height by raycast, strikes out the cells
 * that obstacles block, and then measures how far each cell is from the nearest blocked one. That
 * clearance lets a single grid serve agents of different radius. `FindPath` searches the cells
 * with A* and then straightens the result by line of sight.
 */
#include "engine/navigation/navigation_grid.h"

#include <deque>
#include <queue>

#include "base/immortal.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"

namespace sw {
namespace {

/// Obstacles this high above the ground, or higher, can be walked under.
constexpr float headroom = 2;
/// A grid of more cells than this across is cut at its far side.
constexpr int maxCellsAcross = 2048;
constexpr float diagonalCost = 1.41421356f;

bool IsGround(const Collider& collider) {
    return !collider.isTrigger && collider.Object().layer == NavigationGrid::groundLayer;
}

/// Things that move are no obstacles: they would rebuild the grid in every frame and stand in their own way.
bool IsObstacle(const Collider& collider) {
    if (collider.isTrigger || collider.Object().layer == NavigationGrid::groundLayer) return false;
    // A collider with a body or a character controller can move by itself, and the parents are
    // searched below because a collider may sit on a child of the agent.
    if (dynamic_cast<const CharacterController*>(&collider) || collider.AttachedBody()) return false;
    const SceneObject& object = collider.Object();
    return !object.GetComponentInParent<NavigationAgent>() && !object.GetComponentInParent<CharacterController>();
}

/// Calls `visit(neighbour, dx, dz)` for the eight cells about `index` that lie in the grid.
template <class Visit>
void ForEachNeighbour(int index, int width, int depth, Visit visit) {
    const int x = index % width;
    const int z = index / width;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int nz = z + dz;
            if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= width || nz >= depth) continue;
            visit(nz * width + nx, dx, dz);
        }
    }
}

void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The multiplication after each byte makes the result depend on the order of the bytes, not
    // just on which ones occur.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
}

std::uint64_t Signature() {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const Collider* collider : Physics::Colliders()) {
        const bool isGround = IsGround(*collider);
        // Colliders that `Build` ignores must stay out of the hash, or a walking character would
        // change it in each frame.
        if (!isGround && !IsObstacle(*collider)) continue;
        const Bounds bounds = collider->WorldBounds();
        // The address tells colliders apart, so replacing one by another with the same bounds
        // still changes the hash.
        Mix(hash, &collider, sizeof collider);
        Mix(hash, &isGround, sizeof isGround);
        Mix(hash, &bounds, sizeof bounds);
    }
    return hash;
}

}  // namespace

// Hashes the colliders on each call, so callers that need several answers do better to keep the
// reference. A rebuild happens in place, so an older reference then shows the new grid.
const NavigationGrid& NavigationGrid::Current() {
    static Immortal<NavigationGrid> grid;
    const std::uint64_t signature = Signature();
    if (grid->builtFrom != signature) grid->Build(signature);
    return *grid;
}

void NavigationGrid::Build(std::uint64_t signature) {
    builtFrom = signature;
    cells.clear();
    // Without any ground the size stays 0, and `IndexAt` then finds no cell for any point.
    width = depth = 0;
    std::optional<Bounds> extent;
    for (const Collider* collider : Physics::Colliders()) {
        if (!IsGround(*collider)) continue;
        const Bounds bounds = collider->WorldBounds();
        if (extent) {
            extent->Encapsulate(bounds);
        } else {
            extent = bounds;
        }
    }
    if (!extent) return;
    // `origin` is two-dimensional: its `y` holds the world's z.
    origin = {extent->min.x, extent->min.z};
    // Rounded up so that a partial cell at the far side counts: if cells were 0.5 across, 10.2
    // units would take 21. The lower bound of 1 gives ground without any width a cell too.
    width = std::clamp(static_cast<int>(std::ceil((extent->max.x - extent->min.x) / cellSize)), 1, maxCellsAcross);
    depth = std::clamp(static_cast<int>(std::ceil((extent->max.z - extent->min.z) / cellSize)), 1, maxCellsAcross);
    cells.assign(static_cast<std::size_t>(width) * depth, {});

    // The rays start above the highest ground, so that a surface at the very top is still hit from
    // outside.
    const float top = extent->max.y + 1;
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        const Vec3 center = CenterOf(index);
        const auto hit = Physics::Raycast({{center.x, top, center.z}, -Axis::up}, infinity, LayerMask::Of(groundLayer));
        if (!hit || hit->collider->isTrigger) continue;
        cells[index] = {.height = hit->point.y, .isGround = true};
    }

    for (const Collider* collider : Physics::Colliders()) {
        if (!IsObstacle(*collider)) continue;
        const Bounds bounds = collider->WorldBounds();
        // The range is cut to the grid. For an obstacle wholly outside, the first index exceeds
        // the last and the loops do not run.
        const int x0 = std::max(0, static_cast<int>(std::floor((bounds.min.x - origin.x) / cellSize)));
        const int x1 = std::min(width - 1, static_cast<int>(std::floor((bounds.max.x - origin.x) / cellSize)));
        const int z0 = std::max(0, static_cast<int>(std::floor((bounds.min.z - origin.y) / cellSize)));
        const int z1 = std::min(depth - 1, static_cast<int>(std::floor((bounds.max.z - origin.y) / cellSize)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                Cell& cell = cells[z * width + x];
                // Only what overlaps the space from the ground up to `headroom` blocks. Over
                // ground at height 0, a beam from 2 upward is passed under and one from 1.9
                // blocks, while a slab whose top is at 0 does not.
                if (!cell.isGround || bounds.min.y >= cell.height + headroom || bounds.max.y <= cell.height) continue;
                const Vec3 center = CenterOf(z * width + x);
                // Probes one unit above the ground, or at the nearest height within the obstacle's
                // bounds, so that a low kerb or a hanging beam is measured mainly sideways.
                const Vec3 probe{center.x, std::clamp(cell.height + 1, bounds.min.y, bounds.max.y), center.z};
                // The bounds only pick candidates; the collider's real shape decides, so a rotated
                // box does not block the empty corners of its bounds.
                if (glm::distance(collider->ClosestPoint(probe), probe) <= cellSize / 2) cell.isGround = false;
            }
        }
    }
    MeasureClearance();
}

// Spreads outward from the blocked and border cells, breadth first and eight ways. Clearance is
// thus the number of steps to the nearest blocked cell, with the outside of the grid counting as
// blocked: beside a wall the cells read 1, 2, 3 and so on.
void NavigationGrid::MeasureClearance() {
    std::deque<int> open;
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        const int x = index % width;
        const int z = index / width;
        Cell& cell = cells[index];
        const bool isEdge = x == 0 || z == 0 || x == width - 1 || z == depth - 1;
        cell.clearance = !cell.isGround ? 0 : isEdge ? 1 : std::numeric_limits<int>::max();
        if (cell.clearance <= 1) open.push_back(index);
    }
    // Cells of clearance 1 go after those of 0, since they were queued in one pass.
    std::ranges::stable_sort(open, {}, [this](int index) { return cells[index].clearance; });
    while (!open.empty()) {
        const int index = open.front();
        open.pop_front();
        ForEachNeighbour(index, width, depth, [&](int neighbour, int, int) {
            Cell& next = cells[neighbour];
            // Queued cells have a finite clearance, so adding 1 cannot overflow the maximum that
            // stands for not reached.
            if (next.clearance <= cells[index].clearance + 1) return;
            next.clearance = cells[index].clearance + 1;
            open.push_back(neighbour);
        });
    }
}

std::optional<int> NavigationGrid::IndexAt(Vec3 point) const {
    // Rounds down before converting, since a plain cast would turn -0.3 into 0 and accept a point
    // just outside the grid.
    const int x = static_cast<int>(std::floor((point.x - origin.x) / cellSize));
    const int z = static_cast<int>(std::floor((point.z - origin.y) / cellSize));
    if (x < 0 || z < 0 || x >= width || z >= depth) return std::nullopt;
    return z * width + x;
}

Vec3 NavigationGrid::CenterOf(int index) const {
    const float x = origin.x + (static_cast<float>(index % width) + 0.5f) * cellSize;
    const float z = origin.y + (static_cast<float>(index / width) + 0.5f) * cellSize;
    return {x, cells[index].height, z};
}

bool NavigationGrid::IsOpen(int index, float radius) const {
    const Cell& cell = cells[index];
    // From the centre of a cell to the edge of a blocked one `clearance` steps away is half a cell
    // less than the steps. If cells were 0.5 across, clearance 2 would leave 0.75 and admit a
    // radius of 0.5, while clearance 1 would leave 0.25 and refuse it. The small allowance absorbs
    // rounding.
    return cell.clearance > 0 && (static_cast<float>(cell.clearance) - 0.5f) * cellSize >= radius - 1e-4f;
}

// Checks only the cell being entered, and limits the change of height both up and down. That
// `from` is open is left to the caller.
bool NavigationGrid::CanStep(int from, int to, float radius) const {
    return IsOpen(to, radius) && std::abs(cells[to].height - cells[from].height) <= maxStep;
}

bool NavigationGrid::Contains(Vec3 point, float radius) const {
    const auto index = IndexAt(point);
    return index && IsOpen(*index, radius) && std::abs(point.y - cells[*index].height) <= heightTolerance;
}

std::optional<float> NavigationGrid::GroundHeight(Vec3 point) const {
    const auto index = IndexAt(point);
    if (!index || cells[*index].clearance == 0) return std::nullopt;
    return cells[*index].height;
}

// A point over an open cell keeps its x and z and only gets the ground height. Otherwise the
// centre of the nearest open cell within `maxDistance` is taken, measured across and ignoring
// height.
std::optional<Vec3> NavigationGrid::NearestPoint(Vec3 point, float radius, float maxDistance) const {
    if (width == 0) return std::nullopt;
    if (const auto index = IndexAt(point); index && IsOpen(*index, radius)) {
        return Vec3(point.x, cells[*index].height, point.z);
    }
    const int reach = static_cast<int>(std::ceil(maxDistance / cellSize)) + 1;
    // Not `IndexAt`, which gives nothing for a point off the grid, the very case that has to be
    // searched from here.
    const int cx = static_cast<int>(std::floor((point.x - origin.x) / cellSize));
    const int cz = static_cast<int>(std::floor((point.z - origin.y) / cellSize));
    std::optional<Vec3> nearest;
    float nearestDistance = maxDistance;
    for (int z = std::max(0, cz - reach); z <= std::min(depth - 1, cz + reach); ++z) {
        for (int x = std::max(0, cx - reach); x <= std::min(width - 1, cx + reach); ++x) {
            if (!IsOpen(z * width + x, radius)) continue;
            const Vec3 center = CenterOf(z * width + x);
            const float distance = glm::distance(Vec2(center.x, center.z), Vec2(point.x, point.z));
            if (distance > nearestDistance) continue;
            nearestDistance = distance;
            nearest = center;
        }
    }
    return nearest;
}

bool NavigationGrid::IsInSight(Vec3 from, Vec3 to, float radius) const {
    const float length = glm::distance(Vec2(from.x, from.z), Vec2(to.x, to.z));
    const int samples = static_cast<int>(std::ceil(length / (cellSize / 4)));
    std::optional<int> previous = IndexAt(from);
    for (int sample = 1; sample <= samples; ++sample) {
        const auto index = IndexAt(Lerp(from, to, static_cast<float>(sample) / static_cast<float>(samples)));
        if (!index || !previous || (*index != *previous && !CanStep(*previous, *index, radius))) return false;
        previous = index;
    }
    return true;
}

std::optional<std::vector<Vec3>> NavigationGrid::FindPath(Vec3 from, Vec3 to, float radius) const {
    // The start may be shifted by up to two cells, so an agent pressed closer to an obstacle than
    // its radius can still get away. The goal is not shifted and must already be open.
    const auto start = NearestPoint(from, radius, cellSize * 2);
    const auto goalIndex = IndexAt(to);
    if (!start || !goalIndex || !IsOpen(*goalIndex, radius)) return std::nullopt;
    const int startIndex = *IndexAt(*start);

    // A* over the cells, eight ways, without cutting corners.
    const auto estimate = [&](int index) {
        const int dx = std::abs(index % width - *goalIndex % width);
        const int dz = std::abs(index / width - *goalIndex / width);
        // The cost if nothing stood in the way: 5 cells across and 2 along make 3 straight and 2
        // diagonal steps, about 5.83. It does not exceed the true cost, which A* needs to find the
        // cheapest way.
        return static_cast<float>(std::max(dx, dz) - std::min(dx, dz)) + diagonalCost * std::min(dx, dz);
    };
    std::vector<float> cost(cells.size(), infinity);
    std::vector<int> cameFrom(cells.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    cost[startIndex] = 0;
    frontier.emplace(estimate(startIndex), startIndex);
    while (!frontier.empty()) {
        const auto [priority, index] = frontier.top();
        frontier.pop();
        if (index == *goalIndex) break;
        // A cell that gets cheaper is queued again and its old entry stays behind; this skips the
        // old one. The margin keeps rounding from discarding a good entry.
        if (priority > cost[index] + estimate(index) + 1e-3f) continue;
        ForEachNeighbour(index, width, depth, [&](int next, int dx, int dz) {
            if (!CanStep(index, next, radius)) return;
            const bool isDiagonal = dx != 0 && dz != 0;
            // Both cells beside the diagonal must be open, or the path would clip the corner of an
            // obstacle. They lie in the grid whenever the diagonal cell does.
            if (isDiagonal && (!IsOpen(index + dx, radius) || !IsOpen(index + dz * width, radius))) return;
            const float stepCost = cost[index] + (isDiagonal ? diagonalCost : 1.0f);
            if (stepCost >= cost[next]) return;
            cost[next] = stepCost;
            cameFrom[next] = index;
            frontier.emplace(stepCost + estimate(next), next);
        });
    }
    if (cost[*goalIndex] == infinity) return std::nullopt;

    std::vector<Vec3> way;
    // Follows `cameFrom` back from the goal and leaves out the start cell, hence the reversal.
    for (int index = *goalIndex; index != startIndex; index = cameFrom[index]) way.push_back(CenterOf(index));
    std::ranges::reverse(way);
    // The last cell's centre gives way to the exact point that was asked for.
    if (!way.empty()) way.back() = Vec3(to.x, cells[*goalIndex].height, to.z);

    // Keeps only the corners: each point is the furthest one that can be seen from the last.
    std::vector<Vec3> corners;
    Vec3 at = *start;
    for (std::size_t next = 0; next < way.size();) {
        // The next point is taken without a test of sight, as it may be just one step away, so
        // each round moves on by at least one point and the loop ends.
        std::size_t furthest = next;
        for (std::size_t ahead = next + 1; ahead < way.size() && IsInSight(at, way[ahead], radius); ++ahead) {
            furthest = ahead;
        }
        corners.push_back(way[furthest]);
        at = way[furthest];
        next = furthest + 1;
    }
    // Start and goal in one cell leave the way empty; one corner is still returned, so that the
    // agent walks the last bit.
    if (corners.empty()) corners.push_back(Vec3(to.x, cells[*goalIndex].height, to.z));
    return corners;
}

}  // namespace sw
