/*
 * Represents a date as a count of ticks from the start of the year 1 and converts it to and from
 * calendar fields, Unix counts and local time. Calendar work goes through whole days in
 * `std::chrono`, and the local offset comes from the system's zone data. `FromTicks` holds the
 * range check, so arithmetic that leaves the years 1 to 9999 throws there, while zone conversions
 * clamp first and do not.
 */
#include "base/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "base/clock.h"
#include "base/error.h"
#include "base/format.h"

namespace sw {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days firstDay = chrono::year(1) / 1 / 1;

constexpr std::int64_t TicksAt(chrono::sys_days day) {
    return (day - firstDay).count() * TimeSpan::ticksPerDay;
}

// 719162 days lie between the two dates, so this is 719162 * `ticksPerDay`.
constexpr std::int64_t unixEpoch = TicksAt(chrono::year(1970) / 1 / 1);
// The last valid tick, one before the year 10000; range checks include it.
constexpr std::int64_t maxTicks = TicksAt(chrono::year(10000) / 1 / 1) - 1;

// The division rounds toward zero, which is the right day only because `ticks` is never negative
// in a `DateTime`.
chrono::sys_days DayAt(std::int64_t ticks) {
    return firstDay + chrono::days(ticks / TimeSpan::ticksPerDay);
}

/// How far local time is ahead of UTC at an instant, in ticks.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
    const std::time_t seconds = utcTicks / TimeSpan::ticksPerSecond - unixEpoch / TimeSpan::ticksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    // `tm_gmtoff` is in seconds and positive east of Greenwich.
    return local.tm_gmtoff * TimeSpan::ticksPerSecond;
}

// Lets a zone conversion near either end of the range stop at that end, where `FromTicks` alone
// would throw.
DateTime Clamped(std::int64_t ticks, DateKind kind) {
    return DateTime::FromTicks(std::clamp<std::int64_t>(ticks, 0, maxTicks), kind);
}

// Limits the count before multiplying, so that the product cannot overflow. A limited count still
// ends below 0 or above `maxTicks` once the epoch is added, so `FromTicks` throws for it.
DateTime FromUnix(std::int64_t count, std::int64_t ticksPerUnit) {
    const std::int64_t beyondRange = maxTicks / ticksPerUnit;
    return DateTime::FromTicks(unixEpoch + std::clamp(count, -beyondRange, beyondRange) * ticksPerUnit, DateKind::Utc);
}

bool InRange(int value, int min, int max) {
    return value >= min && value <= max;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateKind itsKind) : kind(itsKind) {
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // The plain range checks are needed beside `ok()`, because the chrono types hold small numbers
    // and a month of 257 could come out as 1. `ok()` then rejects days that the month lacks, such
    // as 30 February.
    const bool dateExists = InRange(year, 1, 9999) && InRange(month, 1, 12) && InRange(day, 1, 31) && date.ok();
    if (!dateExists || !InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
        throw ArgumentError(Format("{0}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2} is not a date and time.", year, month, day,
                                   hour, minute, second));
    }
    ticks = TicksAt(date) + hour * TimeSpan::ticksPerHour + minute * TimeSpan::ticksPerMinute +
            second * TimeSpan::ticksPerSecond;
}

DateTime DateTime::MaxValue() {
    return FromTicks(maxTicks);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocal();
}

DateTime DateTime::UtcNow() {
    constexpr std::int64_t ticksPerMicrosecond = 10;
    // Relies on the wall clock counting in microseconds.
    return FromUnix(Clock::Wall().time_since_epoch().count(), ticksPerMicrosecond);
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateKind kind) {
    if (ticks < 0 || ticks > maxTicks) throw ArgumentError("The date is outside the years 1 to 9999.");
    DateTime time;
    time.ticks = ticks;
    time.kind = kind;
    return time;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return FromUnix(seconds, TimeSpan::ticksPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return FromUnix(milliseconds, TimeSpan::ticksPerMillisecond);
}

int DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(DayAt(ticks)).year());
}

int DateTime::Month() const {
    return static_cast<int>(unsigned{chrono::year_month_day(DayAt(ticks)).month()});
}

int DateTime::Day() const {
    return static_cast<int>(unsigned{chrono::year_month_day(DayAt(ticks)).day()});
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(DayAt(ticks)).c_encoding());
}

DateTime DateTime::ToUtc() const {
    if (kind == DateKind::Utc) return *this;
    // The offset depends on the instant being sought; the first guess lands on the right side of a clock change.
    const std::int64_t guess = ticks - LocalOffsetAt(ticks);
    // With clocks going from UTC-5 to UTC-4 at 07:00 UTC, a reading of 03:30 first takes -5 and
    // guesses 08:30 UTC. The offset there is -4, which gives the right 07:30 UTC.
    return Clamped(ticks - LocalOffsetAt(guess), DateKind::Utc);
}

DateTime DateTime::ToLocal() const {
    // A reading that is not UTC keeps its ticks and is only marked as local.
    return Clamped(kind == DateKind::Utc ? ticks + LocalOffsetAt(ticks) : ticks, DateKind::Local);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Dividing each side by itself rounds down before 1970 as well: half a second before the epoch
    // gives -1, where dividing the difference would give 0.
    return ToUtc().ticks / TimeSpan::ticksPerSecond - unixEpoch / TimeSpan::ticksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return ToUtc().ticks / TimeSpan::ticksPerMillisecond - unixEpoch / TimeSpan::ticksPerMillisecond;
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The cap keeps the sum from overflowing, yet is large enough to be out of range from any
    // date. Negative spans need none, since `ticks` is at least 0.
    return FromTicks(ticks + std::min(span.Ticks(), maxTicks + 1), kind);
}

TimeSpan DateTime::operator-(const DateTime& other) const {
    // Only a UTC and a local time are brought to UTC first. With `Unspecified` on either side the
    // readings are subtracted as they stand, and `==` and `<=>` follow, so an unspecified 12:00
    // equals 12:00 UTC.
    const bool zonesDiffer = kind != other.kind && kind != DateKind::Unspecified && other.kind != DateKind::Unspecified;
    return TimeSpan(zonesDiffer ? ToUtc().ticks - other.ToUtc().ticks : ticks - other.ticks);
}

}  // namespace sw
