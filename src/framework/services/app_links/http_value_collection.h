#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw::Halvex {

struct HttpValue {
    bool operator==(const HttpValue&) const = default;

    std::optional<std::string> key;
    std::string value;
};

/// A query's parameters in their order. Keys may repeat or be absent, and their case does not count.
class HttpValueCollection {
public:
    /// With `urlencoded`, it decodes percent sequences, though not "+", and drops parameters without a "=".
    HttpValueCollection(std::string_view query, bool urlencoded);

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    /// The first value of that key. Throws `ArgumentError` when there is none.
    std::string& operator[](std::string_view key);
    void Add(std::optional<std::string> key, std::string value);
    bool ContainsKey(std::string_view key) const;
    std::vector<std::string> GetValues(std::string_view key) const;
    void Remove(std::string_view key);

    std::string ToString(bool urlencoded = true, const std::vector<std::string>& excludeKeys = {}) const;

private:
    void FillFromString(std::string_view query, bool urlencoded);

    std::vector<HttpValue> entries;
};

struct HttpUtility {
    /// With or without the leading "?".
    static HttpValueCollection ParseQueryString(std::string_view query);
};

}  // namespace sw::Halvex
