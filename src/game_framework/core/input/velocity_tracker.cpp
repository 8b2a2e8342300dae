/*
 * Turns an object's change of pose into linear and angular rates, raw and smoothed. Each
 * measurement compares the present pose with the one stored by the last call, and a reset stores a
 * new pose and clears the rates, so that a teleport followed by a reset doesn't count as speed.
 */
#include "game_framework/core/input/velocity_tracker.h"

#include <cmath>

#include "base/clock.h"

namespace sw::KVT {
namespace {

// Signed angle in radians from `reference` to `vector` about a unit `axis`. With axis (0,1,0),
// reference (0,0,1) and vector (1,0,0), `side` is (1,0,0) and atan2(1, 0) gives a quarter turn.
float TurnAbout(Vec3 axis, Vec3 vector, Vec3 reference) {
    const Vec3 side = glm::cross(axis, reference);
    return std::atan2(glm::dot(vector, side), glm::dot(vector, glm::cross(side, axis)));
}

}  // namespace

VelocityTracker::VelocityTracker(Ref<SceneObject> tracked, float smoothing)
    : transform(tracked), smoothingTime(smoothing) {
    RecordPose();
    lastPosition -= lastForward;
}

void VelocityTracker::Measure() {
    if (const float seconds = Clock::SmoothDeltaTime(); seconds > 0) {
        velocityDt = (transform->Position() - lastPosition) / seconds;
        angleDt = Vec2(TurnAbout(transform->Right(), lastUp, transform->Up()),
                       TurnAbout(transform->Up(), lastForward, transform->Forward())) /
                  seconds;
    }
    // Has to follow both differences above, which read the old pose.
    RecordPose();
    const float share = Clock::DeltaTime() * smoothingTime;
    smoothedVelocityDt = Lerp(smoothedVelocityDt, velocityDt, share);
    smoothedAngleDt = Lerp(smoothedAngleDt, angleDt, share);
}

void VelocityTracker::ResetVelocity() {
    RecordPose();
    velocityDt = smoothedVelocityDt = {};
    angleDt = smoothedAngleDt = {};
}

void VelocityTracker::RecordPose() {
    lastPosition = transform->Position();
    lastForward = transform->Forward();
    lastUp = transform->Up();
    lastRight = transform->Right();
}

}  // namespace sw::KVT
