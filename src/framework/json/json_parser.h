#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/config/property_tree.h"

namespace sw::Halvex {

enum class JsonObjectType { String, Object, Number, Boolean, Array, Null };

/// A value as the parser read it: its text, without quotes and escapes, and its kind.
class JsonProperty final : public TextProperty {
public:
    explicit JsonProperty(std::string text, JsonObjectType kind = JsonObjectType::String)
        : TextProperty(std::move(text)), objectType(kind), enquoteValue(kind == JsonObjectType::String) {}

    static PropertyTree::Property Null() { return std::make_shared<JsonProperty>("null", JsonObjectType::Null); }

    JsonObjectType objectType;
    bool enquoteValue;
};

struct JsonParser {
    /// Copying, writing and freeing a tree all recurse.
    static constexpr int maxDepth = 64;

    /// Takes bare words as texts, with an error line, and ignores stray commas and what follows the outermost bracket.
    /// Of two equal keys the later holds. Throws `InvalidJsonFormatException`.
    static PropertyTree::Tree ParseJsonToPropertyTree(std::string_view text);
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false);
};

/// One entry of a tree: either `property` or `tree` is set.
struct TreeEntry {
    /// Negative for a key that is no index.
    int Index() const;

    std::string key;
    PropertyTree::Property property;
    PropertyTree::Tree tree;
};

struct JsonSupport {
    /// The properties, then the child nodes.
    static std::vector<TreeEntry> Entries(const PropertyTree& tree);
    static std::vector<TreeEntry> EntriesByIndex(const PropertyTree& tree);

    /// `String` for whatever is no number, truth value or null.
    static JsonObjectType KindOfBareValue(std::string_view text);
    /// As JSON: bare where it was read so and still can be.
    static std::string ValueText(const TextProperty& property);
    static bool IsValidJsonNumber(std::string_view text);
    static std::string Escape(std::string_view text);
    /// Escaped and in quotes.
    static std::string Quote(std::string_view text);
    static std::string PrettyPrintJson(std::string_view text);
};

}  // namespace sw::Halvex
