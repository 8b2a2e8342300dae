#pragma once

#include <functional>
#include <string>

#include "game_framework/core/singletons.h"
#include "game_framework/core/timing/schedule.h"

namespace sw::KVT {

/// One-shot timers on game time, which stand still while the application is paused or out of focus.
/// Wrap a callback that captures `this` in `WhileAlive`.
class SimpleTimer : public SafeInstancedManagerComponent<SimpleTimer> {
public:
    struct Timer;
    using Handle = ScheduleHandle<Timer>;

    struct Timer {
        /// Negative when past due.
        float RemainingTime() const;
        /// "2:05", without the hours.
        std::string TimeRemainingString() const;
        /// Rounded up.
        std::string TimeRemainingStringSeconds() const;

        void Cancel() { isCancelled = true; }
        /// An independent timer that is due `delay` seconds after this one.
        Handle Then(float delay, std::function<void()> callback, std::string nextTag = {}) const;

        std::string tag;
        double executionTime = 0;
        std::function<void()> onComplete;
        bool isCancelled = false;

    private:
        friend class Schedule<Timer>;
        void Release() { onComplete = nullptr; }
    };

    /// The size that the pool starts with; not a limit.
    static constexpr int MAX_TIMERS = 4096;

    static Handle Create(float delay, std::function<void()> callback, std::string tag = {});
    /// Misses timers created since the last pass.
    static void CancelTimers(std::string_view tag);

    int NumTimers() const { return static_cast<int>(timers.Running().size()); }

private:
    void OnFrame() override;
    void OnPause(bool isPaused) override;
    void OnFocus(bool focused) override { OnPause(!focused); }

    Schedule<Timer> timers{MAX_TIMERS};
    bool paused = false;
    double pauseTime = 0;
};

/// Counts whole seconds of game time down, also while the application is out of focus.
class SimpleCountdownTimer : public SafeInstancedManagerComponent<SimpleCountdownTimer> {
public:
    struct Timer {
        /// From 1 at the start to 0 at the end.
        float Dt() const;
        float InverseDt() const { return 1 - Dt(); }
        /// "1:15", without the hours.
        std::string TimeRemainingString() const;
        std::string TimeRemainingStringSecondsOnly() const;

        void Cancel() { isCancelled = true; }

        std::string tag;
        int remainingSeconds = 0;
        int totalSeconds = 0;
        double lastTick = 0;
        std::function<void(Timer&)> onTick;
        std::function<void()> onComplete;
        bool isCancelled = false;

    private:
        friend class Schedule<Timer>;
        void Release();
    };
    using Handle = ScheduleHandle<Timer>;

    static constexpr int MAX_TIMERS = 200;

    /// `onTick` runs inside this call with the full count, then once a second down to 0.
    static Handle Create(int seconds, std::function<void(Timer&)> onTick = {}, std::function<void()> onComplete = {},
                         std::string tag = {});
    /// Misses countdowns created since the last pass.
    static void CancelTimers(std::string_view tag);

    int NumTimers() const { return static_cast<int>(timers.Running().size()); }

private:
    void OnFrame() override;

    Schedule<Timer> timers{MAX_TIMERS};
};

}  // namespace sw::KVT
