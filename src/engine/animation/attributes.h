#pragma once

#include "base/value_types.h"
#include "engine/assets/xml.h"

namespace sw {

/// A scalar attribute, written as in scene files. Throws `XmlError`.
template <class T>
T AttributeOr(const XmlNode& node, const char* name, T value) {
    if (const std::string* text = node.Find(name)) node.Locate([&] { ValueTypeOf<T>().FromText(&value, *text); }, name);
    return value;
}

}  // namespace sw
