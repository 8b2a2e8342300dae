/*
 * Reads XML files into trees of `XmlNode` in which every element and attribute knows its file and
 * line, so that later errors can say where they arose. `ReadXml` finds and parses a file once and
 * caches the tree, which `Converter` makes from the parser's document. The other methods look up
 * and change attributes and report faults through `XmlPlace::Fail`.
 */
#include "engine/assets/xml.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "base/files.h"
#include "base/immortal.h"
#include "engine/assets/resources.h"

namespace sw {
namespace {

// On the main thread only, where every file is read.
const std::string* Interned(const std::string& name) {
    static Immortal<std::set<std::string>> names;
    // Elements of a set never move, so the address stays good. A name that is already there gives
    // the earlier address.
    return &*names->insert(name).first;
}

// Sized exactly, since the files are kept for the run.
class Converter {
public:
    Converter(const std::string& itsFile, const std::string& itsText) : file(Interned(itsFile)), text(itsText) {}

    /// Offsets must not decrease from call to call.
    XmlPlace PlaceAt(std::ptrdiff_t offset) {
        // An offset before `counted`, such as the parser's -1 for an unknown position, becomes
        // `counted` and gives the line of the previous place.
        offset = std::clamp<std::ptrdiff_t>(offset, counted, std::ssize(text));
        line += static_cast<int>(std::count(text.begin() + counted, text.begin() + offset, '\n'));
        counted = offset;
        return {file, line};
    }

    // Takes the place of an element before those of its children, in file order, as `PlaceAt`
    // requires.
    XmlNode Convert(pugi::xml_node element) {
        XmlNode node{PlaceAt(element.offset_debug()), element.name(), element.child_value()};
        std::size_t attributes = 0;
        std::size_t children = 0;
        for ([[maybe_unused]] pugi::xml_attribute attribute : element.attributes()) ++attributes;
        for (pugi::xml_node child : element.children()) children += child.type() == pugi::node_element;
        node.attributes.reserve(attributes);
        node.children.reserve(children);
        for (pugi::xml_attribute attribute : element.attributes()) {
            // The parser accepts repeated attributes, so they are caught here.
            if (node.Find(attribute.name())) node.Fail(fmt::format("'{}' is given twice.", attribute.name()));
            // The attribute gets the place of its element, even if it stands on a later line.
            node.attributes.push_back({node, attribute.name(), attribute.value()});
        }
        for (pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element) node.children.push_back(Convert(child));
        }
        return node;
    }

private:
    const std::string* file;
    const std::string& text;
    std::ptrdiff_t counted = 0;
    int line = 1;
};

}  // namespace

// A place that was never set points here, so `file` can be read without a null test.
const std::string XmlPlace::noFile;

void XmlPlace::Fail(std::string_view message) const {
    throw XmlError(fmt::format("{}.xml:{}: {}", *file, line, message));
}

const std::string* XmlNode::Find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &XmlAttribute::name);
    // Points into `attributes`, so it holds only until they are changed.
    return found != attributes.end() ? &found->value : nullptr;
}

const std::string& XmlNode::Get(std::string_view attribute) const {
    const std::string* value = Find(attribute);
    if (!value) Fail(fmt::format("<{}> needs the attribute '{}'.", name, attribute));
    return *value;
}

void XmlNode::Set(const XmlAttribute& attribute) {
    // The whole attribute is replaced, including its place, so a later error points to where the
    // new value came from.
    const auto found = std::ranges::find(attributes, attribute.name, &XmlAttribute::name);
    if (found != attributes.end()) {
        *found = attribute;
    } else {
        attributes.push_back(attribute);
    }
}

void XmlNode::AllowOnly(std::initializer_list<std::string_view> known) const {
    for (const XmlAttribute& attribute : attributes) {
        if (std::ranges::find(known, attribute.name) == known.end()) {
            // Reports the attribute's own place, which may differ from the element's.
            attribute.Fail(fmt::format("<{}> has no attribute '{}'.", name, attribute.name));
        }
    }
}

void XmlNode::Remove(std::string_view attribute) {
    std::erase_if(attributes, [&](const XmlAttribute& candidate) { return candidate.name == attribute; });
}

const XmlNode& ReadXml(const std::string& resource) {
    // Entries are never removed and a map does not move them, so the returned reference holds
    // while other files are added. A file that fails is not entered and is read again next time.
    static std::map<std::string, XmlNode> cache;
    if (const auto cached = cache.find(resource); cached != cache.end()) return cached->second;

    const auto path = Resources::FindFile(resource, {".xml"});
    if (!path) throw FormatError(fmt::format("There is no file '{}.xml'.", resource));
    const std::string text = ReadFile(*path);
    Converter converter(resource, text);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) converter.PlaceAt(result.offset).Fail(result.description());
    return cache.emplace(resource, converter.Convert(document.document_element())).first->second;
}

}  // namespace sw
