/*
 * Splits absolute URLs into parts with libcurl's URL parser, and converts between query text and
 * decoded pairs of name and value. TryParse does the parsing, and Parse turns its empty result
 * into an exception. A parsed query stays percent-encoded until QueryValue passes it to
 * ParseQuery.
 */
#include "base/url.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include <curl/curl.h>

#include "base/error.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"

namespace sw {
namespace {

std::string Component(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // When the URL lacks the part, such as a port, curl reports an error and `text` stays null,
    // which becomes an empty string. Otherwise the text is ours to release with curl_free.
    curl_url_get(url, part, &text, 0);
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
    return text ? text : "";
}

bool IsUnreserved(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || std::string_view("-._~").contains(c);
}

}  // namespace

Url Url::Parse(std::string_view text) {
    if (auto url = TryParse(text)) return std::move(*url);
    throw FormatError("The text is not an absolute URL.");
}

std::optional<Url> Url::TryParse(std::string_view text) {
    // c_str below would end at an embedded null character, and only the start of the text would be
    // parsed.
    if (text.contains('\0')) return std::nullopt;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    constexpr unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_NO_AUTHORITY | CURLU_ALLOW_SPACE;
    if (curl_url_set(handle.get(), CURLUPART_URL, Trim(text).c_str(), flags) != CURLUE_OK) return std::nullopt;
    Url url{
        .scheme = ToLower(Component(handle.get(), CURLUPART_SCHEME)),
        .host = ToLower(Component(handle.get(), CURLUPART_HOST)),
        .port = TryParseInt(Component(handle.get(), CURLUPART_PORT)),
        .path = Component(handle.get(), CURLUPART_PATH),
        .query = Component(handle.get(), CURLUPART_QUERY),
        .fragment = Component(handle.get(), CURLUPART_FRAGMENT),
    };
    // CURLU_NO_AUTHORITY lets an empty host through for every scheme, so the web schemes are
    // checked here.
    if (url.host.empty() && (url.scheme == "http" || url.scheme == "https")) return std::nullopt;
    return url;
}

std::optional<std::string> Url::QueryValue(std::string_view name) const {
    for (const auto& [key, value] : ParseQuery(query)) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
        } else {
            encoded += Format("%{0:X2}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the last character i + 1 equals the size, which substr allows: the result is empty.
        const std::string_view digits = text.substr(i + 1, 2);
        unsigned char byte = 0;
        // Both digits must be read: "%41" becomes "A", but "%4G" stops after one digit and its "%"
        // is copied as it is.
        if (text[i] == '%' && std::from_chars(digits.begin(), digits.end(), byte, 16).ptr - digits.begin() == 2) {
            decoded += static_cast<char>(byte);
            i += digits.size();
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

QueryParameters ParseQuery(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    QueryParameters parameters;
    // Splitting comes before decoding, so that an encoded "%26" or "%3D" inside a value does not
    // act as a separator.
    for (const std::string_view pair : Split(query, '&', EmptyParts::Remove)) {
        const std::string_view name = pair.substr(0, pair.find('='));
        // "a=b=c" gives "a" and "b=c". For "flag" the minimum is 4, its size, and the value is
        // empty.
        const std::string_view value = pair.substr(std::min(name.size() + 1, pair.size()));
        parameters.emplace_back(PercentDecode(name), PercentDecode(value));
    }
    return parameters;
}

std::string BuildQuery(const QueryParameters& parameters) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : parameters) pairs.push_back(PercentEncode(name) + '=' + PercentEncode(value));
    return Join(pairs, "&");
}

std::string FileUrl(const std::filesystem::path& path) {
    // Brings the separators back. A literal "%2F" in a file name was encoded as "%252F", which
    // this does not match.
    return "file://" + Replace(PercentEncode(std::filesystem::absolute(path).native()), "%2F", "/");
}

}  // namespace sw
