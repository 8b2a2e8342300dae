#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "base/ref.h"
#include "base/type.h"

namespace sw {

class EventBase;

enum class ValueKind {
    Boolean,
    Integer,
    Real,
    Text,
    Enumeration,
    Formatted,  ///< has a `TextForm`: vectors, colours, dates
    Optional,
    List,  ///< `std::vector` or `std::array`
    Map,
    Record,     ///< a described class, by value
    Pointer,    ///< `std::shared_ptr`
    Reference,  ///< `Ref`
    Event,
    Json,
};

/// Works on values of one C++ type without knowing it. Get one from `ValueTypeOf<T>()`; there is one per type.
/// An operation that does not belong to the kind throws `InvalidOperationError`.
class ValueType {
public:
    ValueKind Kind() const { return kind; }
    /// The kinds from `Boolean` to `Formatted`.
    bool IsScalar() const { return kind <= ValueKind::Formatted; }
    /// For messages.
    std::string Name() const;

    virtual const std::type_info& Info() const = 0;
    /// A default value.
    virtual std::shared_ptr<void> Create() const = 0;
    /// Back to the default: zero, empty, absent.
    virtual void Reset(void* value) const = 0;
    /// Plain assignment; `CopyValue` is the deep form.
    virtual void Assign(void* to, const void* from) const = 0;

    // Scalars. The text is what scene files use: shortest numbers, "true" and "false", names of enumerators.
    virtual std::string ToText(const void* value) const;
    /// Throws `FormatError` and leaves the value alone. An enumeration takes a name or a number.
    virtual void FromText(void* value, std::string_view text) const;
    /// Null for an enumeration without names.
    virtual const EnumTable* Names() const { return nullptr; }
    virtual std::int64_t ToInteger(const void* enumerator) const;

    /// How many floats an animation blends for it: 1 for numbers and truth values, up to 4 for vectors and colours.
    virtual int Channels() const { return 0; }
    virtual void ToChannels(const void* value, float* channels) const;
    virtual void FromChannels(void* value, const float* channels) const;

    // Lists, maps, and optionals, which are lists of at most one.
    virtual const ValueType& Element() const;
    virtual std::size_t Size(const void* container) const;
    virtual void* At(void* container, std::size_t index) const;
    const void* At(const void* container, std::size_t index) const { return At(const_cast<void*>(container), index); }
    /// Throws `FormatError` when an array is asked for more than it holds; one asked for less stays as it is.
    virtual void Resize(void* container, std::size_t size) const;
    virtual bool IsFixedSize() const { return false; }
    virtual std::vector<std::string> Keys(const void* map) const;
    /// Adds the entry if it is missing.
    virtual void* Entry(void* map, std::string_view key) const;

    // Records, pointers and references.
    virtual const Type& Declared() const;
    /// The record itself, or what is pointed to; empty when absent.
    virtual Instance Target(const void* value) const;
    /// Throws `FormatError` when `target` is not of the declared class. A pointer needs the instance's `owner`.
    virtual void SetTarget(void* value, const Instance& target) const;

    // Events.
    virtual EventBase& AsEvent(void* value) const;
    virtual std::vector<const ValueType*> Arguments() const;

protected:
    constexpr explicit ValueType(ValueKind itsKind) : kind(itsKind) {}
    ~ValueType() = default;

    [[noreturn]] void ThrowUnsupported() const;
    [[noreturn]] void ThrowBadText(std::string_view text) const;
    void* CastTarget(const Instance& target) const;

private:
    ValueKind kind;
};

/// Specialise with `static std::string Write(const T&)` and `static T Read(std::string_view)` (which throws
/// `FormatError`) to make a class a scalar that scene files and JSON hold as one text.
template <class T>
struct TextForm;

template <class T>
const ValueType& ValueTypeOf();

}  // namespace sw
