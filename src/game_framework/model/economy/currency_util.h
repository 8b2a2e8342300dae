#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sw::KVT {

/// The short form of amounts: "1.23k", "4.5M". Halves round to even and trailing zeros are dropped. The magnitude is
/// chosen before rounding, so 999999 is "1000k"; negative amounts have none.
class CurrencyUtil {
public:
    /// Each stands for a thousand times the one before.
    static constexpr std::array<std::string_view, 20> suffixes{"k",   "M",   "B",   "T",   "Qd",  "Qi", "Sx",
                                                               "Sp",  "Oc",  "No",  "Dc",  "Ud",  "Dd", "Td",
                                                               "Qud", "Qid", "Sxd", "Spd", "Ocd", "Nod"};

    static std::string Format(double value, double decimalPlaces = 2, std::string_view symbol = {});
    /// `suffix` follows only a number without a magnitude.
    static std::string FormatNumber(double value, double decimalPlaces = 2, std::string_view prefix = {},
                                    std::string_view suffix = {});
    /// The place of the last digit that the short form of `value` shows: 1 for "220", 0.1 for "217.3", 100 for "1.2k".
    static double ShownStep(double value, double decimalPlaces = 2);
    /// Empty below 1000.
    static std::string_view GetSuffix(double value);
    /// 1 for any other text.
    static double GetSuffixMultiplier(std::string_view suffix);
};

}  // namespace sw::KVT
