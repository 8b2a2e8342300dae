#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Nothing here depends on the locale, and white space around the value is ignored. `Parse...` throws `FormatError`
// for text of the wrong form and `OverflowError` for a number beyond its type; `TryParse...` is empty in both cases.
namespace sw {

/// Digits with an optional sign.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);

/// Also takes commas between thousands, a fraction, an exponent, "NaN" and "Infinity". Too small a value gives 0.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

/// "true" or "false" in any case.
bool ParseBool(std::string_view text);
std::optional<bool> TryParseBool(std::string_view text);

}  // namespace sw
