/*
 * Serves all time from one replaceable source and keeps the figures of the current frame. Real and
 * wall time are read from the source on each call, while game time and the deltas change only in
 * `BeginFrame`.
 */
#include "base/clock.h"

#include <algorithm>
#include <cmath>

namespace sw {
namespace {

using namespace std::chrono;

class SystemTime final : public TimeSource {
public:
    // The steady clock ignores changes to the system date, so this reading never runs backwards.
    double SecondsSinceStart() const override { return duration<double>(steady_clock::now() - start).count(); }
    WallTime Wall() const override { return time_point_cast<microseconds>(system_clock::now()); }

private:
    steady_clock::time_point start = steady_clock::now();
};

std::shared_ptr<const TimeSource>& Source() {
    // Created on first use, so time can be read even during static initialisation.
    static std::shared_ptr<const TimeSource> source = std::make_shared<SystemTime>();
    return source;
}

struct {
    double start = 0;
    double gameTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float smoothDelta = 0;
    float scale = 1;
    std::int64_t count = 0;
} frame;

}  // namespace

ManualTime::ManualTime() : wallAtStart(sys_days(year(2026) / January / 15) + 12h) {}

// Whole microseconds, so that sixty steps of 1/60 s are one second exactly.
microseconds ManualTime::Elapsed() const {
    return microseconds(std::llround(elapsed * 1e6));
}

double ManualTime::SecondsSinceStart() const {
    return static_cast<double>(Elapsed().count()) / 1e6;
}

WallTime ManualTime::Wall() const {
    return wallAtStart.load() + Elapsed();
}

void ManualTime::Advance(double seconds) {
    elapsed += seconds;
}

void ManualTime::SetWall(WallTime time) {
    // Subtracts what has already elapsed, so that `Wall` returns `time` now: after 10 s, setting
    // 12:00:00 stores 11:59:50.
    wallAtStart = time - Elapsed();
}

double Clock::RealTime() {
    return Source()->SecondsSinceStart();
}

WallTime Clock::Wall() {
    return Source()->Wall();
}

std::int64_t Clock::UnixMilliseconds() {
    // Rounds down rather than toward zero, which matters only for times before 1970.
    return floor<milliseconds>(Wall()).time_since_epoch().count();
}

double Clock::GameTime() {
    return frame.gameTime;
}

float Clock::DeltaTime() {
    return frame.delta;
}

float Clock::UnscaledDeltaTime() {
    return frame.unscaledDelta;
}

float Clock::SmoothDeltaTime() {
    return frame.smoothDelta;
}

std::int64_t Clock::FrameCount() {
    return frame.count;
}

float Clock::TimeScale() {
    return frame.scale;
}

void Clock::SetTimeScale(float scale) {
    frame.scale = std::max(0.0f, scale);
}

void Clock::SetSource(std::shared_ptr<const TimeSource> source) {
    Source() = std::move(source);
    // The new source counts from its own start, so the next frame must not be measured against the
    // old one's reading.
    frame.start = RealTime();
}

void Clock::BeginFrame() {
    constexpr float smoothing = 0.2f;
    const double now = RealTime();
    const double elapsed = now - frame.start;
    // The cap applies before the scale: a 2 s stall at scale 0.5 adds 1/6 s of game time, while
    // the unscaled delta still reports 2 s.
    const double scaled = std::min(elapsed, maxFrameSeconds) * frame.scale;
    frame.start = now;
    frame.gameTime += scaled;
    frame.unscaledDelta = static_cast<float>(elapsed);
    frame.delta = static_cast<float>(scaled);
    // The first frame has no average to blend with. Later ones move a fifth of the way: from 0.010
    // with a delta of 0.020 to 0.012.
    frame.smoothDelta = frame.count == 0 ? frame.delta : std::lerp(frame.smoothDelta, frame.delta, smoothing);
    ++frame.count;
}

}  // namespace sw
