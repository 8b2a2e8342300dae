/*
 * Moves scene objects frame by frame and shifts the phase of an animation, in three components
 * that do not depend on each other.
 */
#include "game/visuals/scene_effects.h"

#include "base/clock.h"
#include "base/random.h"
#include "engine/animation/animator.h"

namespace sw::Game {
namespace {

constexpr float degreesPerSecond = -55;
constexpr float sidewaysShare = 0.3f;
constexpr float halfWay = 0.5f;

}  // namespace

void Rotate::Describe(TypeBuilder<Rotate>& type) {
    type.Base<Component>();
    type.Field("x", &Rotate::x);
    type.Field("y", &Rotate::y);
    type.Field("z", &Rotate::z);
}

void Rotate::OnFrame() {
    const float degrees = degreesPerSecond * Clock::DeltaTime();
    const Quat turn =
        AngleAxis(degrees * x, Axis::right) * AngleAxis(degrees * y, Axis::up) * AngleAxis(degrees * z, Axis::forward);
    // Multiplying on the right turns about the object's own axes. Normalizing keeps rounding
    // errors from piling up over many frames.
    Object().SetLocalRotation(glm::normalize(Object().LocalRotation() * turn));
}

void CameraShake::Describe(TypeBuilder<CameraShake>& type) {
    type.Base<Component>();
    type.Field("shakeTimer", &CameraShake::shakeTimer);
    type.Field("shakeAmount", &CameraShake::shakeAmount);
    type.Action("ShakeCamera", &CameraShake::ShakeCamera);
}

void CameraShake::OnCreated() {
    myCameraShake = this;
    startPos = Object().Position();
}

void CameraShake::ShakeCamera(float shakePwr, float shakeDur) {
    // A new shake replaces the time and strength of a running one; nothing is added up.
    shakeTimer = shakeDur;
    shakeAmount = shakePwr;
}

void CameraShake::OnFrame() {
    // A timer of exactly 0 still counts as shaking. With the default amount of 0, the first frame
    // is then a step of no length, after which the timer is negative and the object stays pinned.
    if (shakeTimer < 0) return Object().SetPosition(startPos);
    const Vec2 step = Random::InsideUnitCircle() * shakeAmount;
    // With `shakeAmount` 1, a step is at most 1 up or down but 0.3 sideways.
    Object().SetPosition(Object().Position() + Vec3(step.x * sidewaysShare, step.y, 0));
    shakeTimer -= Clock::DeltaTime();
}

void AnimatorOffset::Describe(TypeBuilder<AnimatorOffset>& type) {
    type.Base<Component>();
    type.Field("animName", &AnimatorOffset::animName);
}

void AnimatorOffset::OnStarted() {
    const Ref<Animator> animator = GetComponent<Animator>();
    animator->Play(animName.empty() ? animator->CurrentState().name : std::string_view(animName), halfWay);
}

}  // namespace sw::Game
