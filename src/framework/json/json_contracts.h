#pragma once

#include <memory>
#include <string_view>

#include "base/error.h"

// What a class can say about its JSON form. An interface counts only where the class lists it among its described
// bases.
namespace sw::Halvex {

class PropertyTree;

/// For `Field::Mark` and `TypeBuilder::Mark`. Every described field is written and read, under its `Field::Alias` if
/// it has one.
namespace JsonMark {
/// A field that is neither written nor read.
inline constexpr const char* dontSerializeToJson = "DontSerializeToJson";
/// The same, unless the field has the next mark too.
inline constexpr const char* nonSerialized = "NonSerialized";
inline constexpr const char* serializeToJson = "SerializeToJson";
/// A field whose numbers and truth values are quoted, and whose enumerators are written by name.
inline constexpr const char* serializeToJsonAsString = "SerializeToJsonAsString";
/// A field or class whose objects carry their class's name. Those behind a pointer to an abstract class always do.
inline constexpr const char* encodeInstanceTypeToJson = "EncodeInstanceTypeToJson";
/// A field that goes to the generic-data provider, where there is one, in place of the text.
inline constexpr const char* genericObject = "GenericObject";
}  // namespace JsonMark

inline constexpr const char* instanceTypeKey = "core_InstanceType";
inline constexpr const char* instanceValueKey = "core_InstanceValue";

enum class StringNullTreatment {
    /// The text "null", quoted or not, means no value.
    Default,
    NullToString,
};

struct InvalidJsonFormatException : FormatError {
    using FormatError::FormatError;
};

class IDeserializationCallback {
public:
    virtual ~IDeserializationCallback() = default;
    /// The fields have been filled.
    virtual void OnDeserialization() = 0;
};

class ICustomJsonSerialization {
public:
    virtual ~ICustomJsonSerialization() = default;
    virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
    virtual void Deserialize(const PropertyTree& tree) = 0;
};

class IGenericDataProvider {
public:
    virtual ~IGenericDataProvider() = default;
    virtual std::shared_ptr<PropertyTree> GenericData() = 0;
    virtual void MarkDirty() = 0;
    virtual void UpdateIfDirty() = 0;
    /// Null when a step of the path is missing.
    virtual std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) = 0;
    virtual std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path) = 0;
};

}  // namespace sw::Halvex
