#include "base/text.h"

#include <algorithm>

namespace sw {
namespace {

constexpr auto npos = std::string_view::npos;

bool IsScalarValue(char32_t character) {
    return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

/// The byte position `count` characters after `position`.
std::size_t Skip(std::string_view text, std::size_t position, std::size_t count) {
    for (; count > 0 && position < text.size(); --count) NextCharacter(text, position);
    return position;
}

std::string_view WithoutLeadingSpace(std::string_view text) {
    for (std::size_t next = 0; !text.empty() && IsWhiteSpace(NextCharacter(text, next)); next = 0) {
        text.remove_prefix(next);
    }
    return text;
}

std::size_t Shortfall(std::string_view text, std::size_t width) {
    return width - std::min(width, Utf8Length(text));
}

/// Every `step`th character of `first`..`last` is a capital whose small letter lies `offset` further on.
struct Capitals {
    char32_t first;
    char32_t last;
    int offset;
    unsigned step = 1;

    bool Contains(char32_t c) const { return c >= first && c <= last && (c - first) % step == 0; }
};

// Both cases of each letter take the same number of bytes, which the prefix and suffix tests rely on.
constexpr Capitals capitals[] = {
    {U'A', U'Z', 32},   {U'À', U'Ö', 32},   {U'Ø', U'Þ', 32},   {U'Ā', U'Į', 1, 2}, {U'Ĳ', U'Ķ', 1, 2},
    {U'Ĺ', U'Ň', 1, 2}, {U'Ŋ', U'Ŷ', 1, 2}, {U'Ÿ', U'Ÿ', -121}, {U'Ź', U'Ž', 1, 2}, {U'Α', U'Ρ', 32},
    {U'Σ', U'Ϋ', 32},   {U'Ѐ', U'Џ', 80},   {U'А', U'Я', 32},
};

char32_t Lower(char32_t character) {
    for (const Capitals& range : capitals) {
        if (range.Contains(character)) return character + range.offset;
    }
    return character;
}

char32_t Upper(char32_t character) {
    for (const Capitals& range : capitals) {
        if (range.Contains(character - range.offset)) return character - range.offset;
    }
    return character;
}

/// Invalid bytes pass through unchanged.
std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string mapped;
    mapped.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const char32_t character = NextCharacter(text, position);
        if (character == replacementCharacter) {
            mapped += text.substr(start, position - start);
        } else {
            AppendUtf8(mapped, map(character));
        }
    }
    return mapped;
}

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC0 || lead >= 0xF8 || following > text.size() - position) return replacementCharacter;

    char32_t character = lead & (0x3F >> following);
    for (const char byte : text.substr(position, following)) {
        if ((byte & 0xC0) != 0x80) return replacementCharacter;
        character = character << 6 | (byte & 0x3F);
    }
    constexpr char32_t smallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    if (character < smallestOfLength[following] || !IsScalarValue(character)) return replacementCharacter;
    position += following;
    return character;
}

void AppendUtf8(std::string& text, char32_t character) {
    if (!IsScalarValue(character)) character = replacementCharacter;
    const int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    constexpr unsigned leadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(leadMarks[following] | character >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (std::size_t position = 0; position < text.size();) characters += NextCharacter(text, position);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) AppendUtf8(text, character);
    return text;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t position = 0; position < text.size(); ++length) NextCharacter(text, position);
    return length;
}

std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t begin = Skip(text, 0, start);
    return std::string(text.substr(begin, Skip(text, begin, count) - begin));
}

bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view others = U" \u0085\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= '\t' && character <= '\r') || (character >= 0x2000 && character <= 0x200A) ||
           others.contains(character);
}

bool IsBlank(std::string_view text) {
    return WithoutLeadingSpace(text).empty();
}

std::string Trim(std::string_view text) {
    return TrimEnd(WithoutLeadingSpace(text));
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text) {
    return std::string(WithoutLeadingSpace(text));
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t position = 0; position < text.size();) {
        if (!IsWhiteSpace(NextCharacter(text, position))) end = position;
    }
    return std::string(text.substr(0, end));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return last == npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
    return std::string(Shortfall(text, width), fill).append(text);
}

std::string PadRight(std::string_view text, std::size_t width, char fill) {
    return std::string(text).append(Shortfall(text, width), fill);
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    std::vector<std::string> parts;
    while (true) {
        const std::size_t end = separator.empty() ? npos : text.find(separator);
        const std::string_view part = text.substr(0, end);
        if (!part.empty() || empty == EmptyParts::Keep) parts.emplace_back(part);
        if (end == npos) return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, Lower);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, Upper);
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    return ToLower(a).compare(ToLower(b));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return ToLower(text).contains(ToLower(part));
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace sw
