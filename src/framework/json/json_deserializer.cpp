/*
 * Turns property trees into values of any described type. Read takes a plain entry as text through
 * TryParseValueType, and sends a subtree to the branch for its kind; objects go through Create or
 * Fill, which call Read again for each matching field. Text that does not fit is logged and
 * reading goes on, whereas a bad index in a fixed-size array throws. The only state is the
 * arguments, which hold for the whole recursion.
 */
#include "framework/json/json_deserializer.h"

#include <nlohmann/json.hpp>

#include "base/parse.h"
#include "base/text.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

// The value must be exactly a T, since the cast from void* is not checked. An empty result leaves
// it alone.
template <class T>
bool Store(const std::optional<T>& parsed, void* value) {
    if (parsed) *static_cast<T*>(value) = *parsed;
    return parsed.has_value();
}

// Only FormatError counts as "does not fit"; other exceptions pass through to the caller.
bool TryFromText(std::string_view text, const ValueType& type, void* value) {
    try {
        type.FromText(value, text);
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

bool TryParseWhole(std::string_view text, const ValueType& type, void* value) {
    // One character for a char is the character itself, so "7" stores '7' and not the number 7.
    // This comes before trimming, so that a single space survives.
    if (type.Info() == typeid(char) && text.size() == 1) return Store(std::optional(text.front()), value);
    const std::string digits = Trim(text);
    // The bool serves as an offset of 0 or 1 and drops one leading plus sign: "+5" is parsed as
    // "5".
    return TryFromText(std::string_view(digits).substr(digits.starts_with('+')), type, value);
}

// What a field that takes anything gets: lists, maps, and every plain value as its text.
Json Untyped(const PropertyTree& tree) {
    const bool isArray = tree.hasSequentialLayout;
    Json json = isArray ? Json::array() : Json::object();
    for (const TreeEntry& entry : isArray ? JsonSupport::EntriesByIndex(tree) : JsonSupport::Entries(tree)) {
        // Both forms start the slot as a JSON null, which is what an entry with the text "null"
        // keeps.
        Json& slot = isArray ? json.emplace_back() : json[entry.key];
        if (entry.tree) {
            slot = Untyped(*entry.tree);
        } else if (entry.property->Value() != "null") {
            // Stored as a string whatever its kind was, so the number 5 becomes "5".
            slot = entry.property->Value();
        }
    }
    return json;
}

}  // namespace

// Used for reading and writing alike, so both agree on the set of fields. SerializeToJson
// overrules NonSerialized but not DontSerializeToJson: a field with all three marks is left out.
bool IsSerializable(const Field& field) {
    const ValueKind kind = field.type->Kind();
    return field.read && kind != ValueKind::Event && kind != ValueKind::Reference &&
           !field.marks.Has(JsonMark::dontSerializeToJson) &&
           (!field.marks.Has(JsonMark::nonSerialized) || field.marks.Has(JsonMark::serializeToJson));
}

bool IsPlainValue(const ValueType& type) {
    return type.IsScalar() && type.Kind() != ValueKind::Text;
}

bool JsonDeserializer::TryParseValueType(std::string_view text, const ValueType& type, void* value) {
    switch (type.Kind()) {
        case ValueKind::Boolean: return Store(TryParseBool(text), value);
        case ValueKind::Integer:
        case ValueKind::Enumeration: return TryParseWhole(text, type, value);
        case ValueKind::Real:
            return type.Info() == typeid(float) ? Store(TryParseFloat(text), value)
                                                : Store(TryParseDouble(text), value);
        case ValueKind::Text:
        case ValueKind::Formatted: return TryFromText(text, type, value);
        // The text becomes a JSON string; it is not parsed as JSON.
        case ValueKind::Json: return Store(std::optional<Json>(std::in_place, text), value);
        case ValueKind::Optional: {
            // The optional needs an element to parse into, so it is grown first and put back on
            // failure. An empty optional integer given "abc" goes from size 0 to 1 and back to 0;
            // one that held a number keeps it.
            const std::size_t oldSize = type.Size(value);
            type.Resize(value, 1);
            if (TryParseValueType(text, type.Element(), type.At(value, 0))) return true;
            type.Resize(value, oldSize);
            return false;
        }
        // Lists, maps, records and pointers cannot be made from plain text.
        default: return false;
    }
}

void JsonDeserializer::ReportBadValue(std::string_view field, std::string_view text) {
    Log::ErrorFormat("Can't parse and match type for field: {0} with value '{1}'", field, text);
}

void JsonDeserializer::Read(const TreeEntry& entry, const ValueType& type, void* value) const {
    if (entry.tree) return Read(entry.tree, type, value, entry.key);
    const std::string& text = entry.property->Value();
    if (text == "null") {
        // With NullToString a text field receives the word "null" itself. A type that cannot parse
        // the word falls through to the reset below.
        const bool isKeptAsText =
            args.stringNullTreatment == StringNullTreatment::NullToString && TryParseValueType(text, type, value);
        // Keeping declared values covers plain values only: an integer declared as 3 stays 3, but
        // a text is reset.
        if (!isKeptAsText && !(args.keepsDeclaredValues && IsPlainValue(type))) type.Reset(value);
    } else if (!TryParseValueType(text, type, value)) {
        ReportBadValue(entry.key, text);
        // For "abc" in an integer field declared as 3, this resets the field by default and leaves
        // 3 with keepsDeclaredValues.
        if (!args.keepsDeclaredValues) type.Reset(value);
    }
}

void JsonDeserializer::Read(const PropertyTree::Tree& tree, const ValueType& type, void* value,
                            std::string_view name) const {
    switch (type.Kind()) {
        case ValueKind::Optional:
            // The bool is the new size. An optional scalar cannot come from a subtree, so it ends
            // up empty and is reported; any other element type gets one element to read into.
            type.Resize(value, !type.Element().IsScalar());
            return type.Size(value) ? Read(tree, type.Element(), type.At(value, 0), name)
                                    : ReportBadValue(name, JsonParser::GetJsonFromPropertyTree(*tree));
        // The pointer gets a newly created object; the one it pointed to is not filled.
        case ValueKind::Pointer: return type.SetTarget(value, Create(tree, type.Declared()));
        // Reset first, so that fields without an entry do not keep values from an earlier read.
        case ValueKind::Record: type.Reset(value); return Fill(*tree, type.Target(value));
        case ValueKind::List: return ReadList(*tree, type, value);
        case ValueKind::Map:
            type.Reset(value);
            for (const TreeEntry& entry : JsonSupport::Entries(*tree)) {
                Read(entry, type.Element(), type.Entry(value, entry.key));
            }
            return;
        case ValueKind::Json: *static_cast<Json*>(value) = Untyped(*tree); return;
        default: return ReportBadValue(name, JsonParser::GetJsonFromPropertyTree(*tree));
    }
}

void JsonDeserializer::ReadList(const PropertyTree& tree, const ValueType& type, void* list) const {
    const std::vector<TreeEntry> entries = JsonSupport::EntriesByIndex(tree);
    type.Reset(list);
    type.Resize(list, entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A fixed-size array honours the index in the tree, while a growing list packs its
        // entries. With keys 0 and 2, the array fills slots 0 and 2 and the list fills slots 0 and
        // 1.
        const std::size_t index = type.IsFixedSize() ? entries[i].Index() : i;
        // A key that is no index gives a negative number, which turns into a huge unsigned one and
        // fails this same test.
        if (index >= type.Size(list)) throw FormatError(Format("'{0}' is no index of the array.", entries[i].key));
        Read(entries[i], type.Element(), type.At(list, index));
    }
}

Instance JsonDeserializer::Create(const PropertyTree::Tree& tree, const Type& declared) const {
    // A property tree is wanted as it is, so no object is created or filled.
    if (&declared == &TypeOf<PropertyTree>()) return InstanceOf(tree);
    const auto typeName = tree->GetProperty(instanceTypeKey);
    const Type* named = typeName ? ReflectionUtility::GetTypeIncludingFormerNames(typeName->Value()) : nullptr;
    // A name that is unknown, or whose class is not a kind of the declared one, falls back to the
    // declared class, so the result always fits the pointer it is stored in.
    const Instance object = ReflectionUtility::CreateInstance(named && named->Is(declared) ? named : &declared);
    Fill(*tree, object);
    return object;
}

void JsonDeserializer::Fill(const PropertyTree& tree, const Instance& object) const {
    // A class with its own format gets the whole tree, and its described fields are not looked at.
    if (auto* custom = object.As<ICustomJsonSerialization>()) {
        custom->Deserialize(tree);
    } else {
        // Plain properties come before child nodes, so fields are not necessarily set in the order
        // of the text.
        for (const TreeEntry& entry : JsonSupport::Entries(tree)) {
            const Field* field = object.type->FindField(entry.key);
            // The type name entry of an object also passes here and is skipped like any key
            // without a field.
            if (!field || !IsSerializable(*field)) continue;
            field->edit(object.address, [&](void* value) { Read(entry, *field->type, value); });
        }
    }
    // Runs after either way of filling. Nested objects were finished inside Read, so their
    // callbacks come before that of the object that holds them.
    if (auto* callback = object.As<IDeserializationCallback>()) callback->OnDeserialization();
}

}  // namespace sw::Halvex
