/*
 * Reads rules, each a list of selectors with one style, and overlays the styles of the matching
 * rules on an element's style. A selector is parsed into steps from the outermost element inwards,
 * and matched from the last step, which the element itself must fit, out through its parents.
 */
#include "engine/ui/document/style_sheet.h"

#include <fmt/core.h>

#include "base/text.h"
#include "engine/assets/xml.h"
#include "engine/ui/document/element.h"

namespace sw::Doc {

StyleSheet::StyleSheet(const XmlNode& root) {
    for (const XmlNode& node : root.children) {
        if (node.name != "Rule") node.Fail(fmt::format("A style sheet holds <Rule> elements, not <{}>.", node.name));
        Rule& rule = rules.emplace_back();
        for (const std::string& selector : Split(node.Get("for"), ',')) {
            rule.selectors.push_back(node.Locate([&] { return ParseSelector(selector); }));
        }
        for (const XmlAttribute& attribute : node.attributes) {
            // "for" was used up above; any other attribute must be a style property, so a misspelt
            // one is reported.
            if (attribute.name == "for" || rule.style.Read(attribute)) continue;
            attribute.Fail(fmt::format("There is no style property '{}'.", attribute.name));
        }
    }
}

void StyleSheet::Apply(const Element& element, Style& style) const {
    const auto matches = [&](const Selector& selector) { return Matches(selector, element); };
    // Sheet order is what lets a later rule win. A rule is overlaid once, however many of its
    // selectors match.
    for (const Rule& rule : rules) {
        if (std::ranges::any_of(rule.selectors, matches)) style.Overlay(rule.style);
    }
}

StyleSheet::Selector StyleSheet::ParseSelector(std::string_view text) {
    const FormatError fault(fmt::format("'{}' is not a selector such as '#name > .class:state'.", Trim(text)));
    Selector selector;
    bool isChild = false;
    for (const std::string& word : Split(text, ' ', EmptyParts::Remove)) {
        if (word == ">") {
            // Refuses a '>' with nothing before it, or a second one in a row. Otherwise the flag
            // waits for the next step, which takes and clears it.
            if (selector.empty() || std::exchange(isChild, true)) throw fault;
            continue;
        }
        Step& step = selector.emplace_back(Step{.isChild = std::exchange(isChild, false)});
        for (std::string_view rest = word; !rest.empty();) {
            // The search starts at 1 to skip the term's own mark: "#name.big:hover" splits into
            // "#name", ".big" and ":hover".
            const std::string_view term = rest.substr(0, rest.find_first_of(".#:", 1));
            rest.remove_prefix(term.size());
            // A lone mark names nothing, and a '>' needs spaces around it: ".a>.b" is refused.
            if (term.size() < 2 || term.contains('>')) throw fault;
            switch (term[0]) {
                case '#': step.name = term.substr(1); break;
                case '.': step.classes.emplace_back(term.substr(1)); break;
                // A state is a class whose name starts with the colon.
                case ':': step.classes.emplace_back(term); break;
                default: throw fault;
            }
        }
    }
    // Refuses empty text and a trailing '>'. Matches relies on there being at least one step.
    if (selector.empty() || isChild) throw fault;
    return selector;
}

bool StyleSheet::Step::Matches(const Element& element) const {
    return (name.empty() || name == element.name) &&
           std::ranges::all_of(classes, [&](const std::string& wanted) { return element.HasClass(wanted); });
}

bool StyleSheet::Matches(std::span<const Step> steps, const Element& element) {
    if (!steps.back().Matches(element)) return false;
    if (steps.size() == 1) return true;
    // Tries the remaining steps on each element further out, not just the first that fits: for ".a
    // > .b .c", a near .b without an .a parent does not stop a farther one from matching. A child
    // step tries the parent alone.
    for (const Element* outer = element.Parent(); outer; outer = outer->Parent()) {
        if (Matches(steps.first(steps.size() - 1), *outer)) return true;
        if (steps.back().isChild) break;
    }
    return false;
}

}  // namespace sw::Doc
