#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/function_ref.h"

// What the text forms of dates and of time spans share.
namespace sw::detail {

/// Calls `field` with each run of one of the `letters` and copies everything else, as well as whatever stands in
/// single quotes or after a backslash.
std::string ExpandTimePattern(std::string_view pattern, std::string_view letters,
                              FunctionRef<std::string(char letter, int count)> field);
std::string ZeroPadded(std::int64_t value, int width);
/// The first `count` decimals of the second in which `ticks` lies.
std::string SecondDecimals(std::int64_t ticks, int count);

/// Reads from left to right. A part that is required and missing makes `Succeeded` false for good.
class TimeReader {
public:
    explicit TimeReader(std::string_view text) : rest(text) {}

    bool Take(std::string_view expected);
    void Require(std::string_view expected);
    void SkipSpaces();
    /// The number of digits that come next.
    std::size_t DigitsAhead() const;
    /// Up to `maxDigits` digits, at least one, for a value no greater than `max`.
    int Number(std::size_t maxDigits, int max);
    /// "h:mm[:ss[.fffffff]]" in ticks.
    std::int64_t TimeOfDay();

    void Fail() { failed = true; }
    bool Succeeded() const { return !failed && rest.empty(); }

private:
    std::string_view rest;
    bool failed = false;
};

}  // namespace sw::detail
