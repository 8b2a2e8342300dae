#pragma once

#include <string>
#include <string_view>

// What the endpoints of the earning features share.
namespace sw::TindraWeb3SDK {

/// "gameId=<app>&platform=android", to follow a path that ends with "?".
std::string FeatureApiArguments();
/// The settings' base URL, read afresh, then `path` and `FeatureApiArguments()`.
std::string FeatureApiUrl(std::string_view path);

}  // namespace sw::TindraWeb3SDK
