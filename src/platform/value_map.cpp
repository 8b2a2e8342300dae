/*
 * Turns a bridge value into text by visiting the kind that the variant holds; kinds without a
 * branch of their own go to `ToText`.
 */
#include "platform/value_map.h"

#include <fmt/ranges.h>

#include "base/format.h"

namespace sw::Platform {

std::string ValueText(const PluginValue& value) {
    const auto text = []<class Kind>(const Kind& held) -> std::string {
        if constexpr (std::is_same_v<Kind, std::monostate>) {
            return {};
        } else if constexpr (std::is_same_v<Kind, PluginObject>) {
            // The test comes first because `ClassName` throws for a null handle.
            return held ? held.ClassName() : "";
        } else if constexpr (std::is_same_v<Kind, std::vector<std::string>>) {
            // "a" and "b" give "a,b".
            return fmt::format("{}", fmt::join(held, ","));
        } else {
            return ToText(held);
        }
    };
    return std::visit(text, value);
}

}  // namespace sw::Platform
