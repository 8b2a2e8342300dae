#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/time_span.h"

namespace sw {

/// The zone of a clock reading. `Unspecified` counts as local in conversions.
enum class DateKind { Unspecified, Utc, Local };

/// A date and time of day in the years 1 to 9999. Making or reaching any other throws `ArgumentError`.
/// Differences and comparisons use the clock readings, except that a local time meets a UTC one in UTC.
class DateTime {
public:
    /// `MinValue()`.
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateKind kind = DateKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    /// From `Clock::Wall()`.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromTicks(std::int64_t ticks, DateKind kind = DateKind::Unspecified);
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    /// Reads "2026-01-31", "2026/01/31", "01/31/2026" or "31 Jan 2026", then optionally a time ("T13:45",
    /// " 1:45:00.5 PM") and a zone ("Z", "GMT", "+02:00"). The result is of `kind`: a text with a zone is converted,
    /// one without is taken as it stands. Under `Unspecified`, a text with a zone gives UTC. Throws `FormatError`.
    static DateTime Parse(std::string_view text, DateKind kind = DateKind::Local);
    static std::optional<DateTime> TryParse(std::string_view text, DateKind kind = DateKind::Local);

    /// Units of 100 ns since the start of the year 1.
    std::int64_t Ticks() const { return ticks; }
    DateKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// 0 is Sunday.
    int DayOfWeek() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::ticksPerDay); }
    /// The start of the day.
    DateTime Date() const { return *this - TimeOfDay(); }

    /// The same clock reading in another zone.
    DateTime WithKind(DateKind newKind) const { return FromTicks(ticks, newKind); }
    // The same instant, clamped to the range of dates.
    DateTime ToUtc() const;
    DateTime ToLocal() const;
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }

    /// No form: "01/31/2026 13:45:00". "s": "2026-01-31T13:45:00". "o": the same with seven decimals and the zone.
    /// Otherwise a pattern of y, M, d (three letters or more of these two give English names), H, h, m, s, f, t (AM or
    /// PM), z (offset) and K (the zone as in "o"); other characters, and any in single quotes, are copied.
    std::string ToString(std::string_view form = {}) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(const DateTime& other) const;
    std::weak_ordering operator<=>(const DateTime& other) const { return *this - other <=> TimeSpan(); }
    bool operator==(const DateTime& other) const { return *this - other == TimeSpan(); }

private:
    std::int64_t ticks = 0;
    DateKind kind = DateKind::Unspecified;
};

/// In whole seconds, and without the zone.
template <>
struct TextForm<DateTime> {
    static std::string Write(const DateTime& time) { return time.ToString("s"); }
    static DateTime Read(std::string_view text) { return DateTime::Parse(text, DateKind::Unspecified); }
};

}  // namespace sw
