#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace sw {

/// Two to four numbers. One that is not given is -1, so 1.2 comes before 1.2.0.
struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    /// Throws `FormatError`.
    static Version Parse(std::string_view text);
    static std::optional<Version> TryParse(std::string_view text);

    /// Only the numbers that were given.
    std::string ToString() const;
    auto operator<=>(const Version&) const = default;
};

}  // namespace sw
