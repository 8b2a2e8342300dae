#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 and nothing here depends on the locale. A "character" is a code point; a byte that belongs to no
// valid sequence counts as one character.
namespace sw {

inline constexpr char32_t replacementCharacter = U'\uFFFD';

/// Reads the character at the byte `position`, which must be inside the text, and moves past it.
/// An invalid byte reads as `replacementCharacter`.
char32_t NextCharacter(std::string_view text, std::size_t& position);
/// Surrogates and values beyond U+10FFFF are written as `replacementCharacter`.
void AppendUtf8(std::string& text, char32_t character);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

std::size_t Utf8Length(std::string_view text);
/// `start` and `count` are in characters, and are clamped to the text.
std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);

constexpr bool IsDigit(char32_t character) {
    return character >= '0' && character <= '9';
}
/// Includes Unicode's spaces and line separators.
bool IsWhiteSpace(char32_t character);
/// Empty or only white space.
bool IsBlank(std::string_view text);

std::string Trim(std::string_view text);
/// `characters` lists the ASCII characters to remove.
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text);
std::string TrimEnd(std::string_view text, std::string_view characters);

/// Fills up to `width` characters.
std::string PadLeft(std::string_view text, std::size_t width, char fill = ' ');
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');

enum class EmptyParts { Keep, Remove };

/// When empty parts are kept, an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);

/// For a range of texts; `JoinValues` in format.h takes other values.
template <class Range = std::vector<std::string>>
std::string Join(const Range& parts, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& part : parts) {
        joined += before;
        joined += part;
        before = separator;
    }
    return joined;
}

/// Replaces every occurrence. An empty `from` occurs nowhere.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Case is known for ASCII, the Western and Central European letters, Greek and Cyrillic.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// Negative, zero or positive, by the code points in lower case.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

}  // namespace sw
