#include "base/time_span.h"

#include <cmath>
#include <limits>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "base/time_text.h"

namespace sw {
namespace {

constexpr int maxDays = std::numeric_limits<std::int64_t>::max() / TimeSpan::ticksPerDay - 1;

[[noreturn]] void ThrowTooLong() {
    throw OverflowError("The time span is too long.");
}

TimeSpan FromUnits(double count, std::int64_t ticksPerUnit) {
    const double milliseconds = std::round(count * static_cast<double>(ticksPerUnit / TimeSpan::ticksPerMillisecond));
    constexpr double limit = maxDays * (TimeSpan::ticksPerDay / TimeSpan::ticksPerMillisecond);
    if (!(std::abs(milliseconds) <= limit)) ThrowTooLong();
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TimeSpan::ticksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, ticksPerMillisecond);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, ticksPerSecond);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, ticksPerMinute);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, ticksPerHour);
}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, ticksPerDay);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    if (const auto span = TryParse(text)) return *span;
    throw FormatError(Format("\"{0}\" is not a time span.", text));
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    const bool hasTime = trimmed.contains(':');
    const bool hasDays = !hasTime || trimmed.find('.') < trimmed.find(':');

    detail::TimeReader reader(trimmed);
    const bool negative = reader.Take("-");
    std::int64_t total = hasDays ? reader.Number(8, maxDays) * ticksPerDay : 0;
    if (hasDays && hasTime) reader.Require(".");
    if (hasTime) total += reader.TimeOfDay();
    if (!reader.Succeeded()) return std::nullopt;
    return TimeSpan(negative ? -total : total);
}

std::string TimeSpan::ToString(std::string_view form) const {
    if (form.empty() || form == "c") {
        return ToString(Format("{0}{1}hh:mm:ss{2}", ticks < 0 ? "-" : "", Days() != 0 ? "d." : "",
                               ticks % ticksPerSecond != 0 ? ".fffffff" : ""));
    }
    return detail::ExpandTimePattern(form, "dhmsf", [this](char letter, int count) {
        switch (letter) {
            case 'd': return detail::ZeroPadded(Days(), count);
            case 'h': return detail::ZeroPadded(Hours(), count);
            case 'm': return detail::ZeroPadded(Minutes(), count);
            case 's': return detail::ZeroPadded(Seconds(), count);
            default: return detail::SecondDecimals(ticks, count);
        }
    });
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    TimeSpan sum;
    if (__builtin_add_overflow(ticks, other.ticks, &sum.ticks)) ThrowTooLong();
    return sum;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    TimeSpan difference;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference.ticks)) ThrowTooLong();
    return difference;
}

}  // namespace sw
