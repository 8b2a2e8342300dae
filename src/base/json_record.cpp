/*
 * Converts between values in memory and JSON by walking their `ValueType` descriptions. `Writer`
 * recurses through elements and fields to build a tree; `Read` recurses the same way to fill an
 * existing value, and carries the path of the current member for its errors. Most scalars cross
 * over as text, through `ToText` and `FromText`. Text input passes `ParseJson` first, which bounds
 * the nesting before any of the recursive steps see it.
 */
#include "base/json_record.h"

#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace sw {
namespace {

constexpr int maxParseDepth = 128;
// A record that may hold one of its own kind would otherwise be filled with defaults for ever.
constexpr int maxDefaultDepth = 8;

// An optional is handled like a list of at most one element, so size 0 means empty. Kinds other
// than optional and pointer never count as unset.
bool IsUnset(const ValueType& type, const void* value) {
    if (type.Kind() == ValueKind::Optional) return type.Size(value) == 0;
    return type.Kind() == ValueKind::Pointer && !type.Target(value);
}

// Writing and reading both ask this, so a member that is not written is not filled either.
bool IsData(const Field& field) {
    return field.read && field.type->Kind() != ValueKind::Event && field.type->Kind() != ValueKind::Reference;
}

struct Writer {
    Json Write(const ValueType& type, const void* value) {
        if (IsUnset(type, value)) return WriteUnset(type);
        switch (type.Kind()) {
            case ValueKind::Boolean: return *static_cast<const bool*>(value);
            // Going through text lets the JSON library pick the integer type, with no case here
            // for each width and sign.
            case ValueKind::Integer: return Json::parse(type.ToText(value));
            // Through the shortest text, so that 0.1f is 0.1 and not the nearest double of it.
            case ValueKind::Real: return detail::ReadWhole<double>(type.ToText(value)).value();
            case ValueKind::Enumeration: return type.ToInteger(value);
            case ValueKind::Optional: return Write(type.Element(), type.At(value, 0));
            case ValueKind::List: {
                Json list = Json::array();
                for (std::size_t i = 0; i < type.Size(value); ++i)
                    list.push_back(Write(type.Element(), type.At(value, i)));
                return list;
            }
            case ValueKind::Map: {
                Json map = Json::object();
                for (const std::string& key : type.Keys(value)) {
                    // `Entry` wants a map that it may change, because `Read` adds keys through it.
                    // Here each key comes from the map itself.
                    map[key] = Write(type.Element(), type.Entry(const_cast<void*>(value), key));
                }
                return map;
            }
            case ValueKind::Record:
            case ValueKind::Pointer: return WriteRecord(type.Target(value));
            case ValueKind::Json: return *static_cast<const Json*>(value);
            // The kinds left over become JSON strings.
            default: return type.ToText(value);
        }
    }

    // `Unset::Omitted` takes effect only here, where a member can be left out. An unset element of
    // a list or map still goes through `WriteUnset` and becomes null, so the other elements keep
    // their places.
    Json WriteRecord(const Instance& record) {
        Json object = Json::object();
        for (const Field* field : record.type->Fields()) {
            if (!IsData(*field)) continue;
            field->read(record.address, [&](const void* value) {
                if (unset != Unset::Omitted || !IsUnset(*field->type, value)) {
                    object[field->Key()] = Write(*field->type, value);
                }
            });
        }
        return object;
    }

    // Gives null unless defaults are asked for. Each default inside a default gets a `Writer` one
    // level deeper: a record that points to its own kind is written as eight nested default
    // records, and the pointer in the eighth is null.
    Json WriteUnset(const ValueType& type) const {
        if (unset != Unset::AsDefault || defaultDepth == maxDefaultDepth) return nullptr;
        Writer deeper{unset, defaultDepth + 1};
        return type.Kind() == ValueKind::Pointer ? deeper.WriteRecord(type.Declared().Create())
                                                 : deeper.Write(type.Element(), type.Element().Create().get());
    }

    Unset unset;
    // How many defaults enclose the value being written. Only the nested `Writer` counts up, so
    // siblings do not add to each other's depth.
    int defaultDepth = 0;
};

// The text that `FromText` takes for this JSON value, if its type is right.
std::optional<std::string> ScalarText(const Json& json, ValueKind kind) {
    const bool isWhole = kind == ValueKind::Integer || kind == ValueKind::Enumeration;
    if (json.is_boolean() && kind == ValueKind::Boolean) return json.dump();
    // A whole number may arrive as 3.0 or 1e3. It is rewritten without a fraction, here as 3 or
    // 1000, while 2.5 gives no text and so a mismatch.
    if (json.is_number_float() && isWhole) {
        const double number = json.get<double>();
        return number == std::trunc(number) ? std::optional(fmt::format("{:.0f}", number)) : std::nullopt;
    }
    if (json.is_number() && (isWhole || kind == ValueKind::Real)) return json.dump();
    // Relies on the order of the enumerators: a string is taken only for `Text` and the kinds
    // declared after it.
    if (json.is_string() && kind >= ValueKind::Text) return json.get<std::string>();
    return std::nullopt;
}

[[noreturn]] void ThrowMismatch(const Json& json, const ValueType& type, const std::string& path) {
    throw FormatError(fmt::format("{}: this JSON {} is not a valid {}.",
                                  path.empty() ? "The document" : "Member '" + path + "'", json.type_name(),
                                  type.Name()));
}

// For example "owner" and "name" give "owner.name"; at the root the key stands alone.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Declared ahead because `ReadRecord` and `Read` call each other.
void Read(const Json& json, const ValueType& type, void* value, const std::string& path);

void ReadScalar(const Json& json, const ValueType& type, void* value, const std::string& path) {
    const auto text = ScalarText(json, type.Kind());
    if (!text) ThrowMismatch(json, type, path);
    try {
        // A `FormatError` from here is replaced, so that the message names the member instead.
        type.FromText(value, *text);
    } catch (const FormatError&) {
        ThrowMismatch(json, type, path);
    }
}

// Walks the fields of the type and not the members of the JSON, so the order of the members does
// not matter and unknown ones are never looked at.
void ReadRecord(const Json& json, const Instance& record, const std::string& path) {
    for (const Field* field : record.type->Fields()) {
        const auto member = json.find(field->Key());
        if (member == json.end() || !IsData(*field)) continue;
        field->edit(record.address, [&](void* value) { Read(*member, *field->type, value, Join(path, field->Key())); });
    }
}

void Read(const Json& json, const ValueType& type, void* value, const std::string& path) {
    const ValueKind kind = type.Kind();
    // Must come before the test for null, because null is itself a value that a `Json` can hold.
    if (kind == ValueKind::Json) return type.Assign(value, &json);
    if (json.is_null()) {
        if (kind == ValueKind::Optional || kind == ValueKind::Pointer) type.Reset(value);
        return;
    }
    if (type.IsScalar()) return ReadScalar(json, type, value, path);
    if (kind == ValueKind::Optional) {
        type.Resize(value, 1);
        return Read(json, type.Element(), type.At(value, 0), path);
    }
    // Past the scalars and optionals, a list needs an array and everything else an object.
    if (kind == ValueKind::List ? !json.is_array() : !json.is_object()) ThrowMismatch(json, type, path);

    if (kind == ValueKind::List) {
        // Emptied first, so that no element starts from an old one: members absent from the JSON
        // would otherwise keep the old element's values.
        type.Reset(value);
        type.Resize(value, json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            Read(json[i], type.Element(), type.At(value, i), fmt::format("{}[{}]", path, i));
        }
    } else if (kind == ValueKind::Map) {
        type.Reset(value);
        for (const auto& entry : json.items()) {
            Read(entry.value(), type.Element(), type.Entry(value, entry.key()), Join(path, entry.key()));
        }
    } else {
        // A record that is already there is filled in place and keeps what the JSON does not
        // mention. Only an empty pointer gets a new one.
        if (kind == ValueKind::Pointer && !type.Target(value)) type.SetTarget(value, type.Declared().Create());
        ReadRecord(json, type.Target(value), path);
    }
}

// The parser itself copes with any depth, but copying or writing what it built recurses.
bool IsNestedTooDeeply(std::string_view text) {
    // Counts open brackets without checking that they match, which is left to the parser. A depth
    // of 128 passes; the 129th open bracket ends the scan.
    int depth = 0;
    bool isInString = false;
    for (std::size_t i = 0; i < text.size() && depth <= maxParseDepth; ++i) {
        const char c = text[i];
        if (c == '"') {
            isInString = !isInString;
        } else if (isInString) {
            // Skips the character after a backslash, so that an escaped quote does not end the
            // string and let brackets in the text count.
            i += c == '\\';
        } else {
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
        }
    }
    return depth > maxParseDepth;
}

}  // namespace

Json ParseJson(std::string_view text) {
    if (IsNestedTooDeeply(text)) throw FormatError("The JSON text is nested too deeply.");
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // `parse_error` derives from `Json::exception`, so it has to be caught first. What reaches
        // the second handler is a number such as 1e999.
        throw FormatError(fmt::format("The JSON text is malformed at byte {}.", error.byte));
    } catch (const Json::exception&) {
        throw FormatError("The JSON text holds a number that is out of range.");
    }
}

std::string JsonText(const Json& json) {
    // With the library's default handler, `dump` would throw on bytes that are not UTF-8. The
    // `false` leaves other non-ASCII characters unescaped.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ToJson(const ValueType& type, const void* value, Unset unset) {
    return Writer{unset}.Write(type, value);
}

void ReadJson(const Json& json, const ValueType& type, void* value) {
    // The empty path stands for the root, which errors call "The document".
    Read(json, type, value, {});
}

std::string detail::ToJsonText(const ValueType& type, const void* value, Unset unset) {
    return JsonText(ToJson(type, value, unset));
}

void detail::ReadJsonText(std::string_view text, const ValueType& type, void* value) {
    ReadJson(ParseJson(text), type, value);
}

}  // namespace sw
