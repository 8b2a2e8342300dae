#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace sw {

using WallTime = std::chrono::sys_time<std::chrono::microseconds>;

/// Where time comes from. Any thread may read it.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual double SecondsSinceStart() const = 0;
    virtual WallTime Wall() const = 0;
};

/// Time that moves only when told to, for tests and scripted play.
class ManualTime final : public TimeSource {
public:
    /// The wall clock starts at noon (UTC) on 15 January 2026.
    ManualTime();

    double SecondsSinceStart() const override;
    WallTime Wall() const override;

    /// Moves real time and the wall clock together.
    void Advance(double seconds);
    /// Moves the wall clock alone, as a user who sets the date does.
    void SetWall(WallTime time);

private:
    std::chrono::microseconds Elapsed() const;

    std::atomic<double> elapsed = 0;
    std::atomic<WallTime> wallAtStart;
};

/// All of the application's time, in seconds. The first three readings are safe on any thread.
class Clock {
public:
    /// Since the start; read afresh on every call and not scaled.
    static double RealTime();
    static WallTime Wall();
    static std::int64_t UnixMilliseconds();

    /// The sum of the scaled frame times: 0 until the first frame, and fixed within a frame.
    static double GameTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static std::int64_t FrameCount();

    static float TimeScale();
    /// Takes effect in the next frame. Negative values count as 0.
    static void SetTimeScale(float scale);

    /// A frame that took longer advances game time by this much only, so a stall does not fast-forward the game.
    static constexpr double maxFrameSeconds = 1.0 / 3;

    /// Call before any other thread runs.
    static void SetSource(std::shared_ptr<const TimeSource> source);
    /// Measures the frame that begins now. Only the frame loop calls it.
    static void BeginFrame();
};

}  // namespace sw
