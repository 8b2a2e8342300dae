#pragma once

#include <nlohmann/json_fwd.hpp>

namespace sw {

/// A JSON value whose objects keep their members in order. Include <nlohmann/json.hpp> to work with one.
using Json = nlohmann::ordered_json;

}  // namespace sw
