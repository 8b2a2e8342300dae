/*
 * Runs one-shot timers and second-by-second countdowns on game time. Both kinds are taken from a
 * pool, added to a schedule and checked once a frame by a function that returns true when an entry
 * is finished or cancelled. A one-shot timer stores the time when it is due, so a pause has to
 * move that time, while a countdown stores its last tick and the seconds left.
 */
#include "game_framework/core/timing/simple_timer.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/rounding.h"
#include "base/time_span.h"

namespace sw::KVT {
namespace {

// The minutes are those within the hour: 3725 s gives "2:05".
std::string MinutesAndSeconds(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    return Format("{0:D1}:{1:D2}", span.Minutes(), span.Seconds());
}

}  // namespace

float SimpleTimer::Timer::RemainingTime() const {
    // Subtracted as doubles and narrowed after, since a float loses fractions of a second once the
    // game time is large.
    return static_cast<float>(executionTime - Clock::GameTime());
}

std::string SimpleTimer::Timer::TimeRemainingString() const {
    return MinutesAndSeconds(RemainingTime());
}

std::string SimpleTimer::Timer::TimeRemainingStringSeconds() const {
    return ToText(CeilToInt(RemainingTime()));
}

SimpleTimer::Handle SimpleTimer::Timer::Then(float delay, std::function<void()> callback, std::string nextTag) const {
    // Counts from the due time, not from now, so a chain does not drift: called 0.02 s late with a
    // delay of 1, it is due in 0.98 s.
    return Create(RemainingTime() + delay, std::move(callback), std::move(nextTag));
}

SimpleTimer::Handle SimpleTimer::Create(float delay, std::function<void()> callback, std::string tag) {
    Schedule<Timer>& timers = Instance()->timers;
    return timers.Add(timers.Take({std::move(tag), Clock::GameTime() + delay, std::move(callback)}));
}

void SimpleTimer::CancelTimers(std::string_view tag) {
    Instance()->timers.CancelByTag(tag);
}

void SimpleTimer::OnFrame() {
    if (paused) return;
    timers.RunPass([](Timer& timer) {
        // Comes before the due time, so a cancelled timer need not wait until it is due to leave
        // the schedule.
        if (timer.isCancelled) return true;
        if (Clock::GameTime() < timer.executionTime) return false;
        if (timer.onComplete) Guarded(timer.onComplete, "A timer");
        return true;
    });
}

void SimpleTimer::OnPause(bool isPaused) {
    if (isPaused) {
        pauseTime = Clock::GameTime();
    } else if (paused) {
        // Moves each due time by what the clock gained in the pause: paused at 50 and resumed at
        // 80, a timer due at 60 is now due at 90. A resume with no pause before it moves nothing.
        for (const auto& timer : timers.Running()) timer->executionTime += Clock::GameTime() - pauseTime;
    }
    paused = isPaused;
}

float SimpleCountdownTimer::Timer::Dt() const {
    // 15 of 60 seconds give 0.25; a countdown from 0 would divide 0 by 0.
    return totalSeconds == 0 ? 0 : Clamp01(static_cast<float>(remainingSeconds) / static_cast<float>(totalSeconds));
}

std::string SimpleCountdownTimer::Timer::TimeRemainingString() const {
    return MinutesAndSeconds(remainingSeconds);
}

std::string SimpleCountdownTimer::Timer::TimeRemainingStringSecondsOnly() const {
    return ToText(remainingSeconds);
}

void SimpleCountdownTimer::Timer::Release() {
    onTick = nullptr;
    onComplete = nullptr;
}

SimpleCountdownTimer::Handle SimpleCountdownTimer::Create(int seconds, std::function<void(Timer&)> onTick,
                                                          std::function<void()> onComplete, std::string tag) {
    const auto timer = Instance()->timers.Take(
        {std::move(tag), seconds, seconds, Clock::GameTime(), std::move(onTick), std::move(onComplete)});
    if (timer->onTick) timer->onTick(*timer);
    return Instance()->timers.Add(timer);
}

void SimpleCountdownTimer::CancelTimers(std::string_view tag) {
    Instance()->timers.CancelByTag(tag);
}

void SimpleCountdownTimer::OnFrame() {
    timers.RunPass([](Timer& timer) {
        if (timer.isCancelled) return true;
        if (Clock::GameTime() - timer.lastTick < 1) return false;
        timer.lastTick = Clock::GameTime();
        timer.remainingSeconds = SaturatingCast<int>(timer.remainingSeconds - 1.0);
        // Comes before the check for the end, so a countdown from 3 ticks here with 2, 1 and 0,
        // and completes in the same pass as the 0.
        if (timer.onTick) Guarded([&] { timer.onTick(timer); }, "A countdown");
        if (timer.remainingSeconds > 0) return false;
        if (timer.onComplete) Guarded(timer.onComplete, "A countdown");
        return true;
    });
}

}  // namespace sw::KVT
