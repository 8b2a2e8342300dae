/*
 * Fills described objects from XML, led by the types of their fields. `Fill` matches attributes
 * and child elements to fields; attributes go to `ReadText`, elements to `ReadElement`, which
 * passes on to `ReadText` when the element holds one plain text. Both choose by the kind of value
 * and call themselves for what is nested, and `ReadElement` comes back to `Fill` for records,
 * directly or through `ReadPointer`. The text of an event goes to `Bind`, which reads the
 * arguments with `ReadText` again.
 */
#include "engine/assets/field_reader.h"

#include <cctype>

#include <fmt/core.h>

#include "base/bound_call.h"
#include "base/json_record.h"
#include "base/text.h"
#include "base/type_registry.h"
#include "engine/assets/reference.h"
#include "engine/assets/resources.h"
#include "engine/assets/xml_content.h"
#include "engine/scene/component.h"

namespace sw {
namespace {

const Field& FieldOf(const Instance& record, const std::string& name, const XmlPlace& place) {
    const Field* field = record.type->FindField(name);
    if (!field) place.Fail(fmt::format("{} has no field '{}'.", record.type->Name(), name));
    return *field;
}

std::vector<std::string> Items(std::string_view text, std::string_view separator) {
    std::vector<std::string> items;
    // Blank text gives no items, not one empty item.
    if (IsBlank(text)) return items;
    for (const auto& item : Split(text, separator)) items.emplace_back(Trim(item));
    return items;
}

bool NamesAClass(const XmlNode& node) {
    return std::isupper(static_cast<unsigned char>(node.name[0])) != 0;
}

bool NamesAnAsset(std::string_view text) {
    return !text.empty() && !text.starts_with('@') && !text.starts_with("template:");
}

Instance LoadAsset(std::string_view text, const Type& type, const XmlPlace& place) {
    // A text such as #glow means something in the same file, so the name of that file goes in
    // front.
    return InstanceOf(Resources::Load((text.starts_with('#') ? place.File() : "") + std::string(text), type));
}

// Null unless the element stands for one text: <item value="x"/> or <item>x</item>.
const std::string* PlainValue(const ValueType& type, const XmlNode& node) {
    const bool hasFields = type.Kind() == ValueKind::Record || type.Kind() == ValueKind::Pointer;
    if (!node.children.empty()) return nullptr;
    if (node.attributes.empty()) return node.text.empty() && hasFields ? nullptr : &node.text;
    // The attributes of a record or pointer are its fields, so even a lone `value` is not its text
    // there.
    return hasFields || node.attributes.size() > 1 ? nullptr : node.Find("value");
}

}  // namespace

void FieldReader::Fill(const Instance& record, const XmlNode& node) const {
    if (auto* content = record.As<XmlContent>()) return content->Read(node);
    // Attributes come before child elements, and fields that the node does not name keep their
    // values.
    for (const XmlAttribute& attribute : node.attributes) Set(record, attribute);
    for (const XmlNode& child : node.children) {
        const Field& field = FieldOf(record, child.name, child);
        child.Locate([&] { field.edit(record.address, [&](void* value) { ReadElement(*field.type, value, child); }); },
                     child.name);
    }
}

void FieldReader::Set(const Instance& record, const XmlAttribute& attribute) const {
    const Field& field = FieldOf(record, attribute.name, attribute);
    const auto read = [&](void* value) { ReadText(*field.type, value, attribute.value, attribute); };
    attribute.Locate([&] { field.edit(record.address, read); }, attribute.name);
}

void FieldReader::ReadText(const ValueType& type, void* value, std::string_view text, const XmlPlace& place) const {
    switch (type.Kind()) {
        case ValueKind::Optional:
            type.Resize(value, 1);
            return ReadText(type.Element(), type.At(value, 0), text, place);
        case ValueKind::List: {
            const auto items = Items(text, ",");
            type.Resize(value, items.size());
            for (std::size_t i = 0; i < items.size(); ++i) ReadText(type.Element(), type.At(value, i), items[i], place);
            return;
        }
        case ValueKind::Pointer:
            // Empty text clears the pointer, an asset is loaded, and other classes get a new
            // object. That is set before the fall-through, because `Target` below has to return
            // it.
            if (text.empty()) return type.Reset(value);
            if (type.Declared().Is<Asset>()) return type.SetTarget(value, LoadAsset(text, type.Declared(), place));
            type.SetTarget(value, type.Declared().Create());
            [[fallthrough]];
        case ValueKind::Record: {
            // One text stands for a record's first field, as the id does for a reference to a definition.
            const Instance record = type.Target(value);
            const auto fields = record.type->Fields();
            if (fields.empty()) throw FormatError(type.Name() + " has no fields.");
            // If the first field is `id`, the text door sets `id` to door, so the order in which a
            // type describes its fields matters.
            return fields[0]->edit(record.address,
                                   [&](void* first) { ReadText(*fields[0]->type, first, text, place); });
        }
        case ValueKind::Reference:
            // An interface may be an asset's as well as a component's.
            if (NamesAnAsset(text) && !type.Declared().Is<Component>() && !type.Declared().Is<SceneObject>()) {
                return type.SetTarget(value, LoadAsset(text, type.Declared(), place));
            }
            return type.SetTarget(value, text.empty() ? Instance() : ResolveReference(text, scope, type.Declared()));
        case ValueKind::Event:
            // Calls are split at semicolons, since commas part their arguments.
            for (const std::string& call : Items(text, ";")) Bind(type, type.AsEvent(value), call, place);
            return;
        case ValueKind::Json: return detail::ReadJsonText(text, type, value);
        default: return type.FromText(value, text);
    }
}

void FieldReader::ReadElement(const ValueType& type, void* value, const XmlNode& node) const {
    if (type.Kind() == ValueKind::Optional) {
        type.Resize(value, 1);
        return ReadElement(type.Element(), type.At(value, 0), node);
    }
    if (const std::string* text = PlainValue(type, node)) {
        return type.Kind() == ValueKind::Map && text->empty() ? type.Reset(value) : ReadText(type, value, *text, node);
    }
    switch (type.Kind()) {
        case ValueKind::List:
            // Emptied before it is resized, so that items do not begin with what earlier ones
            // held.
            type.Reset(value);
            type.Resize(value, node.children.size());
            for (std::size_t i = 0; const XmlNode& item : node.children) {
                item.Locate([&] { ReadElement(type.Element(), type.At(value, i++), item); });
            }
            return;
        case ValueKind::Map:
            // A copy, so that `key` can be taken off: it is no field of the value, and an item
            // with `key` and `value` must be left with one attribute for `PlainValue`. The map is
            // not emptied first.
            for (XmlNode item : node.children) {
                const std::string key = item.Get("key");
                item.Remove("key");
                item.Locate([&] { ReadElement(type.Element(), type.Entry(value, key), item); });
            }
            return;
        case ValueKind::Record: return Fill(type.Target(value), node);
        case ValueKind::Pointer: return ReadPointer(type, value, node);
        default: node.Fail(fmt::format("<{}> must hold one {}.", node.name, type.Name()));
    }
}

void FieldReader::ReadPointer(const ValueType& type, void* value, const XmlNode& node) const {
    // A field element without attributes may wrap a single class element, as weapon around Sword.
    // Otherwise the element itself holds the fields, and gives the class if its name starts with a
    // capital.
    const bool wrapsAClass = !NamesAClass(node) && node.attributes.empty() && node.children.size() == 1;
    const XmlNode& source = wrapsAClass && NamesAClass(node.children[0]) ? node.children[0] : node;
    const bool isDeclared = !NamesAClass(source) || source.name == type.Declared().Name();
    const Instance object =
        (isDeclared ? type.Declared() : TypeRegistry::Global().Resolve(source.name, &type.Declared())).Create();
    // `OnEnabled` needs the filled fields, and the target is set last, so that an exception while
    // reading leaves the old one in place.
    Fill(object, source);
    if (Asset* asset = object.As<Asset>()) asset->OnEnabled();
    type.SetTarget(value, object);
}

void FieldReader::Bind(const ValueType& type, EventBase& event, std::string_view call, const XmlPlace& place) const {
    const std::size_t open = call.find('(');
    const std::string_view head = call.substr(0, open);
    // Searched in the head alone, so that the dot of an argument such as 1.5 does not count. The
    // last one is taken, which allows dots in the owner.
    const std::size_t dot = head.rfind('.');
    if (dot == std::string_view::npos || (open != std::string_view::npos && !call.ends_with(')'))) {
        throw FormatError(fmt::format("'{}' is not of the form @Object.Method(arguments).", call));
    }
    const std::string_view method = head.substr(dot + 1);
    // For @Door.Open(2, true) the owner is @Door, the method Open, and the arguments are 2 and
    // true. Without brackets there are none.
    const auto arguments =
        Items(open == std::string_view::npos ? "" : call.substr(open + 1, call.size() - open - 2), ",");

    BoundCall bound{ResolveActionOwner(head.substr(0, dot), scope, method)};
    bound.life = LifeOf(bound.target.As<Tracked>());
    // Chosen by the name, the number of arguments written here and the types of those that the
    // event passes.
    bound.action = &BoundCall::Choose(*bound.target.type, method, arguments.size(), type.Arguments());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const ValueType& parameter = *bound.action->parameters[i];
        // Written arguments fill the first parameters. Each is read as its parameter's type, so it
        // may be a reference or an asset too.
        ReadText(parameter, bound.fixedArguments.emplace_back(parameter.Create()).get(), arguments[i], place);
    }
    // Added last, so that a call with a bad argument does not reach the event.
    bound.AddTo(event);
}

}  // namespace sw
