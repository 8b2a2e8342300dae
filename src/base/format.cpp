/*
 * Expands patterns in one pass over their characters. FormatList copies plain text, hands what
 * stands between two braces to ParseItem, and has AppendItem write the chosen argument, padded if
 * the item has a width. Refuse builds its message with Format as well, but from a well-formed
 * pattern, so that does not end in Refuse again.
 */
#include "base/format.h"

#include <charconv>

#include "base/error.h"
#include "base/text.h"

namespace sw {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr int maxWidth = 10'000;

struct Item {
    int index = 0;
    int width = 0;
    std::string_view form;
};

bool ReadInteger(std::string_view text, int& value) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    // The whole text must be used up, so "1x", "+1" and a number too large for an int all fail.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end();
}

// Reads "0,-8:F2" as index 0, width -8 and form "F2". The form is cut off first, so that the comma
// in "0:#,0" is not taken for the start of a width.
std::optional<Item> ParseItem(std::string_view text) {
    if (text.empty() || !IsDigit(text.front()) || text.contains('{')) return std::nullopt;
    Item item;
    if (const std::size_t colon = text.find(':'); colon != npos) {
        item.form = text.substr(colon + 1);
        text = text.substr(0, colon);
    }
    const std::size_t comma = text.find(',');
    if (!ReadInteger(text.substr(0, comma), item.index)) return std::nullopt;
    if (comma != npos && !ReadInteger(text.substr(comma + 1), item.width)) return std::nullopt;
    if (item.width < -maxWidth || item.width > maxWidth) return std::nullopt;
    return item;
}

void AppendItem(std::string& out, const Item& item, const FormatArg& arg) {
    if (item.width == 0) return arg.AppendTo(out, item.form);
    std::string text;
    arg.AppendTo(text, item.form);
    out += item.width > 0 ? PadLeft(text, item.width) : PadRight(text, -item.width);
}

[[noreturn]] void Refuse(std::string_view pattern, std::string_view reason) {
    throw FormatError(Format("The pattern \"{0}\" has {1}.", pattern, reason));
}

}  // namespace

std::string FormatList(std::string_view pattern, FormatArgs args) {
    std::string out;
    for (std::size_t position = 0; position < pattern.size(); ++position) {
        const char c = pattern[position];
        if (c != '{' && c != '}') {
            out += c;
        } else if (pattern.substr(position + 1).starts_with(c)) {
            // Steps onto the second brace of the pair, so that one is copied and the loop passes
            // both.
            out += pattern[++position];
        } else {
            const std::size_t close = pattern.find('}', position);
            if (c == '}' || close == npos) Refuse(pattern, "an unmatched brace");
            const auto item = ParseItem(pattern.substr(position + 1, close - position - 1));
            if (!item) Refuse(pattern, "a malformed item");
            if (std::cmp_greater_equal(item->index, args.size())) Refuse(pattern, "an item without an argument");
            AppendItem(out, *item, args[item->index]);
            position = close;
        }
    }
    return out;
}

}  // namespace sw
