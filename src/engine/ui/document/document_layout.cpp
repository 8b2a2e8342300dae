/*
 * Turns parsed XML into a tree of elements. The constructor takes the style sheets out of the
 * root's attributes and keeps the other nodes, and each call of `Build` walks these to make a new
 * tree. `BuildElement` creates one element, sets its attributes and then adds its children by
 * calling itself.
 */
#include "engine/ui/document/document_layout.h"

#include <fmt/core.h>

#include "base/text.h"
#include "base/type_registry.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/resources.h"
#include "engine/ui/document/element.h"
#include "engine/ui/document/style_sheet.h"

namespace sw::Doc {
namespace {

void ReadAttributes(const Instance& instance, const XmlNode& node) {
    // In the order of the class's fields, so that a slider has its range before its value.
    for (const Field* field : instance.type->Fields()) {
        const auto attribute = std::ranges::find(node.attributes, field->name, &XmlAttribute::name);
        if (attribute != node.attributes.end()) FieldReader().Set(instance, *attribute);
    }
    Element& element = *instance.As<Element>();
    // Fields were set above, so this pass skips them and deals with class names and style
    // properties.
    for (const XmlAttribute& attribute : node.attributes) {
        if (attribute.name == "class") {
            for (const std::string& name : Split(attribute.value, ' ', EmptyParts::Remove)) element.AddClass(name);
        } else if (!instance.type->FindField(attribute.name) && !element.EditStyle().Read(attribute)) {
            attribute.Fail(fmt::format("{} has no field or style property '{}'.", node.name, attribute.name));
        }
    }
}

std::shared_ptr<Element> BuildElement(const Type& type, const XmlNode& node) {
    const Instance instance = node.Locate([&] { return type.Create(); });
    ReadAttributes(instance, node);
    auto element = instance.AsShared<Element>();
    for (const XmlNode& child : node.children) {
        const Type* kind =
            child.Locate([&] { return &TypeRegistry::Global().Resolve(child.name, &TypeOf<Element>()); });
        element->Add(BuildElement(*kind, child));
    }
    return element;
}

}  // namespace

DocumentLayout::DocumentLayout(XmlNode itsRoot) : root(std::move(itsRoot)) {
    if (const std::string* names = root.Find("styleSheets")) {
        for (const std::string& sheet : Split(*names, ',', EmptyParts::Remove)) {
            styleSheets.push_back(root.Locate([&] { return Resources::Load<StyleSheet>(Trim(sheet)); }));
        }
        root.Remove("styleSheets");
    }
    // The tree is dropped at once: building it here makes a faulty layout fail while it is loaded.
    // `styleSheets` has to be removed before, as `ReadAttributes` would look for a style property
    // of that name.
    Build();
}

std::shared_ptr<Element> DocumentLayout::Build() const {
    return BuildElement(TypeOf<Element>(), root);
}

}  // namespace sw::Doc
