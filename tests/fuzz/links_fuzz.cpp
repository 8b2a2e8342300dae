/*
 * Runs each input through the link handling three ways: as a query string, as the text of an app
 * link, and, where it parses as an address, as the source of a cached download. The first two
 * checks rest on round trips, where what is written must read back equal.
 */
#include <algorithm>

#include "base/error.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/storage/folders.h"
#include "framework/assets/asset_cache.h"
#include "framework/services/app_links/app_link.h"
#include "framework/services/app_links/http_value_collection.h"
#include "fuzz.h"

namespace sw::fuzz {
namespace {

using namespace Halvex;

void CheckQuery(std::string_view query) {
    Require(PercentDecode(PercentEncode(query)) == query, "percent coding keeps every byte");
    const QueryParameters parameters = ParseQuery(query);
    Require(ParseQuery(BuildQuery(parameters)) == parameters, "a built query reads as its parameters");

    const HttpValueCollection values = HttpUtility::ParseQueryString(query);
    // Entries are compared in order, keys and values alike. A query that ends with "&" is excused
    // from the comparison, though it is still parsed and written.
    Require(std::ranges::equal(HttpUtility::ParseQueryString(values.ToString()), values) || query.ends_with('&'),
            "a written collection reads as itself");
    HttpValueCollection(query, false).ToString(false);
}

void CheckAppLink(const std::string& text) {
    try {
        const AppLink link(text);
        Require(link.fullPath == text, "a link keeps its text");
        for (const HttpValue& entry : HttpUtility::ParseQueryString(link.rawQuery)) {
            // An entry may have no key, so the key is tested before it is read.
            Require(!entry.key || link.parsedQuery->ContainsKey(*entry.key), "no parameter is lost");
        }
    } catch (const FormatError&) {
        // A link may refuse a text only if the address parser refuses it too.
        Require(!Url::TryParse(text), "every address is a link");
    }
}

}  // namespace

void SetUp() {
    LoadSettings();
}

void Run(std::string_view input) {
    const std::string text(input);
    CheckQuery(text);
    CheckAppLink(text);
    if (Url::TryParse(text)) {
        // Comparing the parent folder means that the file must lie directly in the cache folder: a
        // path such as a/b below it would have a as its parent and fail.
        Require(
            CachedFile::ForUrl(text).BasePath().parent_path() == Folders::Persistent() / CachedFile::temporaryFolder,
            "a download stays in the cache");
    }
    EngineLog::Pump();
}

}  // namespace sw::fuzz
