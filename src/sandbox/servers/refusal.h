#pragma once

#include <string>

#include "base/error.h"

namespace sw::Sandbox {

/// Ends a request with a JSON error and undoes what it has written. A caller of the servers' direct operations gets it
/// as it is.
struct Refusal : Error {
    Refusal(int status, const std::string& message) : Error(message), status(status) {}

    int status;
};

}  // namespace sw::Sandbox
