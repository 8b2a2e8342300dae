#pragma once

#include <string>

#include "base/ordered_map.h"
#include "platform/plugin_bridge.h"

namespace sw::Platform {

/// Named values as the analytics SDKs take and give them.
using ValueMap = OrderedMap<std::string, PluginValue>;
using TextMap = OrderedMap<std::string, std::string>;

/// As `ToText` writes its kind. Null gives an empty text.
std::string ValueText(const PluginValue& value);

}  // namespace sw::Platform
