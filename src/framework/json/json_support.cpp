/*
 * Flattens a property tree into entries, turns its values into JSON text, and checks, escapes and
 * lays out such text. ValueText asks KindOfBareValue, and through it IsValidJsonNumber, whether a
 * value may stand without quotes; otherwise Quote wraps what Escape returns. The functions share
 * no changing state, so they can be called in any order.
 */
#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "framework/json/json_parser.h"

namespace sw::Halvex {
namespace {

// Controls, and characters that are invisible or end a line.
constexpr std::pair<char32_t, char32_t> rangesWrittenAsCodes[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0604}, {0x070F, 0x070F}, {0x17B4, 0x17B5},
    {0x200C, 0x200F}, {0x2028, 0x202F}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF0, 0xFFFF}};
constexpr std::u32string_view charactersWrittenAsLetters = U"\b\t\n\f\r\"\\";
// Runs parallel to charactersWrittenAsLetters: the line feed at position 2 there is written with
// the `n` at position 2 here. Change both together.
constexpr std::string_view escapeLetters = "btnfr\"\\";

bool IsWrittenAsCode(char32_t character) {
    return std::ranges::any_of(
        rangesWrittenAsCodes, [&](const auto& range) { return character >= range.first && character <= range.second; });
}

}  // namespace

// A key that is no integer gives -1, so EntriesByIndex puts it ahead of 0: "10", "x", "2" come out
// as "x", "2", "10".
int TreeEntry::Index() const {
    return TryParseInt(key).value_or(-1);
}

std::vector<TreeEntry> JsonSupport::Entries(const PropertyTree& tree) {
    std::vector<TreeEntry> entries;
    for (const auto& [key, property] : tree.Properties()) entries.push_back({.key = key, .property = property});
    for (const auto& [key, child] : tree.PropertyTrees()) entries.push_back({.key = key, .tree = child});
    return entries;
}

std::vector<TreeEntry> JsonSupport::EntriesByIndex(const PropertyTree& tree) {
    std::vector<TreeEntry> entries = Entries(tree);
    std::ranges::stable_sort(entries, {}, &TreeEntry::Index);
    return entries;
}

JsonObjectType JsonSupport::KindOfBareValue(std::string_view text) {
    if (text == "true" || text == "false") return JsonObjectType::Boolean;
    if (text == "null") return JsonObjectType::Null;
    return IsValidJsonNumber(text) ? JsonObjectType::Number : JsonObjectType::String;
}

std::string JsonSupport::ValueText(const TextProperty& property) {
    const auto* parsed = dynamic_cast<const JsonProperty*>(&property);
    // A patch may have put any text into what was read as a number or as null.
    const bool isBare = parsed && !parsed->enquoteValue && KindOfBareValue(property.Value()) != JsonObjectType::String;
    return isBare ? property.Value() : Quote(property.Value());
}

bool JsonSupport::IsValidJsonNumber(std::string_view text) {
    const auto take = [&text](std::string_view oneOf) {
        const bool isThere = !text.empty() && oneOf.contains(text.front());
        text.remove_prefix(isThere);
        return isThere;
    };
    const auto takeDigits = [&] {
        bool any = false;
        while (take("0123456789")) any = true;
        return any;
    };
    take("-");
    // A leading zero must stand alone: from "012" only the 0 is taken, and the "12" left over
    // fails the last check. "-", "1." and "2e" fail for want of digits.
    if (!take("0") && !takeDigits()) return false;
    if (take(".") && !takeDigits()) return false;
    if (take("eE")) {
        take("+-");
        if (!takeDigits()) return false;
    }
    return text.empty();
}

std::string JsonSupport::Escape(std::string_view text) {
    std::string escaped;
    for (const char32_t character : DecodeUtf8(text)) {
        if (const auto letter = charactersWrittenAsLetters.find(character); letter != std::string::npos) {
            escaped += {'\\', escapeLetters[letter]};
        } else if (IsWrittenAsCode(character)) {
            // Four digits are enough because the ranges end at 0xFFFF.
            escaped += "\\u" + ToLower(ToText(std::uint32_t{character}, "X4"));
        } else {
            AppendUtf8(escaped, character);
        }
    }
    return escaped;
}

std::string JsonSupport::Quote(std::string_view text) {
    return '"' + Escape(text) + '"';
}

std::string JsonSupport::PrettyPrintJson(std::string_view text) {
    std::string pretty;
    int depth = 0;
    // Unmatched closing brackets take the depth below zero, which would turn into a huge unsigned
    // count.
    const auto newLine = [&] { pretty += '\n' + std::string(std::max(depth, 0), '\t'); };
    bool isInString = false;
    bool isEscaped = false;
    for (const char c : text) {
        if (c == '"' && !isEscaped) isInString = !isInString;
        // The quote test above needs the flag left by the previous character, so this comes
        // second. After two backslashes the flag is clear again, and a quote then ends the string.
        isEscaped = isInString && c == '\\' && !isEscaped;
        if (!isInString && (c == '}' || c == ']')) {
            --depth;
            newLine();
        }
        pretty += c;
        if (isInString) continue;
        if (c == '{' || c == '[') ++depth;
        if (c == '{' || c == '[' || c == ',') newLine();
        if (c == ':') pretty += ' ';
    }
    return pretty;
}

}  // namespace sw::Halvex
