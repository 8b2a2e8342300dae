/*
 * Splits a link into its domain, raw query and decoded parameters, and keeps the received text
 * beside them. The constructor that takes only text parses it and passes the result to the one
 * that fills the fields. Parameters that cannot be stored are logged and skipped, so they do not
 * make the link fail.
 */
#include "framework/services/app_links/app_link.h"

#include "framework/logging/log.h"
#include "framework/services/app_links/http_value_collection.h"

namespace sw::Halvex {
namespace {

/// Also takes a link without a host, "scheme:path?query", which `Url` alone does not.
Url ParseLink(const std::string& link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos || link.compare(colon, 3, "://") == 0) return Url::Parse(link);
    Url url = Url::Parse(link.substr(0, colon) + "://host/" + link.substr(colon + 1));
    url.host.clear();
    return url;
}

}  // namespace

AppLink::AppLink(const std::string& link) : AppLink(ParseLink(link), link) {}

AppLink::AppLink(const Url& url, std::string link)
    : domain(url.host), fullPath(std::move(link)), rawQuery(url.query.empty() ? "" : "?" + url.query) {
    for (const HttpValue& entry : HttpUtility::ParseQueryString(rawQuery)) {
        // For "?a=1&a=2&", `a` stays 1; the repeated key and the keyless entry that the last "&"
        // yields are only logged.
        if (entry.key && !parsedQuery->ContainsKey(*entry.key)) {
            parsedQuery->AddProperty(*entry.key, entry.value);
        } else {
            const std::string reason = entry.key ? Format("Key '{0}' is repeated", entry.key) : "Key is missing";
            Log::InfoFormat("{0} :: Exception {1} while Parsing Query => {2}", "AppLink", reason, rawQuery);
        }
    }
}

}  // namespace sw::Halvex
