#pragma once

#include "base/value_type.h"
#include "engine/assets/xml.h"

namespace sw {

class SceneObject;

/// Fills described fields from XML (docs/scene-format.md). Whatever is wrong throws `XmlError`.
class FieldReader {
public:
    /// `scope` is the object from which "@" references are looked up; an asset has none.
    explicit FieldReader(SceneObject* itsScope = nullptr) : scope(itsScope) {}

    /// Each attribute and each child element names a field.
    void Fill(const Instance& record, const XmlNode& node) const;
    void Set(const Instance& record, const XmlAttribute& attribute) const;
    /// Reads a value as it would stand in an attribute at `place`.
    void ReadText(const ValueType& type, void* value, std::string_view text, const XmlPlace& place) const;

private:
    void ReadElement(const ValueType& type, void* value, const XmlNode& node) const;
    void ReadPointer(const ValueType& type, void* value, const XmlNode& node) const;
    void Bind(const ValueType& type, EventBase& event, std::string_view call, const XmlPlace& place) const;

    SceneObject* scope;
};

}  // namespace sw
