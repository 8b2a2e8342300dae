#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "base/type_builder.h"

// JSON from and to anything with a `ValueType`: described records, lists, maps, optionals, scalars, and `Json` itself.
//
// Members are written base class first, under their alias if they have one; enumerations as numbers. When reading,
// unknown members are ignored, absent ones keep their value, and null empties an optional or a pointer and leaves
// anything else alone. A value of the wrong type is a `FormatError` that names the member and never quotes the value.
namespace sw {

/// How an empty optional or pointer is written.
enum class Unset {
    AsNull,
    /// As a default value: "", 0, [] or a default record.
    AsDefault,
    Omitted,
};

/// Throws `FormatError`, with the position but none of the text, for malformed or absurdly nested input.
Json ParseJson(std::string_view text);
/// Compact. Bytes that are not UTF-8 become U+FFFD.
std::string JsonText(const Json& json);

Json ToJson(const ValueType& type, const void* value, Unset unset);
void ReadJson(const Json& json, const ValueType& type, void* value);

namespace detail {
std::string ToJsonText(const ValueType& type, const void* value, Unset unset);
void ReadJsonText(std::string_view text, const ValueType& type, void* value);
}  // namespace detail

template <class T, class Result = Json>
Result ToJson(const T& value, Unset unset = Unset::AsNull) {
    return ToJson(ValueTypeOf<T>(), &value, unset);
}

template <class T>
std::string ToJsonText(const T& value, Unset unset = Unset::AsNull) {
    return detail::ToJsonText(ValueTypeOf<T>(), &value, unset);
}

template <class T>
T FromJson(const Json& json) {
    T value{};
    ReadJson(json, ValueTypeOf<T>(), &value);
    return value;
}

template <class T>
T FromJsonText(std::string_view text) {
    T value{};
    detail::ReadJsonText(text, ValueTypeOf<T>(), &value);
    return value;
}

}  // namespace sw
