#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace sw {

/// Walks its object over the navigation grid, round the obstacles, at `speed`. The object's position is its feet.
class NavigationAgent : public Component {
public:
    static void Describe(TypeBuilder<NavigationAgent>& type);

    /// Sets out for the point; false, and the old path is kept, when either end is off the grid or no way leads
    /// there. A destination a little off the grid counts as its nearest point on it.
    bool SetDestination(Vec3 target);
    /// Stands still.
    void ResetPath();
    /// Puts the object there at once, without a path; false, and nothing moves, when the point is off the grid.
    bool Warp(Vec3 position);
    /// Whether it stands on open ground, however near an obstacle.
    bool IsOnNavMesh() const;
    bool HasPath() const { return !corners.empty(); }
    /// The last point of the path, or its position without one.
    Vec3 Destination() const;
    /// Along the path; 0 without one.
    float RemainingDistance() const;
    /// In world units a second; zero while it stands.
    Vec3 Velocity() const { return velocity; }

    /// World units a second.
    float speed = 3.5f;
    /// Keeps this far from obstacles.
    float radius = 0.5f;
    /// It stops this far short of the destination.
    float stoppingDistance = 0;
    /// Turns the object toward where it walks, at `angularSpeed` degrees a second.
    bool updateRotation = true;
    float angularSpeed = 720;

protected:
    void OnDisabled() override;

private:
    void OnFrame() override;
    void Turn(Vec3 direction, float seconds);

    std::vector<Vec3> corners;
    Vec3 velocity;
};

}  // namespace sw
