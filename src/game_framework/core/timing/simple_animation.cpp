/*
 * Starts tweens and moves them on once a frame. `Animate` fills an entry from the pool, shows it
 * the progress 0 and adds it to the schedule, over which `OnFrame` runs `Advance`. That uses up
 * the delay, raises the progress, calls the callbacks and returns true once the tween may go.
 */
#include "game_framework/core/timing/simple_animation.h"

#include "base/clock.h"

namespace sw::KVT {
namespace {

// SMOOTH starts and ends slowly: 0.25 becomes 0.0625 * 2.5 = 0.156, while 0, 0.5 and 1 stay as
// they are.
float Ease(TimeStep timeStep, float progress) {
    return timeStep == TimeStep::SMOOTH ? progress * progress * (3 - 2 * progress) : progress;
}

// Returns whether the tween is over.
bool Advance(SimpleAnimation::Animation& tween) {
    if (tween.delay > 0) {
        // The frame that uses up the delay adds no progress: 0.1 s at 0.06 s a frame leaves 0.04,
        // then -0.02, and the third frame is the first to move.
        tween.delay -= Clock::DeltaTime();
        return false;
    }
    if (tween.isCancelled) return true;

    // At 2 s, a frame of 0.5 s adds 0.25. A time of 0 or less goes straight to 1 without a
    // division by zero, and the clamp makes the last value exactly 1.
    tween.dt = tween.time > 0 ? Clamp01(tween.dt + Clock::DeltaTime() / tween.time) : 1;
    if (tween.onFrame) Guarded([&] { tween.onFrame(Ease(tween.timeStep, tween.dt)); }, "A tween");
    if (tween.dt < 1) return false;
    if (tween.onComplete) Guarded(tween.onComplete, "A tween");
    return true;
}

}  // namespace

void SimpleAnimation::Animation::Cancel() {
    isActive = false;
    isCancelled = true;
}

// Emptying the functions lets go of what they captured.
void SimpleAnimation::Animation::Release() {
    isActive = false;
    onFrame = nullptr;
    onComplete = nullptr;
}

SimpleAnimation::Handle SimpleAnimation::Animate(float time, float delay, TimeStep timeStep, FrameCallback onFrame,
                                                 Callback onComplete, std::string tag) {
    const auto tween =
        Instance()->animations.Take({std::move(tag), time, delay, timeStep, std::move(onFrame), std::move(onComplete)});
    if (tween->onFrame) tween->onFrame(0);
    return Instance()->animations.Add(tween);
}

SimpleAnimation::Handle SimpleAnimation::AnimateLinear(float time, float delay, FrameCallback onFrame,
                                                       Callback onComplete, std::string tag) {
    return Animate(time, delay, TimeStep::LINEAR, std::move(onFrame), std::move(onComplete), std::move(tag));
}

SimpleAnimation::Handle SimpleAnimation::AnimateLinear(float time, FrameCallback onFrame, Callback onComplete,
                                                       std::string tag) {
    return Animate(time, 0, TimeStep::LINEAR, std::move(onFrame), std::move(onComplete), std::move(tag));
}

void SimpleAnimation::CancelAnimations(std::string_view tag) {
    Instance()->animations.CancelByTag(tag);
}

void SimpleAnimation::OnFrame() {
    if (!paused) animations.RunPass(Advance);
}

}  // namespace sw::KVT
