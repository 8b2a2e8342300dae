#pragma once

#include <string>

namespace sw {

/// The name of an HTTP status as logs write it, such as "OK", "NotFound" or "Found"; the number for one without a name.
std::string HttpStatusName(int status);

}  // namespace sw
