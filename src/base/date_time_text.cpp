/*
 * Writes dates by pattern and reads them back. `ToString` replaces the standard forms with full
 * patterns and has `Field` write each run of a letter. `TryParse` moves one `TimeReader` through
 * the date, the time and the zone in that order, and asks only at the end whether everything
 * matched. `Parse` wraps it and turns an empty result into a `FormatError`.
 */
#include <array>

#include "base/date_time.h"
#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "base/time_text.h"

namespace sw {
namespace {

using detail::TimeReader;
using detail::ZeroPadded;

constexpr std::array<std::string_view, 12> monthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
// Sunday comes first to match `DayOfWeek()`, which indexes this table.
constexpr std::array<std::string_view, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
// Both the length of a short name and the number of pattern letters from which a name replaces the
// number.
constexpr int shortName = 3;

// Exactly three letters give the short name, four or more the whole one.
std::string Name(std::string_view name, int letters) {
    return std::string(letters == shortName ? name.substr(0, shortName) : name);
}

// The zone's offset is the reading minus the same instant in UTC. The sign is chosen here and goes
// into the pattern; zero gets a plus.
std::string Offset(const DateTime& time) {
    const TimeSpan offset(time.Ticks() - time.ToUtc().Ticks());
    return offset.ToString(offset < TimeSpan() ? "-hh:mm" : "+hh:mm");
}

std::string Field(const DateTime& time, char letter, int count) {
    switch (letter) {
        // One or two letters keep only the year within the century: 2026 becomes 26.
        case 'y': return ZeroPadded(count <= 2 ? time.Year() % 100 : time.Year(), count);
        case 'M':
            return count < shortName ? ZeroPadded(time.Month(), count) : Name(monthNames[time.Month() - 1], count);
        case 'd': return count < shortName ? ZeroPadded(time.Day(), count) : Name(dayNames[time.DayOfWeek()], count);
        case 'H': return ZeroPadded(time.Hour(), count);
        // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1 = 1.
        case 'h': return ZeroPadded((time.Hour() + 11) % 12 + 1, count);
        case 'm': return ZeroPadded(time.Minute(), count);
        case 's': return ZeroPadded(time.Second(), count);
        case 'f': return detail::SecondDecimals(time.Ticks(), count);
        case 't': return time.Hour() < 12 ? "AM" : "PM";
        case 'z': return Offset(time);
        // Of the letters `ToString` passes on, only K gets here. An unspecified zone writes
        // nothing.
        default: return time.Kind() == DateKind::Utc ? "Z" : time.Kind() == DateKind::Local ? Offset(time) : "";
    }
}

/// The 1-based position of the name that comes next, whole or short; 0 for none.
int TakeName(TimeReader& reader, std::span<const std::string_view> names) {
    for (int i = 0; i < std::ssize(names); ++i) {
        // The whole name goes first; otherwise "January" would match as "Jan" and leave "uary"
        // behind.
        if (reader.Take(names[i]) || reader.Take(names[i].substr(0, shortName))) return i + 1;
    }
    return 0;
}

int ReadYear(TimeReader& reader) {
    if (reader.DigitsAhead() != 4) reader.Fail();
    return reader.Number(4, 9999);
}

/// Throws `ArgumentError` for a day that does not exist.
DateTime ReadDate(TimeReader& reader) {
    if (TakeName(reader, dayNames) != 0) reader.Require(", ");
    // Four digits mean that the year leads. Otherwise the first number is a month if a slash
    // follows it, or a day if a month's name does.
    if (reader.DigitsAhead() == 4) {
        const int year = ReadYear(reader);
        // The first separator fixes the second, so "2026-01/31" does not match.
        const std::string_view separator = reader.Take("/") ? "/" : "-";
        if (separator == "-") reader.Require(separator);
        const int month = reader.Number(2, 12);
        reader.Require(separator);
        return {year, month, reader.Number(2, 31)};
    }
    const int first = reader.Number(2, 31);
    if (reader.Take("/")) {
        const int day = reader.Number(2, 31);
        reader.Require("/");
        return {ReadYear(reader), first, day};
    }
    reader.Require(" ");
    // An unknown name gives month 0, which the `DateTime` constructor rejects. The month is read
    // into a variable because it precedes the year in the text but follows it in the constructor.
    const int month = TakeName(reader, monthNames);
    reader.Require(" ");
    return {ReadYear(reader), month, first};
}

TimeSpan ReadTime(TimeReader& reader) {
    reader.SkipSpaces();
    // A missing time is midnight, but after a "T" one has to follow.
    if (!reader.Take("T") && reader.DigitsAhead() == 0) return {};
    const TimeSpan time(reader.TimeOfDay());
    const TimeSpan halfDay = TimeSpan::FromHours(12);
    reader.SkipSpaces();
    // 12:30 AM becomes 00:30 and 1:45 PM becomes 13:45, while 12:30 PM stays as it is.
    if (reader.Take("AM") && time.Hours() == 12) return time - halfDay;
    if (reader.Take("PM") && time.Hours() < 12) return time + halfDay;
    return time;
}

// Nothing means that the text names no zone, which the caller treats differently from an offset of
// zero.
std::optional<TimeSpan> ReadOffset(TimeReader& reader) {
    reader.SkipSpaces();
    if (reader.Take("Z") || reader.Take("GMT") || reader.Take("UTC")) return TimeSpan();
    const bool behind = reader.Take("-");
    if (!behind && !reader.Take("+")) return std::nullopt;
    int minutes = reader.Number(2, 14) * 60;
    // The colon is optional: "+05:30" and "+0530" both give 5 * 60 + 30 = 330 minutes.
    if (reader.Take(":") || reader.DigitsAhead() > 0) minutes += reader.Number(2, 59);
    return TimeSpan::FromMinutes(behind ? -minutes : minutes);
}

}  // namespace

std::string DateTime::ToString(std::string_view form) const {
    if (form.empty() || form == "G") form = "MM/dd/yyyy HH:mm:ss";
    // The one-letter forms are caught before expansion, so a lone "s" never means the seconds.
    if (form == "s") form = "yyyy-MM-ddTHH:mm:ss";
    if (form == "o" || form == "O") form = "yyyy-MM-ddTHH:mm:ss.fffffffK";
    return detail::ExpandTimePattern(form, "yMdHhmsftzK",
                                     [this](char letter, int count) { return Field(*this, letter, count); });
}

DateTime DateTime::Parse(std::string_view text, DateKind kind) {
    if (const auto time = TryParse(text, kind)) return *time;
    throw FormatError(Format("\"{0}\" is not a date and time.", text));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateKind kind) try {
    // Running timers read their end this way all the time, so the usual text is not copied.
    std::string trimmed;
    // Text that starts and ends with a digit has nothing to trim. `trimmed` has to outlive the
    // reader, because `text` becomes a view of it.
    if (!text.empty() && !(IsDigit(text.front()) && IsDigit(text.back()))) text = trimmed = Trim(text);
    TimeReader reader(text);
    // A statement of its own, because the operands of `+` have no fixed order of evaluation and
    // the date has to be read first.
    const DateTime date = ReadDate(reader);
    const DateTime written = date + ReadTime(reader);
    const auto offset = ReadOffset(reader);
    if (!reader.Succeeded()) return std::nullopt;
    if (!offset) return written.WithKind(kind);
    // 13:45 at "+02:00" is 11:45 UTC, hence the subtraction.
    const DateTime utc = (written - *offset).WithKind(DateKind::Utc);
    return kind == DateKind::Local ? utc.ToLocal() : utc;
} catch (const ArgumentError&) {
    // Reached for a day that does not exist, such as 2026-02-30, or when the offset carries the
    // date out of range.
    return std::nullopt;
}

}  // namespace sw
