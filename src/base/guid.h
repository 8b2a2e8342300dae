#pragma once

#include <string>
#include <string_view>

namespace sw {

inline constexpr std::string_view zeroGuid = "00000000-0000-0000-0000-000000000000";

/// A random (version 4) GUID in lower case with hyphens. Seeding `Random` does not make it repeat.
std::string NewGuid();

}  // namespace sw
