#pragma once

#include <string>
#include <string_view>

namespace sw::KVT {

inline constexpr const char* defaultGoalTitle = "Collect {t} bone(s)";
inline constexpr const char* defaultGoalProgress = "{p}/{t} Bone(s)";

/// Turns each "(s)" into "s" for a count above 1, and drops it otherwise.
std::string WithPluralEndings(std::string_view text, double count);
/// Fills in "{p}", "{t}", and "(s)" by the target.
std::string GoalText(std::string_view pattern, double progress, double target);

}  // namespace sw::KVT
