/*
 * Joins the parser, the serializer and the deserializer behind the static functions of Json.
 * Reading takes two steps, from text to property tree and from tree to value, while writing goes
 * straight from the value to text.
 */
#include "framework/json/json.h"

#include "framework/json/json_deserializer.h"
#include "framework/json/json_serializer.h"
#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex::Serialization {
namespace {

// The result matters as well as the throw: callers test it, so a null tree is not read even if
// Throw returns.
bool IsGiven(const PropertyTree::Tree& tree) {
    if (!tree) Exceptions::Throw(ArgumentError("Property tree cannot be null"));
    return tree != nullptr;
}

}  // namespace

std::string Json::Serialize(const ValueType& type, const void* value, const JsonSerializationArgs& args) {
    // Pretty printing is a second pass over the finished text.
    const std::string text = JsonSerializer(args).Write(type, value);
    return args.prettyPrint ? JsonSupport::PrettyPrintJson(text) : text;
}

void Json::Deserialize(const Tree& tree, const ValueType& type, void* value, const DeserializationArgs& args) {
    // The type's name stands in for a field name in messages about the outermost value.
    if (IsGiven(tree)) JsonDeserializer(args).Read(tree, type, value, type.Name());
}

void Json::DeserializeFromString(std::string_view text, const ValueType& type, void* value, StringNullTreatment nulls) {
    // Refused before the text is parsed; the value keeps what it held.
    if (type.Kind() == ValueKind::Json) return Log::Error("Can't deserialize as object");
    // Parsing comes before the value is touched, so malformed text throws and leaves the value as
    // it was.
    Deserialize(GetPropertyTreeFromJson(text), type, value, {.stringNullTreatment = nulls});
}

Instance Json::DeserializeFromPropertyTree(const Tree& tree, const Type& type, const DeserializationArgs& args) {
    return IsGiven(tree) ? JsonDeserializer(args).Create(tree, type) : Instance();
}

Json::Tree Json::GetPropertyTreeFromJson(std::string_view text) {
    return JsonParser::ParseJsonToPropertyTree(text);
}

std::string Json::GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint) {
    return JsonParser::GetJsonFromPropertyTree(tree, prettyPrint);
}

std::string Json::Enquote(std::string_view text) {
    return '"' + std::string(text) + '"';
}

std::string Json::Escape(std::string_view text) {
    return JsonSupport::Escape(text);
}

void Json::DeserializeFromContainer(const Tree&, const Type&) {
    throw NotSupportedError("This operation is no longer supported, due to Container being removed");
}

}  // namespace sw::Halvex::Serialization
