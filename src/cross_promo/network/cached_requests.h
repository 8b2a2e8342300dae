#pragma once

#include <optional>
#include <string>
#include <unordered_set>

namespace sw::Halvex::CrossPromo {

/// Tracking addresses that failed for want of a connection, to be sent again. Beyond `Size` they are dropped.
class CachedRequests {
public:
    static constexpr int Size = 15;

    CachedRequests() { requests.reserve(Size); }

    void AddRequest(const std::string& url) {
        if (static_cast<int>(requests.size()) < Size) requests.insert(url);
    }
    /// Any one of them, or none.
    std::optional<std::string> ConsumeRequest() {
        if (requests.empty()) return std::nullopt;
        std::string url = *requests.begin();
        requests.erase(requests.begin());
        return url;
    }
    /// Once its own attempt was answered, a failed address needs no second sending.
    void RemoveRequest(const std::string& url) { requests.erase(url); }
    bool Contains(const std::string& url) const { return requests.contains(url); }
    int Count() const { return static_cast<int>(requests.size()); }

private:
    std::unordered_set<std::string> requests;
};

}  // namespace sw::Halvex::CrossPromo
