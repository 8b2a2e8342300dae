/*
 * Turns the power generator's events into motion, in two components that work independently. The
 * first raises a target speed with each gain of power, lets it fall when tapping stops, and eases
 * the animator's speed after it. The second moves an object directly with two coroutines, a hop
 * for added power and an endless pulse for the full charge. These share one height above a rest
 * position, so the event handlers see to it that only one of them runs at a time.
 */
#include "game/visuals/generator_animations.h"

#include <cmath>

#include "base/clock.h"
#include "game/power_generator.h"

namespace sw::Game {

void PowerGeneratorAnimation::Describe(TypeBuilder<PowerGeneratorAnimation>& type) {
    type.Base<Component>();
    type.Field("spinUpRate", &PowerGeneratorAnimation::spinUpRate);
    type.Field("spinDownRate", &PowerGeneratorAnimation::spinDownRate);
    type.Field("tapCooldownTime", &PowerGeneratorAnimation::tapCooldownTime);
}

void PowerGeneratorAnimation::OnCreated() {
    animator = GetComponent<Animator>();
    // The generator has to exist by now, since the subscriptions below use it at once.
    generator = PowerGenerator::Instance();
    generator->onAddPower.Subscribe(this, &PowerGeneratorAnimation::OnAddPower);
    generator->onReady.Subscribe(this, [this] { StopAndPlay("Ready"); });
    generator->onReset.Subscribe(this, [this] { StopAndPlay("Idle"); });
}

void PowerGeneratorAnimation::OnFrame() {
    const float seconds = Clock::DeltaTime();
    timeSinceLastTap += seconds;
    if (!generator->IsReady() && timeSinceLastTap >= tapCooldownTime) {
        // After the pause the target sinks evenly: at a rate of 0.2, a target of 0.6 takes three
        // seconds to reach 0.
        targetSpeed = std::max(0.0f, targetSpeed - seconds * spinDownRate);
    }
    // This rate eases the speed both up and down; spinDownRate only lowers the target.
    currentSpeed = Lerp(currentSpeed, targetSpeed, seconds * spinUpRate);
    animator->SetFloat("Speed", currentSpeed);
}

void PowerGeneratorAnimation::OnAddPower(float amount) {
    timeSinceLastTap = 0;
    targetSpeed = Clamp01(targetSpeed + amount);
}

void PowerGeneratorAnimation::StopAndPlay(std::string_view state) {
    // Both values are cleared, or the next frame would ease the old speed into the new state.
    targetSpeed = currentSpeed = 0;
    animator->SetFloat("Speed", 0);
    animator->Play(state);
}

void OldPowerGeneratorAnimation::Describe(TypeBuilder<OldPowerGeneratorAnimation>& type) {
    type.Base<Component>();
    type.Field("objectToAnimate", &OldPowerGeneratorAnimation::objectToAnimate);
    type.Field("powerGenerator", &OldPowerGeneratorAnimation::powerGenerator);
    type.Field("bumpHeight", &OldPowerGeneratorAnimation::bumpHeight);
    type.Field("bumpSpeed", &OldPowerGeneratorAnimation::bumpSpeed);
    type.Field("maxBumpHeight", &OldPowerGeneratorAnimation::maxBumpHeight);
    type.Field("pulseAmplitude", &OldPowerGeneratorAnimation::pulseAmplitude);
    type.Field("pulseSpeed", &OldPowerGeneratorAnimation::pulseSpeed);
}

void OldPowerGeneratorAnimation::OnEnabled() {
    // Paired with OnDisabled, so that enabling the object again does not subscribe a second time.
    powerGenerator->onAddPower.Subscribe(this, &OldPowerGeneratorAnimation::OnAddPower);
    powerGenerator->onReady.Subscribe(this, &OldPowerGeneratorAnimation::OnReady);
    powerGenerator->onReset.Subscribe(this, &OldPowerGeneratorAnimation::OnReset);
}

void OldPowerGeneratorAnimation::OnStarted() {
    // Every height is an offset from this position, so it must be read before a hop or pulse moves
    // the object.
    originalPosition = objectToAnimate->LocalPosition();
}

void OldPowerGeneratorAnimation::OnDisabled() {
    if (!powerGenerator) return;
    powerGenerator->onAddPower.UnsubscribeAll(this);
    powerGenerator->onReady.UnsubscribeAll(this);
    powerGenerator->onReset.UnsubscribeAll(this);
}

void OldPowerGeneratorAnimation::OnAddPower() {
    // A hop during the pulse would write the same position in the same frames.
    if (powerGenerator->IsReady() || !pulse.IsDone()) return;
    bump.Stop();
    bump = StartRoutine(Bump());
}

void OldPowerGeneratorAnimation::OnReady() {
    bump.Stop();
    // The stopped hop can no longer clear this itself, and the first hop after the reset would
    // start out too high.
    currentBumpHeight = 0;
    if (pulse.IsDone()) pulse = StartRoutine(Pulse());
}

void OldPowerGeneratorAnimation::OnReset() {
    // Without a pulse there is nothing to undo, and a hop still under way ends by itself.
    if (pulse.IsDone()) return;
    pulse.Stop();
    SetHeight(0);
}

Task<> OldPowerGeneratorAnimation::Bump() {
    // The height is recorded only at the top, so taps stack during the way down. With the
    // defaults, a tap then raises the next hop from 0.2 to 0.4, and another on its way down to
    // 0.5, the limit. A tap on the way up restarts the hop at the same height.
    const float height = std::min(currentBumpHeight + bumpHeight, maxBumpHeight);
    co_await MoveBetween(0, height);
    currentBumpHeight = height;
    co_await MoveBetween(height, 0);
    currentBumpHeight = 0;
}

Task<> OldPowerGeneratorAnimation::MoveBetween(float fromHeight, float toHeight) {
    // Starts one frame in, so the object moves at once. With 0.1 seconds and frames of 0.03, it
    // passes 30, 60 and 90 percent, and the line after the loop sets the exact end. A duration of
    // 0 skips the loop, and with it the division.
    for (float elapsed = Clock::DeltaTime(); elapsed < bumpSpeed; elapsed += Clock::DeltaTime()) {
        SetHeight(Lerp(fromHeight, toHeight, elapsed / bumpSpeed));
        co_await NextFrame();
    }
    SetHeight(toHeight);
}

Task<> OldPowerGeneratorAnimation::Pulse() {
    // Has no end of its own; OnReset stops it.
    for (;;) {
        SetHeight(pulseAmplitude * static_cast<float>(std::sin(Clock::GameTime() * pulseSpeed)));
        co_await NextFrame();
    }
}

void OldPowerGeneratorAnimation::SetHeight(float height) {
    objectToAnimate->SetLocalPosition(originalPosition + Axis::up * height);
}

}  // namespace sw::Game
