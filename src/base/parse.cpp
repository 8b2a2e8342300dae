/*
 * Reads numbers and booleans from text, ignoring white space around them. For numbers, one
 * `Reading` serves both families of functions: `OrThrow` turns a failure into an exception,
 * `OrEmpty` into an empty optional. Whole numbers go straight to `ReadAll`; floating ones pass
 * `ReadFloating` first, which deals with signs, special words and commas that `std::from_chars`
 * would treat differently.
 */
#include "base/parse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"

namespace sw {
namespace {

enum class Outcome { Read, Malformed, OutOfRange };

template <class T>
struct Reading {
    // Starts as a failure, so that `return {}` means malformed.
    Outcome outcome = Outcome::Malformed;
    T value{};

    std::optional<T> OrEmpty() const { return outcome == Outcome::Read ? std::optional(value) : std::nullopt; }

    // `text` is only for the message; the callers pass it as they got it, before trimming.
    T OrThrow(std::string_view text, std::string_view kind) const {
        if (outcome == Outcome::Malformed) throw FormatError(Format("\"{0}\" is not {1}.", text, kind));
        if (outcome == Outcome::OutOfRange) throw OverflowError(Format("\"{0}\" is too large or too small.", text));
        return value;
    }
};

template <class T>
Reading<T> ReadAll(std::string_view text) {
    // `std::from_chars` takes no plus sign, so one is dropped. In "+-5" it stays, which makes the
    // text malformed instead of -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Left-over characters outrank the range: 12a is malformed, and so is a number with too many
    // digits that ends in a letter.
    if (error == std::errc::invalid_argument || end != text.end()) return {};
    return {error == std::errc() ? Outcome::Read : Outcome::OutOfRange, value};
}

/// Whether a well-formed unsigned number that no floating type holds lies near zero rather than near infinity.
bool IsTiny(std::string_view number) {
    // `std::from_chars` reports too large and too small alike, so the first non-zero digit's place
    // is worked out here. For 0.001e-400 the point is at 1 and the digit at 4, giving -3, and -3 -
    // 400 is below 0: tiny. For 1e400 it is 1 + 400: not tiny.
    const std::size_t e = number.find_first_of("eE");
    const std::string_view digits = number.substr(0, e);
    const auto point = static_cast<double>(std::min(digits.find('.'), digits.size()));
    const double order = point - static_cast<double>(digits.find_first_of("123456789"));
    if (e == number.npos) return order < 0;
    const auto exponent = ReadAll<int>(number.substr(e + 1)).OrEmpty();
    // When the exponent does not even fit an `int`, its sign alone decides.
    return exponent ? order + *exponent < 0 : number[e + 1] == '-';
}

template <class T>
Reading<T> ReadFloating(std::string_view text) {
    std::string number = Trim(text);
    const T sign = number.starts_with('-') ? -1 : 1;
    if (number.starts_with('-') || number.starts_with('+')) number.erase(0, 1);
    if (EqualsIgnoreCase(number, "NaN")) return {Outcome::Read, std::numeric_limits<T>::quiet_NaN()};
    if (EqualsIgnoreCase(number, "Infinity")) return {Outcome::Read, sign * std::numeric_limits<T>::infinity()};
    // Without this, `std::from_chars` would accept a second minus sign and its own spellings such
    // as "inf".
    if (number.empty() || !(IsDigit(number[0]) || number[0] == '.')) return {};

    // Commas are dropped from the whole part only, wherever they stand: "1,234.5" is 1234.5, while
    // the comma in "1.2,3" stays and makes it malformed.
    const auto wholeEnd = std::ranges::find_if(number, [](char c) { return !IsDigit(c) && c != ','; });
    number.erase(std::remove(number.begin(), wholeEnd, ','), wholeEnd);
    const Reading<T> reading = ReadAll<T>(number);
    // A number too small for `T` counts as read and becomes 0; only one that is too large is out
    // of range.
    if (reading.outcome == Outcome::OutOfRange && IsTiny(number)) return {Outcome::Read, 0};
    return {reading.outcome, sign * reading.value};
}

}  // namespace

int ParseInt(std::string_view text) {
    return ReadAll<int>(Trim(text)).OrThrow(text, "a whole number");
}

std::int64_t ParseLong(std::string_view text) {
    return ReadAll<std::int64_t>(Trim(text)).OrThrow(text, "a whole number");
}

std::optional<int> TryParseInt(std::string_view text) {
    return ReadAll<int>(Trim(text)).OrEmpty();
}

std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return ReadAll<std::int64_t>(Trim(text)).OrEmpty();
}

float ParseFloat(std::string_view text) {
    return ReadFloating<float>(text).OrThrow(text, "a number");
}

double ParseDouble(std::string_view text) {
    return ReadFloating<double>(text).OrThrow(text, "a number");
}

std::optional<float> TryParseFloat(std::string_view text) {
    return ReadFloating<float>(text).OrEmpty();
}

std::optional<double> TryParseDouble(std::string_view text) {
    return ReadFloating<double>(text).OrEmpty();
}

bool ParseBool(std::string_view text) {
    if (const auto value = TryParseBool(text)) return *value;
    throw FormatError(Format("\"{0}\" is neither true nor false.", text));
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    // Case does not matter, but no other words count: "1" and "yes" give an empty result.
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

}  // namespace sw
