#include "base/time_text.h"

#include <algorithm>
#include <cstdlib>

#include "base/format.h"
#include "base/text.h"
#include "base/time_span.h"

namespace sw::detail {

std::string ExpandTimePattern(std::string_view pattern, std::string_view letters,
                              FunctionRef<std::string(char, int)> field) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[++i];
        } else if (quoted || !letters.contains(c)) {
            out += c;
        } else {
            const std::size_t end = std::min(pattern.find_first_not_of(c, i), pattern.size());
            out += field(c, static_cast<int>(end - i));
            i = end - 1;
        }
    }
    return out;
}

std::string ZeroPadded(std::int64_t value, int width) {
    return PadLeft(ToText(std::abs(value)), width, '0');
}

std::string SecondDecimals(std::int64_t ticks, int count) {
    constexpr int tickDecimals = 7;
    return ZeroPadded(ticks % TimeSpan::ticksPerSecond, tickDecimals).substr(0, count);
}

bool TimeReader::Take(std::string_view expected) {
    if (!StartsWithIgnoreCase(rest, expected)) return false;
    rest.remove_prefix(expected.size());
    return true;
}

void TimeReader::Require(std::string_view expected) {
    if (!Take(expected)) Fail();
}

void TimeReader::SkipSpaces() {
    while (rest.starts_with(' ')) rest.remove_prefix(1);
}

std::size_t TimeReader::DigitsAhead() const {
    return std::ranges::find_if_not(rest, IsDigit) - rest.begin();
}

int TimeReader::Number(std::size_t maxDigits, int max) {
    const std::size_t count = std::min(DigitsAhead(), maxDigits);
    int value = 0;
    for (const char digit : rest.substr(0, count)) value = value * 10 + (digit - '0');
    rest.remove_prefix(count);
    if (count == 0 || value > max) Fail();
    return std::min(value, max);
}

std::int64_t TimeReader::TimeOfDay() {
    std::int64_t ticks = Number(2, 23) * TimeSpan::ticksPerHour;
    Require(":");
    ticks += Number(2, 59) * TimeSpan::ticksPerMinute;
    if (!Take(":")) return ticks;
    ticks += Number(2, 59) * TimeSpan::ticksPerSecond;
    if (!Take(".")) return ticks;
    std::int64_t unit = TimeSpan::ticksPerSecond;
    do {
        unit /= 10;
        ticks += Number(1, 9) * unit;
    } while (!rest.empty() && IsDigit(rest.front()));
    return ticks;
}

}  // namespace sw::detail
