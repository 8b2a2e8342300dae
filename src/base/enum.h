#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

/// The names of an enumeration's values, in the order given to `SW_DESCRIBE_ENUM`.
class EnumTable {
public:
    struct Entry {
        std::string_view name;
        std::int64_t value;
    };

    template <class E>
    EnumTable(std::string_view enumName, std::string_view names, std::initializer_list<E> values) : name(enumName) {
        for (E value : values) Add(names, static_cast<std::int64_t>(value));
    }

    /// The number as text for a value without a name.
    std::string NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view valueName, bool ignoreCase = false) const;

    std::string_view name;
    std::vector<Entry> entries;

private:
    void Add(std::string_view& remainingNames, std::int64_t value);
};

template <class E>
concept DescribedEnum = requires(E value) { DescribeEnum(value); };

template <DescribedEnum E>
std::string EnumName(E value) {
    return DescribeEnum(value).NameOf(static_cast<std::int64_t>(value));
}

template <DescribedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = DescribeEnum(E{}).ValueOf(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace sw

/// Gives an enumeration's values their names. Goes in the enumeration's namespace, outside any class:
/// `SW_DESCRIBE_ENUM(Corner, TopLeft, TopRight)`.
#define SW_DESCRIBE_ENUM(Enum, ...)                                             \
    [[maybe_unused]] inline const ::sw::EnumTable& DescribeEnum(Enum) {         \
        using enum Enum;                                                        \
        static const ::sw::EnumTable table(#Enum, #__VA_ARGS__, {__VA_ARGS__}); \
        return table;                                                           \
    }
