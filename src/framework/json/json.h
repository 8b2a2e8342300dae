#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/type_builder.h"
#include "framework/config/property_tree.h"
#include "framework/json/json_contracts.h"

// In a namespace of its own, so that it does not hide `sw::Json`: write `Serialization::Json::...`.
namespace sw::Halvex::Serialization {

struct JsonSerializationArgs {
    bool prettyPrint = false;
    /// Fields with any of these marks are left out.
    std::vector<std::string> dontSerializeFieldAttributesTypes;
    IGenericDataProvider* dataProvider = nullptr;
};

struct DeserializationArgs {
    StringNullTreatment stringNullTreatment = StringNullTreatment::Default;
    /// Makes a text that does not fit, or "null" for a plain value, leave the field as its class declares it.
    bool keepsDeclaredValues = false;
};

/// The framework's lenient JSON, for anything with a `ValueType`. Malformed text throws `InvalidJsonFormatException`.
/// A value that does not fit its field is logged and leaves zero; unknown keys are ignored.
class Json {
public:
    using Tree = PropertyTree::Tree;

    template <class T>
    static std::string SerializeToString(const T& value, bool prettyPrint = false) {
        return Serialize(ValueTypeOf<T>(), &value, {.prettyPrint = prettyPrint});
    }
    template <class T>
    static Tree SerializeToPropertyTree(const T& value) {
        return GetPropertyTreeFromJson(SerializeToString(value));
    }

    /// With a `std::shared_ptr` as `T`, the text can choose a derived class.
    template <class T>
    static T DeserializeFromString(std::string_view text, StringNullTreatment nulls = StringNullTreatment::Default) {
        T value{};
        DeserializeFromString(text, ValueTypeOf<T>(), &value, nulls);
        return value;
    }
    template <class T>
    static T DeserializeFromPropertyTree(const Tree& tree) {
        T value{};
        Deserialize(tree, ValueTypeOf<T>(), &value, {});
        return value;
    }
    static Instance DeserializeFromPropertyTree(const Tree& tree, const Type& type,
                                                const DeserializationArgs& args = {});

    /// An empty text gives an empty tree.
    static Tree GetPropertyTreeFromJson(std::string_view text);
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false);

    /// Escapes nothing.
    static std::string Enquote(std::string_view text);
    static std::string Escape(std::string_view text);

    // The older names. The last throws `NotSupportedError`.
    template <class T>
    static Tree SerializeToContainer(const T& value) {
        return SerializeToPropertyTree(value);
    }
    static Tree GetContainerFromJson(std::string_view text) { return GetPropertyTreeFromJson(text); }
    static std::string GetJsonFromContainer(const PropertyTree& tree) { return GetJsonFromPropertyTree(tree); }
    [[noreturn]] static void DeserializeFromContainer(const Tree& tree, const Type& type);

    // For callers that know the type only at run time.
    static std::string Serialize(const ValueType& type, const void* value, const JsonSerializationArgs& args);
    static void Deserialize(const Tree& tree, const ValueType& type, void* value, const DeserializationArgs& args);
    static void DeserializeFromString(std::string_view text, const ValueType& type, void* value,
                                      StringNullTreatment nulls);
};

}  // namespace sw::Halvex::Serialization
