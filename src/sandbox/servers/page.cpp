/*
 * Fills one fixed HTML template, using the title both for the tab and the heading; any literal
 * brace added to it must be doubled for fmt.
 */
#include "sandbox/servers/page.h"

#include <fmt/format.h>

namespace sw::Sandbox {

Reply Page(std::string_view title, std::string_view content, int status) {
    return {status, "text/html",
            fmt::format(R"(<!doctype html>
<meta charset="utf-8"><meta name="viewport" content="width=device-width"><title>Sandbox: {0}</title>
<body style="font: 18px sans-serif; max-width: 28em; margin: 4em auto; padding: 0 1em">
<p><small>Sandbox: no real accounts, no real sats</small></p><h1>{0}</h1>
{1}
</body>)",
                        title, content)};
}

}  // namespace sw::Sandbox
