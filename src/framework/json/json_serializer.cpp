/*
 * Writes any described value as JSON text, directly and without building a tree for it first.
 * Write chooses by kind; the entries of lists, maps and objects pass through WriteEntry, which
 * tracks their keys in currentPath and calls Write again. That path limits the depth, names the
 * place in messages and addresses generic data, which goes to the provider and not into the text.
 * The set of enumerations written by name is shared by all serializers.
 */
#include "framework/json/json_serializer.h"

#include <algorithm>
#include <set>

#include "base/immortal.h"
#include "base/json_record.h"
#include "base/text.h"
#include "framework/json/json_deserializer.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

// Holds addresses, so a type is found only through the same ValueType object that was registered.
std::set<const ValueType*>& EnumerationsByName() {
    static Immortal<std::set<const ValueType*>> enumerations;
    return *enumerations;
}

bool HasMark(const Field* field, std::string_view mark) {
    // The field is null for an outermost value, which therefore has no marks.
    return field && field->marks.Has(mark);
}

std::string WriteScalar(const ValueType& type, const void* value, const Field* field) {
    const bool asString = HasMark(field, JsonMark::serializeToJsonAsString) || EnumerationsByName().contains(&type);
    // Without a mark an enumerator is written as its number, so reordering an enumeration changes
    // what stored text means.
    if (type.Kind() == ValueKind::Enumeration && !asString) return ToText(type.ToInteger(value));

    std::string text = type.ToText(value);
    if (type.Info() == typeid(float)) text = ToShortestText(*static_cast<const float*>(value));
    if (type.Info() == typeid(double)) text = ToShortestText(*static_cast<const double*>(value));
    // Relies on the order of ValueKind: only kinds before Text can be bare. The text must also
    // read back as a number, truth value or null, so a real such as NaN is quoted.
    const bool isBare =
        !asString && type.Kind() < ValueKind::Text && JsonSupport::KindOfBareValue(text) != JsonObjectType::String;
    return isBare ? text : JsonSupport::Quote(text);
}

}  // namespace

// Affects each later Write, by any serializer. The set has no lock, so register before several
// threads write.
void JsonSerializer::MarkAsString(const ValueType& enumeration) {
    EnumerationsByName().insert(&enumeration);
}

std::string JsonSerializer::Write(const ValueType& type, const void* value, const Field* field) {
    if (type.IsScalar()) return WriteScalar(type, value, field);
    std::vector<std::string> items;
    switch (type.Kind()) {
        // The field is handed down, so its marks also apply to the value inside an optional, a
        // list or a map.
        case ValueKind::Optional: return type.Size(value) ? Write(type.Element(), type.At(value, 0), field) : "null";
        case ValueKind::List:
            for (std::size_t i = 0; i < type.Size(value); ++i) {
                items.push_back(WriteEntry(ToText(i), type.Element(), type.At(value, i), field));
            }
            return '[' + Join(items, ",") + ']';
        case ValueKind::Map:
            for (const std::string& key : type.Keys(value)) {
                // Entry wants a mutable map, hence the cast. The key comes from Keys, so it is
                // already there.
                const void* element = type.Entry(const_cast<void*>(value), key);
                items.push_back(JsonSupport::Quote(key) + ':' + WriteEntry(key, type.Element(), element, field));
            }
            return '{' + Join(items, ",") + '}';
        case ValueKind::Record:
        case ValueKind::Pointer:
            // The class name is needed where the declared class cannot tell the reader what to
            // create. An outermost value has no field, so it carries the name only if its class is
            // marked for that.
            return WriteObject(type.Target(value), (field && type.Declared().IsAbstract()) ||
                                                       HasMark(field, JsonMark::encodeInstanceTypeToJson) ||
                                                       HasMark(field, JsonMark::genericObject));
        case ValueKind::Json: return JsonText(*static_cast<const Json*>(value));
        default:
            Log::ErrorFormat("Unable to parse object {0} of type {1} with key {2}", Join(currentPath, "/"), type.Name(),
                             field ? field->Key() : "");
            // Keeps the surrounding text valid JSON although the value could not be written.
            return "null";
    }
}

std::string JsonSerializer::WriteEntry(const std::string& key, const ValueType& type, const void* value,
                                       const Field* field) {
    // Objects that point back to themselves would recurse without end. A path of 64 keys is the
    // longest allowed; one more entry throws.
    if (currentPath.size() == JsonParser::maxDepth) {
        throw InvalidOperationError("The object holds itself, or is nested too deeply for JSON.");
    }
    currentPath.push_back(key);
    std::string text = Write(type, value, field);
    currentPath.pop_back();
    return text;
}

std::string JsonSerializer::WriteObject(const Instance& object, bool encodesType) {
    if (!object) return "null";
    // A tree is already in JSON's shape, so it is written without a class name, even if one was
    // asked for.
    if (const auto* tree = object.As<PropertyTree>()) return JsonParser::GetJsonFromPropertyTree(*tree);
    if (const auto* custom = object.As<ICustomJsonSerialization>()) {
        // The tree that the class supplies comes back through this function and leaves by the
        // branch above.
        return WriteObject(InstanceOf(custom->Serialize()), false);
    }

    std::vector<std::string> members;
    // The name comes first among the members; JsonDeserializer::Create looks it up by this key to
    // choose the class.
    if (encodesType || object.type->HasMark(JsonMark::encodeInstanceTypeToJson)) {
        members.push_back(JsonSupport::Quote(instanceTypeKey) + ':' +
                          JsonSupport::Quote(ReflectionUtility::AssemblyQualifiedName(*object.type)));
    }
    for (const Field* field : ReflectionUtility::GetAllFieldsForType(*object.type)) {
        if (!IsWritten(*field)) continue;
        field->read(object.address, [&](const void* value) {
            // With a provider the field leaves no member in the text. Without one it is written
            // like any other, its class name included if it is an object.
            if (HasMark(field, JsonMark::genericObject) && args.dataProvider) return WriteGenericData(*field, value);
            members.push_back(JsonSupport::Quote(field->Key()) + ':' +
                              WriteEntry(field->Key(), *field->type, value, field));
        });
    }
    return '{' + Join(members, ",") + '}';
}

// The extra marks from the arguments affect writing only; the deserializer tests IsSerializable
// alone and still reads such fields.
bool JsonSerializer::IsWritten(const Field& field) const {
    return IsSerializable(field) &&
           std::ranges::none_of(args.dontSerializeFieldAttributesTypes,
                                [&](const std::string& mark) { return field.marks.Has(mark); });
}

void JsonSerializer::WriteGenericData(const Field& field, const void* value) {
    try {
        // Doubled braces are literal ones. The value is written before the provider is touched, so
        // an error in it leaves the earlier entry in place.
        const std::string text =
            Format("{{\"{0}\":{1},\"{2}\":{3}}}", instanceTypeKey, JsonSupport::Quote(field.type->Name()),
                   instanceValueKey, WriteEntry(field.Key(), *field.type, value, &field));
        // At this point the path names the object that owns the field: for the third item of a
        // list in field "a", it is "a/2".
        const auto owner = args.dataProvider->GetOrCreateGenericData(Join(currentPath, "/"));
        // The earlier entry may be a property or a child node, so both are removed before the new
        // one is added.
        owner->RemoveProperty(field.Key());
        owner->RemovePropertyTree(field.Key());
        owner->AddPropertyTree(field.Key(), JsonParser::ParseJsonToPropertyTree(text));
        // Reached only once the new tree is stored.
        args.dataProvider->MarkDirty();
    } catch (const FormatError&) {
        // The error ends here, so only this field is lost and the rest of the object is still
        // written.
        Log::ErrorFormat("Unable to serialize generic object object {0} of type {1}", field.Key(), field.type->Name());
    } catch (const ArgumentError&) {
        Log::ErrorFormat("Could not serialize generic data of the {0}", field.Key());
    }
}

}  // namespace sw::Halvex
