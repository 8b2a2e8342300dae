#pragma once

#include "engine/scene/scene_object.h"

namespace sw::KVT {

/// Measures how fast an object moves and turns in the world. Its owner calls `Measure` once a frame.
class VelocityTracker {
public:
    /// The first measurement sees a move of one unit forwards, unless `ResetVelocity` comes before it.
    explicit VelocityTracker(Ref<SceneObject> tracked, float smoothing = 5);

    void Measure();
    void ResetVelocity();

    Ref<SceneObject> transform;
    /// A rate: higher follows faster.
    float smoothingTime;
    /// Has no effect: measurements are always in world space.
    bool trackWorldSpace = false;

    /// Units a second.
    Vec3 velocityDt;
    Vec3 smoothedVelocityDt;
    /// Radians a second about the right and the up axis, positive from the present pose back to the last.
    Vec2 angleDt;
    Vec2 smoothedAngleDt;

private:
    void RecordPose();

    Vec3 lastPosition;
    Vec3 lastForward;
    Vec3 lastUp;
    Vec3 lastRight;
};

}  // namespace sw::KVT
