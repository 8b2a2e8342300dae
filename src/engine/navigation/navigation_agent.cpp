/*
 * Moves an object along the corners of a path found on the shared navigation grid.
 * `SetDestination` fills `corners`, and `OnFrame` walks toward the front one and erases those it
 * reaches, so an empty list means that there is no path. Velocity comes from the distance really
 * covered in the frame.
 */
#include "engine/navigation/navigation_agent.h"

#include "base/clock.h"
#include "engine/navigation/navigation_grid.h"

namespace sw {
namespace {

/// How far across a destination may lie off the grid and still be reached.
constexpr float destinationReach = 1;

}  // namespace

void NavigationAgent::Describe(TypeBuilder<NavigationAgent>& type) {
    type.Base<Component>();
    type.Field("speed", &NavigationAgent::speed);
    type.Field("radius", &NavigationAgent::radius);
    type.Field("stoppingDistance", &NavigationAgent::stoppingDistance);
    type.Field("updateRotation", &NavigationAgent::updateRotation);
    type.Field("angularSpeed", &NavigationAgent::angularSpeed);
}

bool NavigationAgent::SetDestination(Vec3 target) {
    const NavigationGrid& grid = NavigationGrid::Current();
    const auto end = grid.NearestPoint(target, radius, destinationReach);
    if (!end) return false;
    auto path = grid.FindPath(Object().Position(), *end, radius);
    if (!path) return false;
    corners = std::move(*path);
    return true;
}

void NavigationAgent::ResetPath() {
    corners.clear();
    velocity = Vec3();
}

bool NavigationAgent::Warp(Vec3 position) {
    const auto height = NavigationGrid::Current().GroundHeight(position);
    if (!height || std::abs(position.y - *height) > NavigationGrid::heightTolerance) return false;
    ResetPath();
    Object().SetPosition({position.x, *height, position.z});
    return true;
}

bool NavigationAgent::IsOnNavMesh() const {
    return NavigationGrid::Current().Contains(Object().Position(), 0);
}

Vec3 NavigationAgent::Destination() const {
    return corners.empty() ? Object().Position() : corners.back();
}

float NavigationAgent::RemainingDistance() const {
    float distance = 0;
    Vec3 at = Object().Position();
    // `glm::distance` takes references, so it sees `at` already moved to the corner and, beside
    // it, the old value that the exchange returns.
    for (const Vec3& corner : corners) distance += glm::distance(at, std::exchange(at, corner));
    return distance;
}

void NavigationAgent::OnDisabled() {
    ResetPath();
}

void NavigationAgent::OnFrame() {
    const float seconds = Clock::DeltaTime();
    if (corners.empty() || seconds <= 0) {
        velocity = Vec3();
        return;
    }
    Vec3 position = Object().Position();
    float budget = std::max(speed, 0.0f) * seconds;
    const float remaining = RemainingDistance();
    if (remaining <= stoppingDistance) return ResetPath();
    // Keeps the step from passing the stopping point: with 0.35 to spend, 1 to go and a stopping
    // distance of 0.8, it covers 0.2.
    budget = std::min(budget, remaining - stoppingDistance);
    const Vec3 start = position;
    while (budget > 0 && !corners.empty()) {
        const float toCorner = glm::distance(position, corners.front());
        if (toCorner > budget) {
            position += (corners.front() - position) * (budget / toCorner);
            break;
        }
        // What is left over goes into the next leg, so passing a corner costs no speed.
        budget -= toCorner;
        position = corners.front();
        corners.erase(corners.begin());
    }
    if (const auto height = NavigationGrid::Current().GroundHeight(position)) position.y = *height;
    velocity = (position - start) / seconds;
    Object().SetPosition(position);
    if (updateRotation) Turn(velocity, seconds);
    // Leaves `velocity` as it is, so the last step still shows; the next frame sets it to zero.
    if (RemainingDistance() <= stoppingDistance) corners.clear();
}

void NavigationAgent::Turn(Vec3 direction, float seconds) {
    const Vec3 flat = Normalized(Vec3(direction.x, 0, direction.z));
    if (flat == Vec3()) return;
    const Quat target = LookRotation(flat);
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding
    // could push it over 1, where `acos` gives NaN.
    const float cosine = std::min(std::abs(glm::dot(Object().Rotation(), target)), 1.0f);
    const float angle = glm::degrees(2 * std::acos(cosine));
    const float step = angularSpeed * seconds;
    // With 90 degrees to turn and a step of 12, it goes 12/90 of the way.
    Object().SetRotation(angle <= step ? target : Slerp(Object().Rotation(), target, step / angle));
}

}  // namespace sw
