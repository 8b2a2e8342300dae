#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/ui/document/style.h"

namespace sw {
struct XmlNode;
}

namespace sw::Doc {

class Element;

/// A `<StyleSheet>` resource. Of the rules that match an element the later wins, however exact their selectors.
class StyleSheet : public Asset {
public:
    /// Throws `XmlError`.
    explicit StyleSheet(const XmlNode& root);

    void Apply(const Element& element, Style& style) const;

private:
    /// What one element must be.
    struct Step {
        bool Matches(const Element& element) const;

        std::string name;
        std::vector<std::string> classes;
        /// Whether the step before it must match its parent, rather than any element around it.
        bool isChild = false;
    };
    using Selector = std::vector<Step>;

    struct Rule {
        std::vector<Selector> selectors;
        Style style;
    };

    static Selector ParseSelector(std::string_view text);
    static bool Matches(std::span<const Step> steps, const Element& element);

    std::vector<Rule> rules;
};

}  // namespace sw::Doc
