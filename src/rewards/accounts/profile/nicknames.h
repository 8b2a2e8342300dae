#pragma once

#include <string>
#include <string_view>

namespace sw::TindraWeb3SDK {

/// Such as "Happy Koala 42". It may be too long for a chosen name, or fail the word filter.
std::string DrawNickname();

/// In any case, and also inside a longer word.
bool ContainsOffensiveWord(std::string_view name);

}  // namespace sw::TindraWeb3SDK
