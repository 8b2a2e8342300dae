#pragma once

#include <istream>
#include <string_view>

namespace sw {

class Player;

/// Carries out one line of a play script (docs/play-scripts.md), printing to standard output. Throws when it fails.
void RunPlayCommand(Player& player, std::string_view line);
/// Stops at the first command that fails, with an error that holds its line and what is on screen.
void RunPlayScript(Player& player, std::istream& script);

}  // namespace sw
