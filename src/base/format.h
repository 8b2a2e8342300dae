#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/enum.h"

// A pattern holds items `{index[,width][:form]}`, and doubled braces for braces. A positive width pads on the left, a
// negative one on the right. Nothing depends on the locale.
//
// Forms of numbers, where n is an optional precision:
//   none, Gn   15 significant digits of a double, 7 of a float: "0.1", "1.5E+20", "1E-05"
//   R          the shortest text that reads back as the same value
//   Fn, Nn     n decimals (default 2); N groups thousands: "1,234.50"
//   Pn, En     "12.50 %", "1.234500E+003"
//   Dn, Xn     integers only: at least n decimal or hexadecimal digits
//   custom     "0.##", "00", "#,0.0", "0%"; other characters around the digits are copied
// Halves round away from zero, and zero never has a sign.
//
// Truth values are "True" and "False", described enumerations their names, empty optionals and null pointers empty.
// A class takes part through a member `ToString()` or `ToString(std::string_view form)`.
namespace sw {

namespace detail {
void AppendNumber(std::string& out, double value, std::string_view form);
void AppendNumber(std::string& out, float value, std::string_view form);
void AppendNumber(std::string& out, std::uint64_t value, std::string_view form);
/// `bytes` is the size of the original type, which decides how a negative number looks in hexadecimal.
void AppendNumber(std::string& out, std::int64_t value, std::size_t bytes, std::string_view form);
}  // namespace detail

/// Throws `FormatError` for a form that the value does not have.
template <class T>
void AppendText(std::string& out, const T& value, std::string_view form = {}) {
    if constexpr (std::same_as<T, std::nullptr_t> || std::same_as<T, std::nullopt_t>) {
    } else if constexpr (std::same_as<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
        out += value;
    } else if constexpr (std::signed_integral<T>) {
        detail::AppendNumber(out, std::int64_t{value}, sizeof(T), form);
    } else if constexpr (std::unsigned_integral<T>) {
        detail::AppendNumber(out, std::uint64_t{value}, form);
    } else if constexpr (std::floating_point<T>) {
        detail::AppendNumber(out, value, form);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (DescribedEnum<T>) {
            if (form.empty()) return AppendText(out, EnumName(value));
        }
        AppendText(out, +std::to_underlying(value), form);
    } else if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>) {
        if (value) out += value;
    } else if constexpr (requires { value.ToString(form); }) {
        out += value.ToString(form);
    } else if constexpr (requires { value.ToString(); }) {
        out += value.ToString();
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (requires { value.native(); }) {
        out += value.native();
    } else if constexpr (requires { value.what(); }) {
        out += value.what();
    } else if constexpr (requires { *value; }) {
        if (value) AppendText(out, *value, form);
    } else {
        static_assert(false, "This type has no text form: give it a ToString() member.");
    }
}

template <class T>
std::string ToText(const T& value, std::string_view form = {}) {
    std::string text;
    AppendText(text, value, form);
    return text;
}

template <std::floating_point T>
std::string ToShortestText(T value) {
    return ToText(value, "R");
}

template <class Range>
std::string JoinValues(const Range& values, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& value : values) {
        joined += std::exchange(before, separator);
        AppendText(joined, value);
    }
    return joined;
}

/// A view of a value that is turned into text only on demand. It must not outlive the value.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value)
        : target(&value), append([](std::string& out, const void* erased, std::string_view form) {
              AppendText(out, *static_cast<const T*>(erased), form);
          }) {}

    void AppendTo(std::string& out, std::string_view form = {}) const { append(out, target, form); }

private:
    const void* target;
    void (*append)(std::string&, const void*, std::string_view);
};

using FormatArgs = std::span<const FormatArg>;

template <class... Args>
std::array<FormatArg, sizeof...(Args)> MakeFormatArgs(const Args&... args) {
    return {FormatArg(args)...};
}

/// Throws `FormatError` for a malformed pattern or an index without an argument. Spare arguments are ignored.
std::string FormatList(std::string_view pattern, FormatArgs args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, MakeFormatArgs(args...));
}

}  // namespace sw
