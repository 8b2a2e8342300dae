/*
 * Expands a resource's XML into a tree with its constants, styles, conditions, repeats, includes
 * and templates worked in. `LoadXml` keeps one `Expander`, which first reads the style sheets that
 * later files draw on. `ExpandChildren` then handles directives in document order and passes other
 * elements to `ExpandElement`, which fetches an object's template through `Apply`. The merge
 * functions lay what the use wrote over the template's object, so the use wins.
 */
#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "base/parse.h"
#include "base/text.h"
#include "engine/assets/constants.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/xml.h"

namespace sw {
namespace {

// Each step into an element, repeat, include or template adds one. Depth 100 still expands and 101
// fails, which ends the recursion of a file that uses itself.
constexpr int maxDepth = 100;

// Searches depth first in document order, below `node` but not `node` itself. Elements that are
// not objects are skipped with all they hold.
XmlNode* FindObject(XmlNode& node, FunctionRef<bool(const XmlNode&)> isWanted) {
    for (XmlNode& child : node.children) {
        if (!IsObjectElement(child.name)) continue;
        if (isWanted(child)) return &child;
        if (XmlNode* found = FindObject(child, isWanted)) return found;
    }
    return nullptr;
}

XmlNode& FindOverridden(XmlNode& root, const XmlNode& override) {
    XmlNode* at = &root;
    // Each step is looked for at any depth below the last match: `a/b` takes the first object
    // named `a`, then the first `b` inside it. It does not go back to a second `a` if the first
    // holds no `b`.
    for (const std::string& step : Split(override.Get("path"), "/")) {
        at = FindObject(*at, [&](const XmlNode& node) { return node.Find("name") && *node.Find("name") == step; });
        if (!at) override.Fail(fmt::format("The template has no object '{}'.", step));
    }
    return *at;
}

void MergeComponent(XmlNode& component, XmlNode changes) {
    for (const XmlAttribute& attribute : changes.attributes) component.Set(attribute);
    for (XmlNode& field : changes.children) {
        // A field may stand as an attribute or as child elements, so both old forms go. The new
        // children are added only after the loop: added within it, the second of two with one name
        // would erase the first.
        component.Remove(field.name);
        std::erase_if(component.children, [&](const XmlNode& old) { return old.name == field.name; });
    }
    std::ranges::move(changes.children, std::back_inserter(component.children));
}

// Works what a template's user wrote into one of the template's objects.
void MergeObject(XmlNode& object, XmlNode changes) {
    for (const XmlAttribute& attribute : changes.attributes) object.Set(attribute);
    for (XmlNode& child : changes.children) {
        if (child.name == "Override") {
            XmlNode& target = FindOverridden(object, child);
            // Otherwise the path would be set on the target as an attribute. Overrides nested in
            // this one count their paths from the target.
            child.Remove("path");
            MergeObject(target, std::move(child));
        } else if (const auto old = std::ranges::find(object.children, child.name, &XmlNode::name);
                   old != object.children.end() && !IsObjectElement(child.name)) {
            MergeComponent(*old, std::move(child));
        } else {
            object.children.push_back(std::move(child));
        }
    }
}

// The use's own objects go into the template's slot, which is then used up.
void MergeUse(XmlNode& object, XmlNode use) {
    if (XmlNode* slot = FindObject(object, [](const XmlNode& node) { return node.Find("slot") != nullptr; })) {
        // Left in place, the mark would be found again when this object is part of a template that
        // another use fills.
        slot->Remove("slot");
        // Moves the objects to the end, in their old order, and returns that tail. The rest is
        // merged into the template's object itself; without a slot, the objects are appended there
        // too.
        const auto objects = std::ranges::stable_partition(
            use.children, [](const XmlNode& node) { return !IsObjectElement(node.name); });
        std::ranges::move(objects, std::back_inserter(slot->children));
        use.children.erase(objects.begin(), objects.end());
    }
    MergeObject(object, std::move(use));
}

// Expansion grows its vectors by appending. A file of assets is kept for the run, so it drops the spare room.
void Trim(XmlNode& node) {
    node.attributes.shrink_to_fit();
    node.children.shrink_to_fit();
    for (XmlNode& child : node.children) Trim(child);
}

class Expander {
public:
    Expander() {
        for (const std::string& sheet : Resources::List("style", ".xml")) {
            if (const XmlNode& root = ReadXml(sheet); root.name == "Styles") ExpandChildren(root, shared, 0);
        }
    }

    XmlNode ExpandFile(const std::string& resource) {
        const XmlNode& root = ReadXml(resource);
        if (root.name != "Template") return ExpandElement(root, shared, 0);
        XmlNode noArguments;
        return XmlNode{root, root.name, {}, {}, Apply(root, noArguments, 0)};
    }

private:
    static XmlAttribute Substituted(XmlAttribute attribute, const Constants& constants) {
        attribute.value = attribute.Locate([&] { return constants.Substitute(attribute.value); }, attribute.name);
        return attribute;
    }

    XmlNode ExpandAttributes(const XmlNode& source, const Constants& constants) const {
        XmlNode node{source, source.name, source.Locate([&] { return constants.Substitute(source.text); })};
        // Styles go in first, in the order named, so a later style beats an earlier one and the
        // element's own attributes beat them all.
        if (const std::string* names = source.Find("style")) {
            for (const std::string& name : Split(source.Locate([&] { return constants.Substitute(*names); }), " ")) {
                if (name.empty()) continue;
                const auto style = styles.find(name);
                if (style == styles.end()) source.Fail(fmt::format("There is no style '{}'.", name));
                for (const XmlAttribute& attribute : style->second) node.Set(attribute);
            }
        }
        for (const XmlAttribute& attribute : source.attributes) {
            if (attribute.name != "style" && attribute.name != "when") node.Set(Substituted(attribute, constants));
        }
        return node;
    }

    XmlNode ExpandElement(const XmlNode& source, const Constants& constants, int depth) {
        XmlNode node = ExpandAttributes(source, constants);
        // Constants defined among the children go into this scope and end with the element.
        Constants inner(&constants);
        node.children = ExpandChildren(source, inner, depth + 1);
        if (!node.Find("template") || !IsObjectElement(node.name)) return node;

        const std::string name = node.Get("template");
        node.Remove("template");
        // `Apply` takes the parameters out of `node`; the attributes left over are set on the
        // object by the merge. The children were expanded above, with the constants of the place
        // of use and not the template's.
        auto content = Apply(node.Locate([&] { return std::cref(ReadXml(name)); }), node, depth + 1);
        std::erase_if(content, [](const XmlNode& element) { return element.name == "Assets"; });
        if (content.size() != 1) node.Fail(fmt::format("The template '{}' must hold one object.", name));
        XmlNode object = std::move(content[0]);
        MergeUse(object, std::move(node));
        return object;
    }

    // The content of a file. Its root's attributes are parameters, and are taken out of `use` where that gives them.
    std::vector<XmlNode> Apply(const XmlNode& root, XmlNode& use, int depth) {
        // With `shared` as the parent, a template or included file sees none of its user's
        // constants, only what it is handed as parameters.
        Constants constants(&shared);
        for (const XmlAttribute& parameter : root.attributes) {
            const std::string* given = use.Find(parameter.name);
            // A default may refer to parameters listed before it, while a given value has been
            // substituted already. `given` points into `use`, so the removal must come after.
            constants.Define(parameter.name, given ? *given : Substituted(parameter, constants).value);
            use.Remove(parameter.name);
        }
        return ExpandChildren(root, constants, depth);
    }

    static bool IsLeftOut(const XmlNode& source, const Constants& constants) {
        if (!source.Find("when")) return false;
        const std::string condition = source.Locate([&] { return constants.Substitute(source.Get("when")); });
        return condition.empty() || condition == "false" || condition == "0";
    }

    std::vector<XmlNode> ExpandChildren(const XmlNode& parent, Constants& constants, int depth) {
        if (depth > maxDepth) parent.Fail("Nested too deeply: does a template or include use itself?");
        std::vector<XmlNode> nodes;
        const auto append = [&nodes](std::vector<XmlNode> more) { std::ranges::move(more, std::back_inserter(nodes)); };
        for (const XmlNode& source : parent.children) {
            // Tested before the directives, so `when` works on constants, styles, repeats and
            // includes as well.
            if (IsLeftOut(source, constants)) continue;
            if (source.name == "Constant") {
                const XmlNode node = ExpandAttributes(source, constants);
                constants.Define(node.Get("name"), node.Get("value"));
            } else if (source.name == "Style" && parent.name == "Styles") {
                XmlNode node = ExpandAttributes(source, constants);
                node.Remove("name");
                styles[source.Get("name")] = std::move(node.attributes);
            } else if (source.name == "Repeat") {
                append(ExpandRepeat(source, constants, depth));
            } else if (source.name == "Include") {
                append(ExpandInclude(source, constants, depth));
            } else {
                nodes.push_back(ExpandElement(source, constants, depth));
            }
        }
        return nodes;
    }

    std::vector<XmlNode> ExpandRepeat(const XmlNode& source, const Constants& constants, int depth) {
        const XmlNode repeat = ExpandAttributes(source, constants);
        const int count = repeat.Locate([&] { return ParseInt(repeat.Get("count")); });
        std::vector<XmlNode> nodes;
        for (int i = 0; i < count; ++i) {
            // A fresh scope for each pass drops the constants of the last one. A count of 3 gives
            // the indices 0, 1 and 2; zero or less gives no nodes.
            Constants inner(&constants);
            inner.Define(repeat.Find("index") ? repeat.Get("index") : "i", std::to_string(i));
            std::ranges::move(ExpandChildren(source, inner, depth + 1), std::back_inserter(nodes));
        }
        return nodes;
    }

    std::vector<XmlNode> ExpandInclude(const XmlNode& source, const Constants& constants, int depth) {
        XmlNode include = ExpandAttributes(source, constants);
        const XmlNode& root = include.Locate([&] { return std::cref(ReadXml(include.Get("file"))); });
        include.Remove("file");
        auto content = Apply(root, include, depth + 1);
        // `Apply` has removed what the file's root declares, so an attribute still here matches no
        // parameter.
        if (!include.attributes.empty()) {
            include.Fail(fmt::format("'{}' has no parameter '{}'.", root.File(), include.attributes[0].name));
        }
        return content;
    }

    Constants shared;
    std::map<std::string, std::vector<XmlAttribute>> styles;
};

}  // namespace

std::shared_ptr<const XmlNode> LoadXml(const std::string& resource) {
    static Expander expander;
    static std::map<std::string, std::weak_ptr<const XmlNode>> inUse;
    // Only a weak reference is kept: callers share a tree while one of them holds it, and after
    // that the file is expanded again. If expansion throws, the entry stays empty and the next
    // call starts afresh.
    std::weak_ptr<const XmlNode>& entry = inUse[resource];
    if (auto expanded = entry.lock()) return expanded;
    auto expanded = std::make_shared<XmlNode>(expander.ExpandFile(resource));
    if (expanded->name == "Assets") Trim(*expanded);
    entry = expanded;
    return expanded;
}

}  // namespace sw
