/*
 * Writes numbers by way of their decimal digits. Each AppendNumber parses the form, and
 * std::to_chars gives the digits that a Decimal holds; shifting, rounding and placing the point
 * then work on these alone. AppendFloating settles how many digits to take from the binary value,
 * AppendInteger handles D and X itself, and the other forms meet in AppendDecimal. Functions that
 * round take their Decimal by value, so the caller's digits stay as they were.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"

namespace sw::detail {
namespace {

constexpr int defaultDecimals = 2;
constexpr int defaultScientificDecimals = 6;
// Enough for the largest 64-bit value, 18446744073709551615. As the digit limit of integers in
// AppendGeneral, it also keeps them out of scientific notation when G has no precision.
constexpr int integerDigits = 20;

/// The value 0.d1d2d3... times ten to the power of `point`. Rounding these digits, and not the binary value, is what
/// makes 2.675 come out as "2.68".
class Decimal {
public:
    /// From a whole number or from scientific notation.
    explicit Decimal(std::string_view text) : negative(text.starts_with('-')) {
        const std::size_t e = text.find('e');
        for (const char c : text.substr(0, e)) {
            if (IsDigit(c)) digits[count++] = c;
        }
        point = count;
        if (e != text.npos) {
            // std::from_chars takes a minus sign but no plus, so a plus is skipped. "1.5e+20"
            // yields the digits 15 and exponent 20; one more makes it 0.15 times ten to the power
            // of 21.
            std::from_chars(text.begin() + e + (text[e + 1] == '+' ? 2 : 1), text.end(), point);
            ++point;
        }
        DropTrailingZeros();
    }

    char Digit(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
    // Looks at the digits left after rounding: -0.004 with two decimals has none, and comes out as
    // "0.00".
    std::string_view Sign() const { return negative && count > 0 ? "-" : ""; }
    int Decimals() const { return std::max(count - point, 0); }
    int Exponent() const { return count > 0 ? point - 1 : 0; }

    void Shift(int places) {
        if (count > 0) point += places;
    }

    // The first dropped digit alone decides. Rounding up removes trailing nines, since they would
    // turn into zeros: 9.99 kept to two digits loses them all, so a new 1 is placed and the point
    // moves from 1 to 2, giving 10. A negative `kept` means that the value is too small to matter
    // and leaves zero.
    void RoundToSignificant(int kept) {
        if (kept >= count) return;
        const bool up = Digit(kept) >= '5';
        count = std::max(kept, 0);
        if (!up) return DropTrailingZeros();
        while (count > 0 && digits[count - 1] == '9') --count;
        if (count == 0) {
            digits[count++] = '0';
            ++point;
        }
        ++digits[count - 1];
    }

    void RoundToDecimals(int decimals) { RoundToSignificant(point + decimals); }

    void AppendDigits(std::string& out, int minWhole, int decimals, bool grouped = false) const {
        // `left` counts the whole digits still to write, so 1234567 gets a comma at 7 and at 4.
        // Places before the first digit have a negative index, which Digit answers with '0'.
        for (int left = std::max(point, minWhole); left > 0; --left) {
            out += Digit(point - left);
            if (grouped && left > 1 && left % 3 == 1) out += ',';
        }
        if (decimals > 0) out += '.';
        for (int i = 0; i < decimals; ++i) out += Digit(point + i);
    }

private:
    void DropTrailingZeros() {
        while (count > 0 && digits[count - 1] == '0') --count;
        if (count == 0) point = 0;
    }

    bool negative;
    std::array<char, integerDigits> digits{};
    int count = 0;
    int point = 0;
};

/// A letter with an optional precision. `letter` is in upper case, and 0 for a custom form.
struct Form {
    explicit Form(std::string_view form) : text(form.empty() ? "G" : form) {
        const bool small = text[0] >= 'a' && text[0] <= 'z';
        const bool capital = text[0] >= 'A' && text[0] <= 'Z';
        const std::string_view rest = text.substr(1);
        // More than two digits after the letter, or anything else there, leaves `letter` at 0, and
        // the text counts as a custom form.
        if (!(small || capital) || rest.size() > 2 || !std::ranges::all_of(rest, IsDigit)) return;
        letter = small ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
        lowerCase = small;
        if (!rest.empty()) std::from_chars(rest.begin(), rest.end(), precision.emplace());
    }

    std::string_view text;
    char letter = 0;
    bool lowerCase = false;
    std::optional<int> precision;
};

template <class... Args>
Decimal DecimalOf(Args... args) {
    std::array<char, 32> buffer;
    return Decimal({buffer.begin(), std::to_chars(buffer.begin(), buffer.end(), args...).ptr});
}

void AppendFixed(std::string& out, Decimal number, int decimals, bool grouped) {
    number.RoundToDecimals(decimals);
    out += number.Sign();
    number.AppendDigits(out, 1, decimals, grouped);
}

void AppendScientific(std::string& out, Decimal number, std::optional<int> decimals, int exponentDigits,
                      bool lowerCase) {
    if (decimals) number.RoundToSignificant(*decimals + 1);
    // Read after rounding, which can raise it: 9.99 with one decimal becomes 10, so the result is
    // "1.0E+001" and not "10.0E+000".
    const int exponent = number.Exponent();
    number.Shift(-exponent);
    AppendFixed(out, number, decimals.value_or(number.Decimals()), false);
    fmt::format_to(std::back_inserter(out), "{}{:+0{}}", lowerCase ? 'e' : 'E', exponent, exponentDigits + 1);
}

void AppendGeneral(std::string& out, const Decimal& number, int maxWhole, bool lowerCase) {
    constexpr int smallestPlainExponent = -4;
    if (number.Exponent() >= maxWhole || number.Exponent() < smallestPlainExponent) {
        AppendScientific(out, number, std::nullopt, 2, lowerCase);
    } else {
        AppendFixed(out, number, number.Decimals(), false);
    }
}

void AppendLiteral(std::string& out, std::string_view literal) {
    for (const char c : literal) {
        if (c != '\\' && c != '\'') out += c;
    }
}

// Splits the form into a literal, the digit places and another literal. "#,0.0#" has the whole
// part "#,0" and the fraction "0#": at least one whole digit, one to two decimals, and grouping
// because of the comma, so 1234.5 gives "1,234.5".
void AppendCustom(std::string& out, Decimal number, std::string_view form) {
    const std::size_t begin = std::min(form.find_first_of("0#."), form.size());
    const std::size_t end = std::min(form.find_first_not_of("0#.,", begin), form.size());
    const std::string_view places = form.substr(begin, end - begin);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view fraction = places.substr(std::min(whole.size() + 1, places.size()));
    const std::string_view forcedWhole = whole.substr(std::min(whole.find('0'), whole.size()));
    // Every place from the first '0' on is forced, and commas are no places: "0,000" asks for four
    // digits and shows 7 as "0,007".
    const auto minWhole = static_cast<int>(std::ssize(forcedWhole) - std::ranges::count(forcedWhole, ','));
    const int minDecimals = fraction.contains('0') ? static_cast<int>(fraction.rfind('0')) + 1 : 0;

    // Has to come before rounding: with "0.0%", 0.125 becomes 12.5 and stays so, where rounding
    // first would leave 0.1 and show "10.0%".
    if (form.contains('%')) number.Shift(2);
    number.RoundToDecimals(static_cast<int>(fraction.size()));
    out += number.Sign();
    AppendLiteral(out, form.substr(0, begin));
    if (!places.empty()) {
        number.AppendDigits(out, minWhole, std::max(minDecimals, number.Decimals()), whole.contains(','));
    }
    AppendLiteral(out, form.substr(end));
}

void AppendDecimal(std::string& out, Decimal number, const Form& form, int typeDigits) {
    const int decimals = form.precision.value_or(defaultDecimals);
    switch (form.letter) {
        case 0: return AppendCustom(out, number, form.text);
        case 'F': return AppendFixed(out, number, decimals, false);
        case 'N': return AppendFixed(out, number, decimals, true);
        case 'R': return AppendGeneral(out, number, typeDigits, false);
        case 'E':
            return AppendScientific(out, number, form.precision.value_or(defaultScientificDecimals), 3, form.lowerCase);
        case 'P':
            number.Shift(2);
            AppendFixed(out, number, decimals, true);
            out += " %";
            return;
        case 'G': {
            // An absent precision compares as less than 0, so "G" and "G0" both use the type's own
            // digits.
            const int digits = form.precision > 0 ? *form.precision : typeDigits;
            number.RoundToSignificant(digits);
            return AppendGeneral(out, number, digits, form.lowerCase);
        }
        default: throw FormatError(Format("\"{0}\" is not a form of this number.", form.text));
    }
}

template <class T>
void AppendFloating(std::string& out, T value, const Form& form, int typeDigits) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    } else if (form.letter == 'R') {
        AppendDecimal(out, DecimalOf(value, std::chars_format::scientific), form, typeDigits);
    } else {
        // Taking only 15 digits of a double hides binary noise: 0.1 + 0.2 shows as 0.3. G and E
        // may ask for more, up to the 17 that identify a double or the 9 for a float. E counts one
        // extra for the digit before the point, so E15 asks for 16.
        const int asked = form.precision.value_or(0) + (form.letter == 'E' ? 1 : 0);
        const bool precise = (form.letter == 'G' || form.letter == 'E') && asked > typeDigits;
        const int digits = precise ? std::min(asked, std::numeric_limits<T>::max_digits10) : typeDigits;
        AppendDecimal(out, DecimalOf(value, std::chars_format::scientific, digits - 1), form, typeDigits);
    }
}

void AppendInteger(std::string& out, const Decimal& number, std::uint64_t bits, const Form& form) {
    // At least one digit, so that zero with "D0" is "0" and not empty.
    const int width = std::max(form.precision.value_or(1), 1);
    if (form.letter == 'X') {
        fmt::format_to(std::back_inserter(out), fmt::runtime(form.lowerCase ? "{:0{}x}" : "{:0{}X}"), bits, width);
    } else if (form.letter == 'D') {
        out += number.Sign();
        number.AppendDigits(out, width, 0);
    } else {
        AppendDecimal(out, number, form, integerDigits);
    }
}

}  // namespace

void AppendNumber(std::string& out, double value, std::string_view form) {
    AppendFloating(out, value, Form(form), 15);
}

void AppendNumber(std::string& out, float value, std::string_view form) {
    AppendFloating(out, value, Form(form), 7);
}

void AppendNumber(std::string& out, std::uint64_t value, std::string_view form) {
    AppendInteger(out, DecimalOf(value), value, Form(form));
}

void AppendNumber(std::string& out, std::int64_t value, std::size_t bytes, std::string_view form) {
    // Cuts the sign extension back to the original size: -1 from four bytes is "FFFFFFFF" with X,
    // not sixteen digits. `bytes` must be 1 to 8 for the shift to be defined.
    const std::uint64_t mask = ~std::uint64_t{0} >> (64 - 8 * bytes);
    AppendInteger(out, DecimalOf(value), static_cast<std::uint64_t>(value) & mask, Form(form));
}

}  // namespace sw::detail
