#pragma once

#include <string_view>

#include "framework/json/json.h"
#include "framework/json/json_parser.h"

namespace sw::Halvex {

/// Whether the field is written and read at all.
bool IsSerializable(const Field& field);
/// A number, truth value, enumerator or date: a value that cannot be absent or empty.
bool IsPlainValue(const ValueType& type);

/// Fills values from trees.
class JsonDeserializer {
public:
    explicit JsonDeserializer(const Serialization::DeserializationArgs& itsArgs = {}) : args(itsArgs) {}

    /// Leaves the value alone when the text does not fit.
    static bool TryParseValueType(std::string_view text, const ValueType& type, void* value);
    static void ReportBadValue(std::string_view field, std::string_view text);

    /// Replaces the value. `name` is its name in messages.
    void Read(const PropertyTree::Tree& tree, const ValueType& type, void* value, std::string_view name) const;
    /// Of the class that the tree names, if that is a `declared`.
    Instance Create(const PropertyTree::Tree& tree, const Type& declared) const;

private:
    void Read(const TreeEntry& entry, const ValueType& type, void* value) const;
    void ReadList(const PropertyTree& tree, const ValueType& type, void* list) const;
    void Fill(const PropertyTree& tree, const Instance& object) const;

    Serialization::DeserializationArgs args;
};

}  // namespace sw::Halvex
