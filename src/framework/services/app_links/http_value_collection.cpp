/*
 * Splits a query into an ordered list of keys and values, lets callers search and change the list,
 * and writes it back as text. Lookup, removal and exclusion share `HasKey`, so they ignore case
 * and pass over entries without a key. Links come in through `HttpUtility::ParseQueryString`,
 * which takes off a leading "?" and asks for decoding.
 */
#include "framework/services/app_links/http_value_collection.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "base/url.h"

namespace sw::Halvex {
namespace {

auto HasKey(std::string_view key) {
    return [key](const HttpValue& entry) { return entry.key && EqualsIgnoreCase(*entry.key, key); };
}

}  // namespace

HttpValueCollection::HttpValueCollection(std::string_view query, bool urlencoded) {
    FillFromString(query, urlencoded);
}

void HttpValueCollection::FillFromString(std::string_view query, bool urlencoded) {
    const auto decoded = [&](const std::string& text) { return urlencoded ? PercentDecode(text) : text; };
    // The text is split before it is decoded, so an encoded "&" or "=" stays inside its value:
    // "a=1%262" gives `a` the value "1&2".
    std::vector<std::string> segments = Split(query, '&');
    // Relies on `Split` returning at least one segment, even for an empty query. The empty segment
    // behind a last "&" is taken off here and added after the loop as a keyless entry, whether or
    // not `urlencoded` is set.
    if (segments.back().empty()) segments.pop_back();
    for (const std::string& segment : segments) {
        // Only the first "=" divides: "a=b=c" gives the key "a" and the value "b=c". "=x" gives an
        // empty key, which is not the same as an absent one.
        if (const std::size_t equals = segment.find('='); equals != std::string::npos) {
            Add(decoded(segment.substr(0, equals)), decoded(segment.substr(equals + 1)));
        } else if (!urlencoded) {
            Add(std::nullopt, segment);
        }
    }
    if (query.ends_with('&')) Add(std::nullopt, "");
}

std::string& HttpValueCollection::operator[](std::string_view key) {
    const auto found = std::ranges::find_if(entries, HasKey(key));
    if (found == entries.end()) throw ArgumentError("The query has no parameter '" + std::string(key) + "'.");
    // The reference points into `entries`, so a later `Add` or `Remove` can make it invalid.
    return found->value;
}

void HttpValueCollection::Add(std::optional<std::string> key, std::string value) {
    entries.push_back({std::move(key), std::move(value)});
}

bool HttpValueCollection::ContainsKey(std::string_view key) const {
    return std::ranges::any_of(entries, HasKey(key));
}

std::vector<std::string> HttpValueCollection::GetValues(std::string_view key) const {
    std::vector<std::string> values;
    for (const HttpValue& entry : entries) {
        if (HasKey(key)(entry)) values.push_back(entry.value);
    }
    return values;
}

void HttpValueCollection::Remove(std::string_view key) {
    std::erase_if(entries, HasKey(key));
}

std::string HttpValueCollection::ToString(bool urlencoded, const std::vector<std::string>& excludeKeys) const {
    const auto encoded = [&](const std::string& text) { return urlencoded ? PercentEncode(text) : text; };
    std::string query;
    for (const HttpValue& entry : entries) {
        if (std::ranges::any_of(excludeKeys, [&](const std::string& key) { return HasKey(key)(entry); })) continue;
        // The separator comes after the exclusion check, so a=1, b=2, c=3 without `b` gives
        // "a=1&c=3".
        if (!query.empty()) query += '&';
        if (entry.key) query += encoded(*entry.key) + '=';
        query += encoded(entry.value);
    }
    return query;
}

HttpValueCollection HttpUtility::ParseQueryString(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    return {query, true};
}

}  // namespace sw::Halvex
