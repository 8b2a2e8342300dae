/*
 * Converts dotted text to a `Version` and back; `Parse` is `TryParse` with an exception for a
 * missing result, and the -1 left in numbers not given tells `ToString` where to stop.
 */
#include "base/version.h"

#include <array>

#include "base/error.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"

namespace sw {

Version Version::Parse(std::string_view text) {
    if (const auto version = TryParse(text)) return *version;
    throw FormatError(Format("\"{0}\" is not a version of two to four numbers.", text));
}

std::optional<Version> Version::TryParse(std::string_view text) {
    const auto parts = Split(text, '.');
    std::array numbers = {-1, -1, -1, -1};
    if (parts.size() < 2 || parts.size() > numbers.size()) return std::nullopt;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        numbers[i] = TryParseInt(parts[i]).value_or(-1);
        // A part that fails to parse also becomes -1, so "1.x" and "1.-1" are refused alike.
        if (numbers[i] < 0) return std::nullopt;
    }
    return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string Version::ToString() const {
    return Format(build < 0      ? "{0}.{1}"
                  : revision < 0 ? "{0}.{1}.{2}"
                                 : "{0}.{1}.{2}.{3}",
                  major, minor, build, revision);
}

}  // namespace sw
