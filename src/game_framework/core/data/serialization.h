#pragma once

#include <string>

#include "base/json.h"

namespace sw::KVT {

class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    virtual Json SerializeJSON() const = 0;
    virtual void DeserializeJSON(const Json& node) = 0;
};

class ISaveLoad {
public:
    virtual ~ISaveLoad() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

/// JSON as saves hold it: compact, and with at most 15 significant digits ("0.3", "7", "1.5E+20"). The text always
/// parses again: an infinite number is written as the largest finite one, and NaN as 0.
std::string SaveText(const Json& node);
/// The same 15 digits, except that the very largest values are rounded down so that they read back.
std::string SaveText(double number);

}  // namespace sw::KVT
