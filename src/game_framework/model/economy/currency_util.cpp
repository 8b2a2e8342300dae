/*
 * Turns a number into its short text: it picks the largest suffix whose factor the value reaches,
 * divides by that factor, rounds and appends the suffix. ShownStep repeats the same choice and
 * rounding to tell how coarse that text is, so the two must change together.
 */
#include "game_framework/model/economy/currency_util.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/rounding.h"

namespace sw::KVT {
namespace {

constexpr std::string_view longestForm = "0.###############";

// Index 0 gives 1000 and index 1 gives 1000000, in step with suffixes.
double FactorAt(std::size_t index) {
    return std::pow(10.0, 3.0 * static_cast<double>(index + 1));
}

std::string_view FormWith(double decimalPlaces) {
    const int decimals = CeilToInt(decimalPlaces);
    // 2 places keep "0.##", the 2 extra characters being the zero and the point; 0 places keep
    // "0".
    return longestForm.substr(0, decimals > 0 ? static_cast<std::size_t>(decimals) + 2 : 1);
}

}  // namespace

std::string CurrencyUtil::Format(double value, double decimalPlaces, std::string_view symbol) {
    return FormatNumber(value, decimalPlaces, symbol);
}

std::string CurrencyUtil::FormatNumber(double value, double decimalPlaces, std::string_view prefix,
                                       std::string_view suffix) {
    const std::string_view magnitude = GetSuffix(value);
    const double scale = std::pow(10.0, decimalPlaces);
    // 1234 with 2 places: 1234 / (1000 / 100) = 123.4, rounded to 123, then 1.23 and "1.23k".
    const double scaled = magnitude.empty() ? value * scale : value / (GetSuffixMultiplier(magnitude) / scale);
    std::string text(prefix);
    AppendText(text, RoundHalfEven(scaled) / scale, FormWith(decimalPlaces));
    text += magnitude.empty() ? suffix : magnitude;
    return text;
}

double CurrencyUtil::ShownStep(double value, double decimalPlaces) {
    const double multiplier = GetSuffixMultiplier(GetSuffix(value));
    int decimals = std::max(CeilToInt(decimalPlaces), 0);
    // 1204 with 2 places gives 120; one zero goes, leaving 12 and 1 decimal, so the step is 1000 /
    // 10 = 100.
    double digits = RoundHalfEven(value / multiplier * std::pow(10.0, decimals));
    // Trailing zeros are dropped from the form.
    while (decimals > 0 && std::fmod(digits, 10.0) == 0) {
        digits /= 10;
        --decimals;
    }
    return multiplier / std::pow(10.0, decimals);
}

std::string_view CurrencyUtil::GetSuffix(double value) {
    // Counting stops at the last suffix, so still larger values keep it behind a longer number.
    std::size_t count = 0;
    while (count < suffixes.size() && value / FactorAt(count) >= 1) ++count;
    return count == 0 ? "" : suffixes[count - 1];
}

double CurrencyUtil::GetSuffixMultiplier(std::string_view suffix) {
    const auto found = std::ranges::find(suffixes, suffix);
    return found == suffixes.end() ? 1 : FactorAt(static_cast<std::size_t>(found - suffixes.begin()));
}

}  // namespace sw::KVT
