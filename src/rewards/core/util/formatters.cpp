#include "rewards/core/util/formatters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/format.h"
#include "base/rounding.h"
#include "base/text.h"
#include "base/time_span.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr std::array suffixes{"", "K", "M", "B", "T", "Q"};
constexpr double suffixStep = 1000;
constexpr int maxPrecision = 15;

constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 60 * secondsPerMinute;
constexpr int secondsPerDay = 24 * secondsPerHour;
constexpr int daysPerYear = 365;
// Within what a `TimeSpan` holds.
constexpr float longestSeconds = 9e11f;

constexpr auto npos = std::string_view::npos;

std::string Counted(int count, std::string_view unit) {
    return Format("{0} {1}{2}", count, unit, count < 2 ? "" : "s");
}

// An item that does not end on its own line is left as it is.
std::string NumberItems(std::string_view line, std::string_view pattern, int& count) {
    constexpr std::string_view opening = "<li>";
    constexpr std::string_view closing = "</li>";
    std::string numbered;
    while (true) {
        const std::size_t begin = line.find(opening);
        const std::size_t end = line.find(closing, begin);
        if (end == npos) return numbered.append(line);
        const std::string_view content = line.substr(0, end).substr(begin + opening.size());
        numbered.append(line.substr(0, begin)).append(Format(pattern, ++count, content));
        line.remove_prefix(end + closing.size());
    }
}

std::string ReplaceBreaks(std::string_view text) {
    constexpr std::string_view opening = "<br";
    std::string replaced;
    for (std::size_t begin = text.find(opening); begin != npos; begin = text.find(opening)) {
        replaced.append(text.substr(0, begin));
        text.remove_prefix(begin + opening.size());
        std::string_view rest = text.substr(std::min(text.find_first_not_of(" \t\r\n\f\v"), text.size()));
        if (rest.starts_with('/')) rest.remove_prefix(1);
        if (rest.starts_with('>')) {
            replaced += '\n';
            text = rest.substr(1);
        } else {
            replaced.append(opening);
        }
    }
    return replaced.append(text);
}

}  // namespace

std::string NumberFormatter::GetFormattedFloat(float amount, int precision) {
    if (std::isnan(amount) || amount < 0) amount = 0;
    if (precision < 0) return ToText(amount);
    precision = std::min(precision, maxPrecision);

    double value = amount;
    std::size_t index = 0;
    for (; value >= suffixStep && index + 1 < suffixes.size(); ++index) value /= suffixStep;
    value = RoundHalfEven(value, precision);
    const std::string form = value == std::trunc(value) ? "F0" : "0." + std::string(precision, '#');
    return ToText(value, form) + suffixes.at(index);
}

std::string TimeFormatter::FormatTime(float seconds) {
    if (std::isnan(seconds)) seconds = 0;
    if (seconds < secondsPerMinute) return Format("{0:F0} sec", seconds);

    const TimeSpan time = TimeSpan::FromSeconds(std::min(seconds, longestSeconds));
    if (seconds < secondsPerHour) {
        return Format(time.Seconds() > 0 ? "{0} min {1} sec" : "{0} min", time.Minutes(), time.Seconds());
    }
    const bool isWholeHours = time.Minutes() == 0 && time.Seconds() == 0;
    if (seconds < secondsPerDay)
        return Format(isWholeHours ? "{0} hr" : "{0} hr {1} min", time.Hours(), time.Minutes());
    if (time.Days() < daysPerYear) {
        const bool isWholeDays = isWholeHours && time.Hours() == 0;
        return Format(isWholeDays ? "{0}" : "{0}, {1} hr", Counted(time.Days(), "day"), time.Hours());
    }
    const int rest = time.Days() % daysPerYear;
    return Format(rest == 0 ? "{0}" : "{0}, {1}", Counted(time.Days() / daysPerYear, "year"), Counted(rest, "day"));
}

std::string HtmlToRichTextConverter::ConvertToRichText(std::string_view html) {
    std::string text = Replace(Replace(html, "<div>", ""), "</div>", "\n");
    text = Replace(Replace(text, "<ol>", ""), "</ol>", "");
    const bool hasBold = text.contains("<b>");
    if (hasBold) text = Replace(Replace(text, "<b>", ""), "</b>", "");

    std::vector<std::string> lines = Split(text, '\n');
    int count = 0;
    for (std::string& line : lines) line = NumberItems(line, hasBold ? "<b>{0}. {1}</b>\n" : "{0}. {1}\n", count);
    return Trim(ReplaceBreaks(Join(lines, "\n")));
}

HtmlToRichTextConverter::Parts HtmlToRichTextConverter::SplitDescriptionAndDisclaimer(std::string_view convertedText) {
    if (const auto parts = Split(convertedText, "--"); parts.size() == 2) return {Trim(parts[0]), Trim(parts[1])};
    const std::size_t lastBreak = convertedText.rfind('\n');
    if (lastBreak == npos || lastBreak == 0) return {Trim(convertedText), ""};
    return {Trim(convertedText.substr(0, lastBreak)), Trim(convertedText.substr(lastBreak))};
}

}  // namespace sw::TindraWeb3SDK
