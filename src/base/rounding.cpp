/*
 * Rounds doubles to a number of decimals by scaling, or to integers by way of SaturatingCast.
 */
#include "base/rounding.h"

#include "base/error.h"

namespace sw {

double detail::RoundToDigits(double value, int digits, double (*round)(double)) {
    if (digits < 0 || digits > 15) throw ArgumentError("Rounding digits must be between 0 and 15.");
    // From 2^53, about 9e15, doubles have no fraction. Returning here also keeps the product below
    // from overflowing to infinity.
    constexpr double wholeFrom = 1e16;
    if (std::abs(value) >= wholeFrom) return value;
    const double scale = std::pow(10.0, digits);
    // 0.125 to 2 digits becomes 12.5, which gives 0.12 with halves to even and 0.13 with halves
    // away.
    return round(value * scale) / scale;
}

int RoundToInt(double value) {
    return SaturatingCast<int>(RoundHalfEven(value));
}

int FloorToInt(double value) {
    return SaturatingCast<int>(std::floor(value));
}

int CeilToInt(double value) {
    return SaturatingCast<int>(std::ceil(value));
}

int TruncateToInt(double value) {
    return SaturatingCast<int>(value);
}

std::int64_t RoundToLong(double value) {
    return SaturatingCast<std::int64_t>(RoundHalfEven(value));
}

std::int64_t TruncateToLong(double value) {
    return SaturatingCast<std::int64_t>(value);
}

}  // namespace sw
