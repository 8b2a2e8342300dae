#pragma once

#include <string>
#include <string_view>

namespace sw::TindraWeb3SDK {

/// Such as "Happy Koala 42", of at most `maxLength` characters: cut to them when no name is that short. It may fail
/// the word filter.
std::string DrawNickname(int maxLength);

/// In any case, and also inside a longer word.
bool ContainsOffensiveWord(std::string_view name);

}  // namespace sw::TindraWeb3SDK
