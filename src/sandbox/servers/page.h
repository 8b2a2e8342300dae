#pragma once

#include <string_view>

#include "sandbox/servers/http_message.h"

namespace sw::Sandbox {

/// A plain page for a browser, marked as the sandbox's. Both texts go in as HTML: never pass what a client sent.
Reply Page(std::string_view title, std::string_view content, int status = 200);

}  // namespace sw::Sandbox
