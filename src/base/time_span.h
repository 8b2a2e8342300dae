#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sw {

/// A signed length of time in ticks of 100 ns. Arithmetic beyond some 29,000 years throws `OverflowError`.
class TimeSpan {
public:
    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = 1000 * ticksPerMillisecond;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t tickCount) : ticks(tickCount) {}

    // These round to the nearest millisecond.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    /// "[-][d.]hh:mm[:ss[.fffffff]]" or a whole number of days. Throws `FormatError`.
    static TimeSpan Parse(std::string_view text);
    static std::optional<TimeSpan> TryParse(std::string_view text);

    std::int64_t Ticks() const { return ticks; }

    // The parts of "d.hh:mm:ss.fff", each with the sign of the whole.
    int Days() const { return static_cast<int>(ticks / ticksPerDay); }
    int Hours() const { return static_cast<int>(ticks / ticksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / ticksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / ticksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / ticksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks) / ticksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / ticksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / ticksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / ticksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / ticksPerMillisecond; }

    /// No form, or "c": "1.02:03:04", with days and the fraction only where they are not zero. Otherwise an unsigned
    /// pattern of d, h, m, s and f, such as "hh:mm:ss".
    std::string ToString(std::string_view form = {}) const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};

template <class T>
struct TextForm;

template <>
struct TextForm<TimeSpan> {
    static std::string Write(TimeSpan span) { return span.ToString(); }
    static TimeSpan Read(std::string_view text) { return TimeSpan::Parse(text); }
};

}  // namespace sw
