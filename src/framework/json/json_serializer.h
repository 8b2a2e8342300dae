#pragma once

#include <string>

#include "framework/json/json.h"

namespace sw::Halvex {

/// Writes values as compact JSON.
class JsonSerializer {
public:
    explicit JsonSerializer(const Serialization::JsonSerializationArgs& itsArgs) : args(itsArgs) {}

    /// Has the enumeration written by name wherever it occurs. Call it from the module's `RegisterTypes`.
    static void MarkAsString(const ValueType& enumeration);

    /// `field` is the one that the value is in, or null.
    std::string Write(const ValueType& type, const void* value, const Field* field = nullptr);

private:
    std::string WriteEntry(const std::string& key, const ValueType& type, const void* value, const Field* field);
    std::string WriteObject(const Instance& object, bool encodesType);
    void WriteGenericData(const Field& field, const void* value);
    bool IsWritten(const Field& field) const;

    const Serialization::JsonSerializationArgs& args;
    std::vector<std::string> currentPath;
};

}  // namespace sw::Halvex
