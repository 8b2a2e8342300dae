/*
 * Eases a camera after a target, with obstacle clearance, shake and a changing field of view.
 * `OnFrame` or `OnPhysicsStep`, as `usePhysicsStep` decides, calls `Follow`, which moves
 * `position` and `rotation` towards goals computed from the target and writes them to the object.
 * `RefreshInstant` jumps to the same goals. The two members hold the state without shake; easing
 * from the object's own position would feed the shake back into the movement.
 */
#include "game_framework/core/camera/camera_follow.h"

#include <cmath>

#include "base/clock.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace sw::KVT {

void SimpleCameraFollow::VectorSpace::Describe(TypeBuilder<VectorSpace>& type) {
    type.Field("xzAxis", &VectorSpace::xzAxis);
    type.Field("yAxis", &VectorSpace::yAxis);
}

Vec3 SimpleCameraFollow::VectorSpace::GetOffset(const SceneObject& origin, Vec3 offset) const {
    // The horizontal and vertical parts choose their axes separately. An offset of (0, 2, -5) with
    // a local `xzAxis` and a world `yAxis` lies 5 units behind the origin and 2 straight up, even
    // while the origin rolls.
    const Vec3 horizontal(offset.x, 0, offset.z);
    return origin.Position() + (xzAxis == Space::Local ? origin.Rotation() * horizontal : horizontal) +
           offset.y * (yAxis == Space::Local ? origin.Up() : Axis::up);
}

void SimpleCameraFollow::Describe(TypeBuilder<SimpleCameraFollow>& type) {
    type.Base<Component>();
    type.Field("target", &SimpleCameraFollow::target);
    type.Field("offset", &SimpleCameraFollow::offset);
    type.Field("offsetSpace", &SimpleCameraFollow::offsetSpace);
    type.Field("lookOffset", &SimpleCameraFollow::lookOffset);
    type.Field("lookOffsetSpace", &SimpleCameraFollow::lookOffsetSpace);
    type.Field("fieldOfView", &SimpleCameraFollow::fieldOfView);
    type.Field("fieldOfViewChangeSpeed", &SimpleCameraFollow::fieldOfViewChangeSpeed);
    type.Field("usePhysicsStep", &SimpleCameraFollow::usePhysicsStep);
    type.Field("speed", &SimpleCameraFollow::speed);
    type.Field("lookSpeed", &SimpleCameraFollow::lookSpeed);
    type.Field("freezePosition", &SimpleCameraFollow::freezePosition);
    type.Field("freezeRotation", &SimpleCameraFollow::freezeRotation);
    type.Field("useRaycast", &SimpleCameraFollow::useRaycast);
    type.Field("raycastLayer", &SimpleCameraFollow::raycastLayer);
    type.Field("raycastRadius", &SimpleCameraFollow::raycastRadius);
}

void SimpleCameraFollow::OnCreated() {
    SafeInstancedComponent::OnCreated();
    camera = GetComponent<Camera>();
    // A target that comes only after the start is approached from here.
    position = Object().Position();
    rotation = Object().Rotation();
    targetFieldOfView = fieldOfView;
}

void SimpleCameraFollow::RefreshInstant(Ref<SceneObject> subject) {
    if (!subject) return;
    // Must be set before the rotation, because `RotationTowards` looks from this member.
    position = CameraPosition(*subject);
    rotation = RotationTowards(*subject);
    Object().SetPosition(position);
    Object().SetRotation(rotation);
    // Stops a running change at the value reached, without jumping to its end.
    targetFieldOfView = fieldOfView;
    ApplyFieldOfView();
}

void SimpleCameraFollow::SetTargetFieldOfView(float degrees, std::optional<float> changeSpeed) {
    targetFieldOfView = degrees;
    // A given speed also holds for later calls that name none.
    fieldOfViewChangeSpeed = changeSpeed.value_or(fieldOfViewChangeSpeed);
}

void SimpleCameraFollow::Shake(float time, float frequency, float amplitude, float priority) {
    // A running shake yields only to an equal or higher priority: LARGE (3) shuts out SMALL (1)
    // until its time is up, but another LARGE restarts it.
    if (shakeTimeRemaining > 0 && shakePriority > priority) return;
    shakeTime = shakeTimeRemaining = time;
    shakeAmplitude = amplitude;
    shakeFrequency = frequency;
    shakePriority = priority;
}

void SimpleCameraFollow::Shake(PresetShake preset) {
    switch (preset) {
        case PresetShake::SMALL: return Shake(0.5f, 45, 0.03f, 1);
        case PresetShake::MEDIUM: return Shake(0.65f, 40, 0.1f, 2);
        case PresetShake::LARGE: return Shake(0.8f, 35, 0.3f, 3);
        case PresetShake::NUKE: return Shake(1.0f, 35, 0.45f, 4);
    }
}

void SimpleCameraFollow::OnFrame() {
    // Position and rotation ease in real time and so keep their pace in slow motion; the field of
    // view changes in game time.
    if (!usePhysicsStep) Follow(Clock::UnscaledDeltaTime(), Clock::DeltaTime());
}

void SimpleCameraFollow::OnPhysicsStep() {
    constexpr float step = Engine::physicsStepSeconds;
    // At a time scale of 0.5 a step lasts twice as long in real time, hence the division. The test
    // also keeps a paused game from dividing by zero.
    if (usePhysicsStep && Clock::TimeScale() > 0) Follow(step / Clock::TimeScale(), step);
}

void SimpleCameraFollow::Follow(float unscaledSeconds, float scaledSeconds) {
    if (!target) return;
    if (!freezePosition) position = SmoothDamp(position, CameraPosition(*target), velocity, speed, unscaledSeconds);
    // Eased after the position, to look from the new one. With a `lookSpeed` of 5, a frame of 0.02
    // seconds covers 5 * 0.02 = a tenth of the remaining turn.
    if (!freezeRotation) rotation = Slerp(rotation, RotationTowards(*target), unscaledSeconds * lookSpeed);
    Object().SetPosition(position + AdvanceShake(unscaledSeconds));
    Object().SetRotation(rotation);
    fieldOfView = Lerp(fieldOfView, targetFieldOfView, scaledSeconds * fieldOfViewChangeSpeed);
    ApplyFieldOfView();
}

Vec3 SimpleCameraFollow::CameraPosition(const SceneObject& subject) const {
    const Vec3 goal = offsetSpace.GetOffset(subject, offset);
    const LayerMask obstacles = LayerMask::Of(raycastLayer);
    // Only an obstacle that overlaps the goal itself matters, not one between the camera and the
    // subject.
    if (!useRaycast || !Physics::CheckSphere(goal, raycastRadius, obstacles)) return goal;
    // With a radius of 0.5 the sphere starts 1 unit above the goal and sweeps 2 units down, ending
    // 1 below it. A hit puts the camera one radius above the point touched; without a hit the goal
    // stands.
    const Ray fromAbove{goal + Axis::up * (2 * raycastRadius), -Axis::up};
    const auto hit = Physics::SphereCast(fromAbove, raycastRadius, 4 * raycastRadius, obstacles);
    return hit ? hit->point + Axis::up * raycastRadius : goal;
}

Quat SimpleCameraFollow::RotationTowards(const SceneObject& subject) const {
    return LookRotation(lookOffsetSpace.GetOffset(subject, lookOffset) - position);
}

Vec3 SimpleCameraFollow::AdvanceShake(float seconds) {
    if (shakeTimeRemaining <= 0) return {};
    shakeTimeRemaining = Clamp01(shakeTimeRemaining - seconds);
    const auto wave = static_cast<float>(std::sin(Clock::GameTime() * shakeFrequency));
    // The swing shrinks with the time left: halfway through MEDIUM it is at most 0.1 * 0.325 /
    // 0.65 = 0.05.
    return Vec3(wave * shakeAmplitude * shakeTimeRemaining / shakeTime);
}

void SimpleCameraFollow::ApplyFieldOfView() {
    // Tried again here for a camera that was added after creation.
    if (!camera) camera = GetComponent<Camera>();
    if (camera) camera->fieldOfView = fieldOfView;
}

}  // namespace sw::KVT
