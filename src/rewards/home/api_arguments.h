#pragma once

#include <string>
#include <string_view>

#include "engine/net/http.h"

// What every endpoint of the home features shares.
namespace sw::TindraWeb3SDK {

/// The settings' base URL, `path` (which ends with "?"), and "gameId=<app>&platform=android".
std::string HomeApiUrl(std::string_view path);
/// The login provider's bearer token.
HttpHeaders HomeApiHeaders();

}  // namespace sw::TindraWeb3SDK
