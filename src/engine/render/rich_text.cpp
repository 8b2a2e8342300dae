/*
 * Turns text with tags into a flat list of characters that each carry their full style. The parser
 * walks the text once, keeping counters for bold, italic and strike and stacks for colour and
 * scale, and each character takes a snapshot of them. A tag that cannot be applied is not an
 * error: its characters go to the output like any others. Plain text skips the parser, and
 * stripping runs it and drops the styles.
 */
#include "engine/render/rich_text.h"

#include <charconv>

#include "base/text.h"
#include "engine/render/font.h"

namespace sw {
namespace {

// Counts both brackets. It bounds the search for `>` at each `<`, so a long text full of `<` does
// not take quadratic time.
constexpr std::size_t longestTag = 64;
constexpr float smallestScale = 0.05f;
constexpr float largestScale = 20;

constexpr std::pair<std::string_view, Color> namedColors[] = {{"white", Colors::white},
                                                              {"black", Colors::black},
                                                              {"grey", Colors::grey},
                                                              {"gray", Colors::grey},
                                                              {"red", Colors::red},
                                                              {"green", Colors::green},
                                                              {"blue", Colors::blue},
                                                              {"cyan", Colors::cyan},
                                                              {"yellow", Colors::yellow},
                                                              {"orange", Color::Hex(0xffa500)},
                                                              {"purple", Color::Hex(0xa020f0)}};

// Both callers loop while text is left, so it is not called on an empty one.
char32_t TakeCharacter(std::string_view& text) {
    std::size_t length = 0;
    const char32_t code = NextCharacter(text, length);
    text.remove_prefix(length);
    return code;
}

std::optional<Color> ParseColor(std::string_view value) {
    for (const auto& [name, color] : namedColors) {
        if (value == name) return color;
    }
    unsigned digits = 0;
    const char* const end = value.data() + value.size();
    // The whole rest must be hexadecimal. A lone `#` or more than 8 digits can get past this test,
    // and the switch on the length then refuses them.
    if (!value.starts_with('#') || std::from_chars(value.data() + 1, end, digits, 16).ptr != end) return std::nullopt;
    switch (value.size() - 1) {
        // One digit spans 0 to 15, so `#f80` gives 1, 0.533 and 0.
        case 3: return Color{(digits >> 8) / 15.0f, (digits >> 4 & 15) / 15.0f, (digits & 15) / 15.0f};
        case 6: return Color::Hex(digits);
        // `#ff000080` splits into the colour ff0000 and an alpha of 128 / 255, about 0.5.
        case 8: return Color::Hex(digits >> 8, (digits & 255) / 255.0f);
        default: return std::nullopt;
    }
}

std::optional<float> ParseScale(std::string_view value, float size) {
    const bool relative = value.starts_with('+') || value.starts_with('-');
    // `from_chars` reads a minus but not a plus, so the minus stays as the number's sign.
    if (value.starts_with('+')) value.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const std::string_view unit(end, value.data() + value.size());
    if (error != std::errc() || (unit != "" && unit != "%" && unit != "px")) return std::nullopt;
    // With a size of 20, `30`, `150%`, `+10` and `+50%` all give 1.5, and `-10` gives 0.5.
    const float scale = (unit == "%" ? number / 100 : number / size) + (relative ? 1 : 0);
    // Catches a written `inf` or `nan` and a division by a zero size; `clamp` would let NaN
    // through.
    if (!std::isfinite(scale)) return std::nullopt;
    return std::clamp(scale, smallestScale, largestScale);
}

class Parser {
public:
    Parser(float itsSize, std::vector<StyledCharacter>& itsOutput) : size(itsSize), output(itsOutput) {}

    void Parse(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.starts_with('<') ? text.substr(0, longestTag).find('>') : text.npos;
            // When the tag is refused, just its `<` is taken as text and scanning resumes right
            // behind it. In `<x<b>` the `<` and `x` are therefore shown and `<b>` still applies.
            if (end != text.npos && ApplyTag(text.substr(1, end - 1))) {
                text.remove_prefix(end + 1);
            } else {
                Append(TakeCharacter(text));
            }
        }
    }

private:
    void Append(char32_t code, bool icon = false) {
        output.push_back({.code = code,
                          .bold = bold > 0,
                          .italic = italic > 0,
                          .strike = strike > 0,
                          .icon = icon,
                          .scale = scales.empty() ? 1 : scales.back(),
                          .color = colors.empty() ? std::nullopt : std::optional(colors.back())});
    }

    bool ApplyTag(std::string_view tag) {
        if (const std::size_t equals = tag.find('='); equals != tag.npos) {
            return ApplyValue(tag.substr(0, equals), tag.substr(equals + 1));
        }
        const bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        // Counting lets a style nest: after `<b><b></b>` the text is still bold. The floor of 0
        // keeps a stray closing tag from cancelling the next opening one.
        if (int* depth = tag == "b" ? &bold : tag == "i" ? &italic : tag == "s" ? &strike : nullptr) {
            *depth = std::max(0, *depth + (closing ? -1 : 1));
        } else if (closing && tag == "color") {
            // A closing tag with nothing to close is swallowed without effect.
            if (!colors.empty()) colors.pop_back();
        } else if (closing && tag == "size") {
            if (!scales.empty()) scales.pop_back();
        } else if (!closing && tag == "br") {
            Append('\n');
        } else {
            return false;
        }
        return true;
    }

    bool ApplyValue(std::string_view name, std::string_view value) {
        // The length test matters for a single quote mark, which is both start and end and would
        // make `size() - 2` wrap.
        if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"'))
            value = value.substr(1, value.size() - 2);
        if (name == "color") {
            const auto color = ParseColor(value);
            if (color) colors.push_back(*color);
            // False for an unknown colour, so that the tag stays visible as text.
            return color.has_value();
        }
        if (name == "size") {
            const auto scale = ParseScale(value, size);
            if (scale) scales.push_back(*scale);
            return scale.has_value();
        }
        const auto icon = name == "icon" ? Fonts::IconCode(value) : std::nullopt;
        // The icon takes on the style in force, like any character.
        if (icon) Append(*icon, true);
        return icon.has_value();
    }

    float size;
    std::vector<StyledCharacter>& output;
    int bold = 0;
    int italic = 0;
    int strike = 0;
    std::vector<Color> colors;
    std::vector<float> scales;
};

}  // namespace

void ParseRichText(std::string_view text, float size, std::vector<StyledCharacter>& characters) {
    characters.clear();
    Parser(size, characters).Parse(text);
}

void ParsePlainText(std::string_view text, std::vector<StyledCharacter>& characters) {
    characters.clear();
    while (!text.empty()) characters.push_back({.code = TakeCharacter(text)});
}

std::string StripRichText(std::string_view text) {
    std::vector<StyledCharacter> characters;
    // The scales are ignored here, but the size must not be 0: `<size=5>` would then be refused
    // and appear in the result as text.
    ParseRichText(text, 1, characters);
    std::string plain;
    for (const StyledCharacter& character : characters) {
        if (!character.icon) AppendUtf8(plain, character.code);
    }
    return plain;
}

}  // namespace sw
