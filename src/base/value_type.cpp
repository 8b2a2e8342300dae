/*
 * Holds what value types share whatever their C++ type: names for messages, helpers that throw,
 * and base versions of the operations that only some kinds support. The rest converts groups of
 * floats, and colours, to and from text. Both readers go through ReadNumbers, which reports
 * malformed text as a count of zero and leaves the throwing to them.
 */
#include "base/value_type.h"

#include <charconv>

#include <fmt/format.h>

#include "base/class_name.h"
#include "base/error.h"
#include "base/value_types.h"

namespace sw {

// Optional kinds must override Element, and records, pointers and references Declared: the base
// versions call ThrowUnsupported, which calls Name again, and that would never end.
std::string ValueType::Name() const {
    switch (kind) {
        case ValueKind::Boolean: return "truth value";
        case ValueKind::Integer: return "whole number";
        case ValueKind::Real: return "number";
        case ValueKind::Text: return "text";
        case ValueKind::Optional: return Element().Name();
        case ValueKind::List: return "list";
        case ValueKind::Map: return "map";
        case ValueKind::Record:
        case ValueKind::Pointer:
        case ValueKind::Reference: return Declared().Name();
        default: return ClassName(Info());
    }
}

void ValueType::ThrowUnsupported() const {
    throw InvalidOperationError("That cannot be done with a " + Name() + ".");
}

void ValueType::ThrowBadText(std::string_view text) const {
    throw FormatError(fmt::format("'{}' is not a valid {}.", text, Name()));
}

void* ValueType::CastTarget(const Instance& target) const {
    // An empty instance gives null without a check of its class; a wrong class throws instead, so
    // null from here means "no target".
    if (!target) return nullptr;
    void* cast = target.type->Cast(target.address, Declared());
    if (!cast) throw FormatError(fmt::format("A {} is not a {}.", target.type->Name(), Declared().Name()));
    return cast;
}

// clang-format off
std::string ValueType::ToText(const void*) const { ThrowUnsupported(); }
void ValueType::FromText(void*, std::string_view) const { ThrowUnsupported(); }
// The bodies need no return value because ThrowUnsupported is [[noreturn]].
std::int64_t ValueType::ToInteger(const void*) const { ThrowUnsupported(); }
void ValueType::ToChannels(const void*, float*) const { ThrowUnsupported(); }
void ValueType::FromChannels(void*, const float*) const { ThrowUnsupported(); }
const ValueType& ValueType::Element() const { ThrowUnsupported(); }
std::size_t ValueType::Size(const void*) const { ThrowUnsupported(); }
void* ValueType::At(void*, std::size_t) const { ThrowUnsupported(); }
void ValueType::Resize(void*, std::size_t) const { ThrowUnsupported(); }
std::vector<std::string> ValueType::Keys(const void*) const { ThrowUnsupported(); }
void* ValueType::Entry(void*, std::string_view) const { ThrowUnsupported(); }
const Type& ValueType::Declared() const { ThrowUnsupported(); }
Instance ValueType::Target(const void*) const { ThrowUnsupported(); }
void ValueType::SetTarget(void*, const Instance&) const { ThrowUnsupported(); }
EventBase& ValueType::AsEvent(void*) const { ThrowUnsupported(); }
std::vector<const ValueType*> ValueType::Arguments() const { ThrowUnsupported(); }
// clang-format on

namespace {

// Fills `numbers` from blank-separated text and returns how many there were.
std::size_t ReadNumbers(std::string_view text, std::span<float> numbers) {
    std::size_t count = 0;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); at != end;) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        // More numbers than fit make the whole text malformed; none are silently dropped. By then
        // `numbers` is already overwritten, so a caller must not rely on its old content after a
        // failure.
        if (count == numbers.size()) return 0;
        const auto [next, error] = std::from_chars(at, end, numbers[count++]);
        if (error != std::errc()) return 0;
        at = next;
    }
    return count;
}

}  // namespace

std::string detail::WriteFloats(std::span<const float> numbers) {
    return fmt::format("{}", fmt::join(numbers, " "));
}

void detail::ReadFloats(std::string_view text, std::span<float> numbers) {
    const std::size_t count = ReadNumbers(text, numbers);
    // One number stands for all: with three to fill, "2" gives 2 2 2, while "1 2" throws.
    if (count == 1) {
        std::ranges::fill(numbers, numbers[0]);
    } else if (count != numbers.size()) {
        throw FormatError(fmt::format("'{}' is neither one number nor {}.", text, numbers.size()));
    }
}

std::string TextForm<Color>::Write(const Color& color) {
    return detail::WriteFloats(std::array{color.r, color.g, color.b, color.a});
}

Color TextForm<Color>::Read(std::string_view text) {
    if (text.starts_with('#') && (text.size() == 7 || text.size() == 9)) {
        unsigned digits = 0;
        const char* const end = text.data() + text.size();
        // If a character is no hexadecimal digit, parsing stops early and control falls through to
        // ReadNumbers, which fails at the "#", so that the error below is thrown.
        if (std::from_chars(text.data() + 1, end, digits, 16).ptr == end) {
            // With eight digits the last two are alpha: "#ff800080" gives the colour ff8000 and an
            // alpha of 128 / 255, about 0.5.
            return text.size() == 7 ? Color::Hex(digits) : Color::Hex(digits >> 8, (digits & 255) / 255.0f);
        }
    }
    std::array<float, 4> channels{0, 0, 0, 1};
    // Three numbers leave alpha at its preset 1. Unlike in ReadFloats, a single number is refused,
    // not spread over the channels.
    if (ReadNumbers(text, channels) < 3) {
        throw FormatError(fmt::format("'{}' is not a colour: write #rrggbb, #rrggbbaa or 'r g b a'.", text));
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace sw
