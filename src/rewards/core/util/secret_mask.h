#pragma once

#include <string>
#include <string_view>

namespace sw::TindraWeb3SDK {

/// The text with "***" for the values of credential members (`"token": ...` at any depth, also in JSON that is cut off
/// or quoted inside other JSON), of query parameters with those names, and for every remembered secret.
/// Whatever came from or goes to a server passes through this before it is logged. Headers are never logged.
std::string MaskSecrets(std::string_view text);

/// Has a value masked wherever it turns up from now on. For secrets that travel in a path or under an innocent name.
void RememberSecret(std::string_view value);

}  // namespace sw::TindraWeb3SDK
