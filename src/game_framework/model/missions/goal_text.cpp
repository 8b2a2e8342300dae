/*
 * Fills goal patterns with numbers and plural endings.
 */
#include "game_framework/model/missions/goal_text.h"

#include "base/format.h"
#include "base/text.h"

namespace sw::KVT {

std::string WithPluralEndings(std::string_view text, double count) {
    return Replace(text, "(s)", count > 1 ? "s" : "");
}

std::string GoalText(std::string_view pattern, double progress, double target) {
    // The target sets the ending: "{p}/{t} Bone(s)" with 1 and 3 gives "1/3 Bones".
    return WithPluralEndings(Replace(Replace(pattern, "{p}", ToText(progress)), "{t}", ToText(target)), target);
}

}  // namespace sw::KVT
