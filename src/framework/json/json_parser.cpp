/*
 * Reads lenient JSON into property trees and writes trees back as JSON. The Parser is a recursive
 * descent over one text with a single cursor: each parse function starts at the first character of
 * its token and leaves the cursor just behind its last. Containers call ParseValue for each entry,
 * which calls ParseContainer again for nested brackets. Peek is the guard against running off the
 * end, and syntax errors surface as InvalidJsonFormatException.
 */
#include "framework/json/json_parser.h"

#include <charconv>
#include <optional>

#include "base/text.h"
#include "framework/json/json_contracts.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

// Form feed and vertical tab are accepted too, beyond the four characters that JSON allows.
constexpr std::string_view whiteSpace = " \t\n\r\f\v";
// Runs parallel to the next string: the position of a letter here is that of its character there,
// so 'n' at 5 gives the line feed at 5. Change both together. The letter 'u' is handled apart.
constexpr std::string_view escapeLetters = "\"\\/bfnrt";
constexpr std::string_view escapedCharacters = "\"\\/\b\f\n\r\t";
// Both are counted in characters, not bytes: an excerpt starts up to 10 before the error and is at
// most 30 long.
constexpr std::size_t excerptLead = 10;
constexpr std::size_t excerptLength = 30;
constexpr char32_t firstHighSurrogate = 0xD800;
constexpr char32_t firstLowSurrogate = 0xDC00;
// High surrogates run from 0xD800 to 0xDBFF and low ones from 0xDC00 to 0xDFFF, 0x400 of each.
constexpr char32_t surrogatesOfAKind = 0x400;
constexpr char32_t firstPairedCharacter = 0x10000;

class Parser {
public:
    explicit Parser(std::string_view itsText) : text(itsText) {}

    PropertyTree::Tree ParseDocument() {
        if (IsBlank(text)) return std::make_shared<PropertyTree>();
        // The outermost value must be an object or an array; a text such as 5 is refused.
        if (!IsOpening(NextToken())) FailUnexpected();
        return ParseContainer(1);
    }

private:
    static bool IsOpening(char c) { return c == '{' || c == '['; }

    // Loops over the text need no end test of their own, because this throws when the text runs
    // out.
    char Peek() const {
        if (at == text.size()) Fail("The text ends inside a bracket or a string.");
        return text[at];
    }

    char NextToken() {
        while (whiteSpace.contains(Peek())) ++at;
        return text[at];
    }

    PropertyTree::Tree ParseContainer(int depth) {
        // The outermost bracket has depth 1, so 64 levels pass and the 65th throws.
        if (depth > JsonParser::maxDepth) Fail("The text is nested too deeply.");
        const bool isArray = text[at++] == '[';
        const auto tree = std::make_shared<PropertyTree>();
        tree->hasSequentialLayout = isArray;
        // The loop moves on by a comma or a value. The index counts values and not commas, so
        // [1,,2] gets the keys 0 and 1, and so does [1 2].
        for (int index = 0; NextToken() != (isArray ? ']' : '}');) {
            if (Peek() == ',') {
                ++at;
            } else {
                ParseValue(*tree, isArray ? std::to_string(index++) : ParseKey(), depth);
            }
        }
        ++at;
        return tree;
    }

    std::string ParseKey() {
        if (Peek() != '"') FailUnexpected();
        std::string key = ParseString();
        // The colon may be missing: {"a" 1} reads like {"a":1}.
        if (NextToken() == ':') ++at;
        return key;
    }

    void ParseValue(PropertyTree& tree, std::string key, int depth) {
        if (!tree.hasSequentialLayout) {
            // Properties and child nodes are removed separately, because an earlier equal key may
            // have been either: in {"a":1,"a":{}} the number must go before the object is added.
            // Array keys come from a counter and cannot repeat.
            tree.RemoveProperty(key);
            tree.RemovePropertyTree(key);
        }
        const char first = NextToken();
        if (IsOpening(first)) {
            tree.AddPropertyTree(std::move(key), ParseContainer(depth + 1));
        } else {
            tree.AddProperty(std::move(key),
                             first == '"' ? std::make_shared<JsonProperty>(ParseString()) : ParseBare());
        }
    }

    std::shared_ptr<JsonProperty> ParseBare() {
        const std::size_t start = at;
        for (char c = Peek(); !whiteSpace.contains(c) && c != ',' && c != '}' && c != ']'; ++at, c = Peek()) {
            if (c == '"') Fail("Read a '\"' character, but currently parsing unenquoted value, this is not allowed!");
            if (c == ':' || IsOpening(c)) FailUnexpected();
        }
        // Nothing was read, as with the closing brace in {"a":}.
        if (at == start) FailUnexpected();

        std::string value(text.substr(start, at - start));
        // The kind is kept with the text, so that a number read bare can be written bare again.
        const JsonObjectType kind = JsonSupport::KindOfBareValue(value);
        if (kind == JsonObjectType::String) {
            Log::ErrorFormat(
                "The value {0} is not a proper unescaped value in JSON. This will throw exceptions in future updates",
                value);
        }
        return std::make_shared<JsonProperty>(std::move(value), kind);
    }

    std::string ParseString() {
        std::string value;
        // Steps over the opening quote. Bytes other than escapes are copied as they are, so UTF-8
        // and raw line breaks pass through.
        for (++at; Peek() != '"';) {
            const char c = text[at++];
            if (c == '\\') {
                AppendUtf8(value, ParseEscape());
            } else {
                value += c;
            }
        }
        ++at;
        return value;
    }

    char32_t ParseEscape() {
        const char letter = Peek();
        // Moves the cursor past the whole character, so that the error below can show one of
        // several bytes. After a 'u' the cursor stands on the first hex digit.
        const char32_t character = NextCharacter(text, at);
        if (letter == 'u') return ParseUnicodeEscape();
        if (escapeLetters.contains(letter)) return escapedCharacters[escapeLetters.find(letter)];
        throw InvalidJsonFormatException(Format("The incoming character '{0}' ({1}) is not a valid escaped character!",
                                                EncodeUtf8({&character, 1}), std::uint32_t{character}));
    }

    char32_t ParseUnicodeEscape() {
        const char32_t first = ParseCodeUnit();
        // Unsigned: a unit below 0xD800 wraps round to a huge number, so one comparison tests both
        // ends of the range.
        const char32_t high = first - firstHighSurrogate;
        // An ordinary character, or a high surrogate with no escape behind it, is returned as
        // read.
        if (high >= surrogatesOfAKind || !text.substr(at).starts_with("\\u")) return first;

        const std::size_t secondEscape = std::exchange(at, at + 2);
        const char32_t low = ParseCodeUnit() - firstLowSurrogate;
        if (low < surrogatesOfAKind) return firstPairedCharacter + high * surrogatesOfAKind + low;
        // The second escape was no low surrogate, so the cursor goes back and ParseString reads it
        // as a character of its own.
        at = secondEscape;
        return first;
    }

    char32_t ParseCodeUnit() {
        constexpr std::size_t length = 4;
        const std::string_view digits = text.substr(at, length);
        std::uint32_t unit = 0;
        // All four characters must be hex digits: "12G4" stops at the G, short of the end, and is
        // refused.
        if (digits.size() < length || std::from_chars(digits.begin(), digits.end(), unit, 16).ptr != digits.end()) {
            throw InvalidJsonFormatException(
                Format("The incoming unicode sequence '0x{0}' can not be parsed to an integer!",
                       Utf8Substring(text.substr(at), 0, length)));
        }
        at += length;
        return unit;
    }

    [[noreturn]] void FailUnexpected() const {
        if (Peek() == ':') Fail("Read a ':' character, but there is no key before it.");
        Fail(Format(
            "Read a '{0}' character, but because currently not parsing neither key, nor value, this is not allowed.",
            Utf8Substring(text.substr(at), 0, 1)));
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        const std::size_t position = Utf8Length(text.substr(0, at));
        // Taking the smaller number keeps the unsigned start from wrapping: an error at 4 shows
        // the text from 0, one at 25 from 15.
        const std::string excerpt = Utf8Substring(text, position - std::min(position, excerptLead), excerptLength);
        throw InvalidJsonFormatException(Format("JSON error at '{0}' '{1}': {2}", position, excerpt, problem));
    }

    // A view only, so the caller's text must outlive the parser.
    std::string_view text;
    // Counts bytes; Fail converts it to characters for the message.
    std::size_t at = 0;
};

void Write(std::string& out, const PropertyTree& tree) {
    const bool isArray = tree.hasSequentialLayout;
    out += isArray ? '[' : '{';
    std::string_view separator;
    for (const TreeEntry& entry : isArray ? JsonSupport::EntriesByIndex(tree) : JsonSupport::Entries(tree)) {
        // Yields nothing before the first entry and a comma before each later one.
        out += std::exchange(separator, ",");
        // Array keys are not written, so gaps between indexes close up when the text is read
        // again.
        if (!isArray) out += JsonSupport::Quote(entry.key) + ':';
        if (entry.tree) {
            Write(out, *entry.tree);
        } else {
            out += JsonSupport::ValueText(*entry.property);
        }
    }
    out += isArray ? ']' : '}';
}

}  // namespace

PropertyTree::Tree JsonParser::ParseJsonToPropertyTree(std::string_view text) {
    return Parser(text).ParseDocument();
}

std::string JsonParser::GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint) {
    std::string text;
    Write(text, tree);
    return prettyPrint ? JsonSupport::PrettyPrintJson(text) : text;
}

}  // namespace sw::Halvex
