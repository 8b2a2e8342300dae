#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace sw {

/// Cuts the fraction off. A value out of range gives the nearest limit and NaN gives 0, where a plain cast would be
/// undefined.
template <std::integral Integer>
constexpr Integer SaturatingCast(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

namespace detail {
double RoundToDigits(double value, int digits, double (*round)(double));
}

/// 0.5 gives 0, 1.5 and 2.5 give 2.
template <std::floating_point T>
T RoundHalfEven(T value) {
    return std::nearbyint(value);
}

/// 0.5 gives 1, -2.5 gives -3.
template <std::floating_point T>
T RoundHalfAway(T value) {
    return std::round(value);
}

/// `digits` counts decimals, 0 to 15; anything else is an `ArgumentError`.
template <std::floating_point T>
T RoundHalfEven(T value, int digits) {
    return static_cast<T>(detail::RoundToDigits(value, digits, RoundHalfEven<double>));
}

template <std::floating_point T>
T RoundHalfAway(T value, int digits) {
    return static_cast<T>(detail::RoundToDigits(value, digits, RoundHalfAway<double>));
}

// These saturate like `SaturatingCast`; the two that round take halves to even.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int TruncateToInt(double value);
std::int64_t RoundToLong(double value);
std::int64_t TruncateToLong(double value);

}  // namespace sw
