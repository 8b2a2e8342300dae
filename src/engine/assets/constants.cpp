/*
 * Replaces `${...}` in resource text. `Substitute` first looks up the whole content as a constant
 * and otherwise hands it to `Arithmetic`, a recursive descent parser in which `Sum` calls
 * `Product` and that calls `Factor`, so the deeper level binds tighter. They share `rest`, the
 * text still unread, and take from its front. What cannot be worked out ends in a `FormatError`.
 */
#include "engine/assets/constants.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "base/error.h"

namespace sw {
namespace {

// + - * / %, brackets, constants, and sin and cos of degrees.
class Arithmetic {
public:
    Arithmetic(std::string_view expression, const Constants& itsConstants)
        : whole(expression), rest(expression), constants(itsConstants) {}

    double Evaluate() {
        const double result = Sum();
        // An infinite or NaN result, as of 1 / 0, is refused just like leftover text.
        if (!rest.empty() || !std::isfinite(result)) Fail();
        return result;
    }

private:
    double Sum() {
        double value = Product();
        while (const char sign = Take("+-")) value += sign == '+' ? Product() : -Product();
        return value;
    }

    double Product() {
        double value = Factor();
        while (const char sign = Take("*/%")) {
            const double other = Factor();
            // `fmod` takes the sign of the left side, so -7 % 3 is -1.
            value = sign == '*' ? value * other : sign == '/' ? value / other : std::fmod(value, other);
        }
        return value;
    }

    double Factor() {
        // These calls of `Take` also skip leading spaces, which `from_chars` in `Number` would not
        // accept.
        if (Take("-")) return -Factor();
        if (Take("(")) {
            const double value = Sum();
            if (!Take(")")) Fail();
            return value;
        }
        if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]))) return Named();
        return Number(rest);
    }

    double Named() {
        constexpr double radiansPerDegree = std::numbers::pi / 180;
        const std::string_view name = rest.substr(0, rest.find_first_of(" +-*/%()"));
        rest.remove_prefix(name.size());
        // Takes the next factor alone: sin 30 * 2 is sin(30) * 2, which is 1.
        if (name == "sin") return std::sin(Factor() * radiansPerDegree);
        if (name == "cos") return std::cos(Factor() * radiansPerDegree);
        const std::string* value = constants.Find(name);
        if (!value) throw FormatError(fmt::format("There is no constant '{}'.", name));
        std::string_view text = *value;
        const double number = Number(text);
        // A constant used in arithmetic must be one number; a value such as 2+3 is not worked out.
        if (!text.empty()) Fail();
        return number;
    }

    double Number(std::string_view& text) const {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc()) Fail();
        text.remove_prefix(end - text.data());
        return value;
    }

    // The next character if it is one of `signs`, else 0.
    char Take(std::string_view signs) {
        while (rest.starts_with(' ')) rest.remove_prefix(1);
        if (rest.empty() || !signs.contains(rest[0])) return 0;
        return std::exchange(rest, rest.substr(1))[0];
    }

    [[noreturn]] void Fail() const { throw FormatError(fmt::format("Cannot work out '{}'.", whole)); }

    std::string_view whole;
    std::string_view rest;
    const Constants& constants;
};

}  // namespace

const std::string* Constants::Find(std::string_view name) const {
    const auto entry = values.find(name);
    // Own values hide those of the enclosing scope, which must outlive this one.
    return entry != values.end() ? &entry->second : outer ? outer->Find(name) : nullptr;
}

std::string Constants::Substitute(std::string_view text) const {
    std::string result;
    for (std::size_t open = text.find("${"); open != std::string_view::npos; open = text.find("${")) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) throw FormatError("'${' is not closed.");
        const std::string_view expression = text.substr(open + 2, close - open - 2);
        result += text.substr(0, open);
        // Looked up whole first, so that a constant may hold any text and have a name like a-b,
        // which arithmetic would read as a minus b. The inserted value is not searched for `${`
        // again.
        if (const std::string* value = Find(expression)) {
            result += *value;
        } else {
            // Rounded, so that cos(90) is 0 and 0.1 * 30 can be a whole number.
            result += fmt::format("{}", std::round(Arithmetic(expression, *this).Evaluate() * 1e6) / 1e6 + 0.0);
        }
        text.remove_prefix(close + 1);
    }
    return result += text;
}

}  // namespace sw
