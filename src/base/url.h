#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw {

/// The parts of an absolute address "scheme://...", of any scheme, as the HTTP client reads them.
/// Path, query and fragment keep their percent sequences.
struct Url {
    /// In lower case, as is `host`.
    std::string scheme;
    std::string host;
    std::optional<int> port;
    /// At least "/".
    std::string path;
    /// Without the "?".
    std::string query;
    /// Without the "#".
    std::string fragment;

    /// Throws `FormatError`. The message does not repeat the text, which may hold a token.
    static Url Parse(std::string_view text);
    static std::optional<Url> TryParse(std::string_view text);

    /// The decoded value of the first parameter of that name.
    std::optional<std::string> QueryValue(std::string_view name) const;
};

/// Leaves only letters, digits and "-._~" as they are.
std::string PercentEncode(std::string_view text);
/// "+" stays "+", and a "%" without two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// Decodes "a=1&b=2", with or without a leading "?". A name without "=" has an empty value.
QueryParameters ParseQuery(std::string_view query);
/// Encodes names and values; no leading "?".
std::string BuildQuery(const QueryParameters& parameters);

/// "file://" and the absolute, percent-encoded path.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace sw
