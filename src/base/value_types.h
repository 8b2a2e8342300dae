/*
 * Gives code that knows a value only as a void pointer a way to create, reset, copy, read and
 * write it. `ValueTypeOf<T>` returns a constant `ValueTypeFor<T>`, whose specialization is chosen
 * by the family of `T`; its methods cast the pointer back with `Of` and do the work in plain C++.
 * Containers ask `ValueTypeOf` again for their elements and keys, so nested types resolve step by
 * step. The objects hold no state of their own, and the caller must pair each pointer with the
 * type it came from.
 */
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include <glm/gtc/type_ptr.hpp>

#include "base/error.h"
#include "base/event.h"
#include "base/geometry.h"
#include "base/json.h"
#include "base/value_type.h"

// One `ValueType` for each family of C++ types that a field can have.
namespace sw {
namespace detail {

std::string WriteFloats(std::span<const float> numbers);
void ReadFloats(std::string_view text, std::span<float> numbers);

}  // namespace detail

/// "1 2 3"; a single number fills every channel.
template <int size>
struct TextForm<glm::vec<size, float>> {
    static std::string Write(const glm::vec<size, float>& vector) {
        // The span covers the vector's own floats in place, so nothing is copied before the text
        // is made.
        return detail::WriteFloats({glm::value_ptr(vector), size});
    }
    static glm::vec<size, float> Read(std::string_view text) {
        // By default glm leaves the channels unset here, so `ReadFloats` has to fill each one or
        // throw.
        glm::vec<size, float> vector;
        detail::ReadFloats(text, {glm::value_ptr(vector), size});
        return vector;
    }
};

/// Euler degrees.
template <>
struct TextForm<Quat> {
    static std::string Write(const Quat& rotation) { return TextForm<Vec3>::Write(ToEuler(rotation)); }
    // Read as a `Vec3`, so a lone "90" means 90 degrees about all three axes. Only the angles are
    // stored: q and -q are one rotation, and the sign of the components need not survive a round
    // trip.
    static Quat Read(std::string_view text) { return FromEuler(TextForm<Vec3>::Read(text)); }
};

/// "#rrggbb", "#rrggbbaa", "r g b" or "r g b a".
template <>
struct TextForm<Color> {
    static std::string Write(const Color& color);
    static Color Read(std::string_view text);
};

namespace detail {

// `family` serves twice: the constructor hands it to `ValueType` for callers to ask at run time,
// and `Assign` tests it at compile time.
template <class T, ValueKind family>
class ValueTypeBase : public ValueType {
public:
    // Has to be constexpr, because `ValueTypeOf` keeps its instance as a constexpr constant.
    constexpr ValueTypeBase() : ValueType(family) {}

    const std::type_info& Info() const override { return typeid(T); }
    // The value is value-initialized, so a number starts at 0. The `shared_ptr<void>` still
    // destroys it as a `T`.
    std::shared_ptr<void> Create() const override { return std::make_shared<T>(); }
    void Reset(void* value) const override {
        // Virtual methods are compiled for each `T` in use, so the test must be `if constexpr`: a
        // plain `if` would not build for a type that cannot be assigned.
        if constexpr (std::is_move_assignable_v<T>) {
            Of(value) = T();
        } else {
            ThrowUnsupported();
        }
    }
    // The first test goes by the order of the enumerators, so moving a kind across `Formatted` in
    // `ValueKind` changes which types get copied. Copying a pointer shares its target instead of
    // cloning it.
    void Assign(void* to, const void* from) const override {
        // Containers claim to be copyable whatever they hold, and so do records that hold them.
        if constexpr (family <= ValueKind::Formatted || family == ValueKind::Pointer ||
                      family == ValueKind::Reference || family == ValueKind::Json) {
            Of(to) = Of(from);
        } else {
            ThrowUnsupported();
        }
    }

protected:
    // Unchecked: the address must be that of a `T` itself, not of a base or an enclosing object at
    // another offset.
    static T& Of(void* value) { return *static_cast<T*>(value); }
    static const T& Of(const void* value) { return *static_cast<const T*>(value); }
};

// Accepts the text only if the number uses up all of it: "12" gives 12, while "12px" stops at the
// p and gives nothing. Empty text, a leading space or plus sign, and a value out of range for `T`,
// such as "300" for an unsigned char, give nothing either.
template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// A described class by value, unless one of the cases below fits.
template <class T>
struct ValueTypeFor final : ValueTypeBase<T, ValueKind::Record> {
    const Type& Declared() const override { return TypeOf<T>(); }
    // The instance gets an address and a type but no owner, so it is valid only as long as the
    // object that contains the record. The `const_cast` is there because an instance points to
    // mutable data.
    Instance Target(const void* value) const override { return {const_cast<void*>(value), &TypeOf<T>()}; }
};

template <>
struct ValueTypeFor<bool> final : ValueTypeBase<bool, ValueKind::Boolean> {
    std::string ToText(const void* value) const override { return Of(value) ? "true" : "false"; }
    void FromText(void* value, std::string_view text) const override {
        // Exact lower-case words only: "True" and "1" are refused. The check comes first, so
        // refused text leaves the value as it was.
        if (text != "true" && text != "false") ThrowBadText(text);
        Of(value) = text == "true";
    }
    int Channels() const override { return 1; }
    void ToChannels(const void* value, float* channels) const override { *channels = Of(value); }
    // A channel may hold a blend between two values; it turns true at the halfway point, so 0.49
    // is false and 0.5 is true.
    void FromChannels(void* value, const float* channels) const override { Of(value) = *channels >= 0.5f; }
};

// `bool` is arithmetic too, but its full specialization above takes precedence.
template <class T>
    requires std::is_arithmetic_v<T>
struct ValueTypeFor<T> final : ValueTypeBase<T, std::is_integral_v<T> ? ValueKind::Integer : ValueKind::Real> {
    std::string ToText(const void* value) const override {
        std::array<char, 32> text{};
        // `to_chars` ignores the locale and writes the shortest digits that read back to the same
        // number, so 0.1f becomes "0.1". It adds no terminator, hence the end pointer.
        return {text.data(), std::to_chars(text.data(), text.data() + text.size(), this->Of(value)).ptr};
    }
    void FromText(void* value, std::string_view text) const override {
        const auto number = ReadWhole<T>(text);
        if (!number) this->ThrowBadText(text);
        this->Of(value) = *number;
    }
    int Channels() const override { return 1; }
    // A float holds whole numbers exactly only up to 16777216; a larger integer may come back
    // rounded.
    void ToChannels(const void* value, float* channels) const override {
        *channels = static_cast<float>(this->Of(value));
    }
    void FromChannels(void* value, const float* channels) const override {
        if constexpr (std::is_integral_v<T>) {
            // Rounds to nearest with halves away from zero: 2.4 gives 2, 2.5 gives 3 and -2.5
            // gives -3. A bare cast would cut 2.9 down to 2.
            this->Of(value) = static_cast<T>(std::llround(*channels));
        } else {
            this->Of(value) = *channels;
        }
    }
};

template <>
struct ValueTypeFor<std::string> final : ValueTypeBase<std::string, ValueKind::Text> {
    std::string ToText(const void* value) const override { return Of(value); }
    void FromText(void* value, std::string_view text) const override { Of(value) = text; }
};

template <class T>
    requires std::is_enum_v<T>
struct ValueTypeFor<T> final : ValueTypeBase<T, ValueKind::Enumeration> {
    const EnumTable* Names() const override {
        // `T{}` only selects the overload of `DescribeEnum`; its value does not matter. An enum
        // without a description returns null, and its text is then the plain number.
        if constexpr (DescribedEnum<T>) return &DescribeEnum(T{});
        return nullptr;
    }
    std::int64_t ToInteger(const void* value) const override { return static_cast<std::int64_t>(this->Of(value)); }
    std::string ToText(const void* value) const override {
        return Names() ? Names()->NameOf(ToInteger(value)) : std::to_string(ToInteger(value));
    }
    void FromText(void* value, std::string_view text) const override {
        // A number is tried before a name and is taken as it is, without a look in the table, so
        // it need not match an enumerator.
        std::optional<std::int64_t> number = ReadWhole<std::underlying_type_t<T>>(text);
        if (!number && Names()) number = Names()->ValueOf(text);
        if (!number) this->ThrowBadText(text);
        this->Of(value) = static_cast<T>(*number);
    }
};

// Picks up each type that has a `TextForm`; being constrained, it wins over the record case for
// classes such as `Quat`.
template <class T>
    requires requires(std::string_view text) { TextForm<T>::Read(text); }
struct ValueTypeFor<T> final : ValueTypeBase<T, ValueKind::Formatted> {
    // Types whose bytes can be copied as a row of floats. `Quat` is left out and reports 0
    // channels, so the copies below move nothing for it; a `Vec3` reports 12 / 4 = 3.
    static constexpr bool isFloats =
        std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4> || std::same_as<T, Color>;

    std::string ToText(const void* value) const override { return TextForm<T>::Write(this->Of(value)); }
    void FromText(void* value, std::string_view text) const override { this->Of(value) = TextForm<T>::Read(text); }
    int Channels() const override { return isFloats ? sizeof(T) / sizeof(float) : 0; }
    void ToChannels(const void* value, float* channels) const override {
        std::memcpy(channels, value, Channels() * sizeof(float));
    }
    void FromChannels(void* value, const float* channels) const override {
        std::memcpy(value, channels, Channels() * sizeof(float));
    }
};

// Treated as a list of no or one element.
template <class E>
struct ValueTypeFor<std::optional<E>> final : ValueTypeBase<std::optional<E>, ValueKind::Optional> {
    const ValueType& Element() const override { return ValueTypeOf<E>(); }
    std::size_t Size(const void* value) const override { return this->Of(value).has_value(); }
    // The index is ignored. `value()` throws when the optional is empty, so call `Resize` with 1
    // first.
    void* At(void* value, std::size_t) const override { return &this->Of(value).value(); }
    void Resize(void* value, std::size_t size) const override {
        if (size == 0) this->Of(value).reset();
        // An existing value is kept, and any size above 1 acts like 1.
        if (size > 0 && !this->Of(value)) this->Of(value).emplace();
    }
};

template <class E>
struct ValueTypeFor<std::vector<E>> final : ValueTypeBase<std::vector<E>, ValueKind::List> {
    static_assert(!std::same_as<E, bool>, "The elements of a vector<bool> have no address.");
    const ValueType& Element() const override { return ValueTypeOf<E>(); }
    std::size_t Size(const void* value) const override { return this->Of(value).size(); }
    void* At(void* value, std::size_t index) const override { return &this->Of(value).at(index); }
    // Growing may move the elements, so addresses obtained from `At` must be fetched again
    // afterwards.
    void Resize(void* value, std::size_t size) const override { this->Of(value).resize(size); }
};

template <class E, std::size_t length>
struct ValueTypeFor<std::array<E, length>> final : ValueTypeBase<std::array<E, length>, ValueKind::List> {
    const ValueType& Element() const override { return ValueTypeOf<E>(); }
    std::size_t Size(const void*) const override { return length; }
    void* At(void* value, std::size_t index) const override { return &this->Of(value).at(index); }
    bool IsFixedSize() const override { return true; }
    void Resize(void*, std::size_t size) const override {
        // A smaller size is accepted and changes nothing: with a length of 4, asking for 2 keeps
        // all four entries and `Size` still says 4, while 5 throws.
        if (size > length) throw FormatError("The list holds " + std::to_string(length) + " entries at most.");
    }
};

template <class T>
    requires(requires { typename T::mapped_type; })
struct ValueTypeFor<T> final : ValueTypeBase<T, ValueKind::Map> {
    using Key = T::key_type;

    const ValueType& Element() const override { return ValueTypeOf<typename T::mapped_type>(); }
    std::size_t Size(const void* value) const override { return this->Of(value).size(); }
    std::vector<std::string> Keys(const void* value) const override {
        std::vector<std::string> keys;
        for (const auto& entry : this->Of(value)) keys.push_back(ValueTypeOf<Key>().ToText(&entry.first));
        return keys;
    }
    // Finds or adds: a missing key gets a default entry, so even a lookup can grow the map, and a
    // repeated key yields the same entry. The key is parsed first, so bad text throws before the
    // map is touched.
    void* Entry(void* value, std::string_view text) const override {
        Key key{};
        ValueTypeOf<Key>().FromText(&key, text);
        return &this->Of(value)[key];
    }
};

template <class T>
struct ValueTypeFor<std::shared_ptr<T>> final : ValueTypeBase<std::shared_ptr<T>, ValueKind::Pointer> {
    // A pointer to const is described by the same `Type` as one to mutable.
    const Type& Declared() const override { return TypeOf<std::remove_const_t<T>>(); }
    Instance Target(const void* value) const override { return InstanceOf(this->Of(value)); }
    void SetTarget(void* value, const Instance& target) const override {
        // Shares ownership with `target.owner` but points to the cast address, which can differ
        // from the owner's when `T` is a base class.
        this->Of(value) = std::shared_ptr<T>(target.owner, static_cast<T*>(this->CastTarget(target)));
    }
};

template <class T>
struct ValueTypeFor<Ref<T>> final : ValueTypeBase<Ref<T>, ValueKind::Reference> {
    const Type& Declared() const override { return TypeOf<T>(); }
    Instance Target(const void* value) const override { return InstanceOf(this->Of(value).Get()); }
    void SetTarget(void* value, const Instance& target) const override {
        // Unlike the shared pointer above, this takes the bare address and leaves the instance's
        // owner aside.
        this->Of(value) = static_cast<T*>(this->CastTarget(target));
    }
};

template <class... Args>
struct ValueTypeFor<Event<Args...>> final : ValueTypeBase<Event<Args...>, ValueKind::Event> {
    EventBase& AsEvent(void* value) const override { return this->Of(value); }
    // One entry per argument, stripped of const and reference: an event of `const std::string&`
    // and `int` lists `std::string` and `int`.
    std::vector<const ValueType*> Arguments() const override { return {&ValueTypeOf<std::remove_cvref_t<Args>>()...}; }
};

// Adds no overrides; creating, resetting and copying come from the base.
template <std::same_as<Json> T>
struct ValueTypeFor<T> final : ValueTypeBase<T, ValueKind::Json> {};

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    // One object per `T`, built at compile time, so it is ready before any static initializer runs
    // and its address can be kept.
    static constexpr detail::ValueTypeFor<T> type;
    return type;
}

}  // namespace sw
