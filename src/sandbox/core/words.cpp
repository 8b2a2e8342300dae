/*
 * Takes a line apart from the front, keeping only the unread remainder, trimmed, so that each read
 * starts at a word.
 */
#include "sandbox/core/words.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "base/error.h"
#include "base/parse.h"
#include "base/text.h"

namespace sw::Sandbox {

Words::Words(std::string_view line) : rest(Trim(line)) {}

std::string Words::Next(std::string_view what) {
    if (Empty()) throw ArgumentError(fmt::format("expected {}", what));
    // Without a blank ahead, find_first_of gives npos and substr takes all that is left.
    std::string word = rest.substr(0, rest.find_first_of(" \t"));
    rest = Trim(rest.substr(word.size()));
    return word;
}

double Words::NextNumber(std::string_view what) {
    const std::string word = Next(what);
    const auto number = TryParseDouble(word);
    // The finite check also refuses NaN, which the comparison with 0 would let through.
    if (!number || !std::isfinite(*number) || *number < 0) {
        throw ArgumentError(fmt::format("expected {}, not \"{}\"", what, word));
    }
    return *number;
}

int Words::NextInteger(std::string_view what, int least, int most) {
    const std::string word = Next(what);
    const auto number = TryParseInt(word);
    if (!number || *number < least || *number > most) {
        throw ArgumentError(fmt::format("expected {} from {} to {}, not \"{}\"", what, least, most, word));
    }
    return *number;
}

std::string Words::Rest() {
    // Leaves the remainder empty, so that an ExpectEnd after it passes.
    return std::exchange(rest, {});
}

void Words::ExpectEnd() const {
    if (!Empty()) throw ArgumentError(fmt::format("unexpected \"{}\"", rest));
}

}  // namespace sw::Sandbox
