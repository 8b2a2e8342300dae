#pragma once

#include <optional>
#include <string>

#include "base/ref.h"
#include "base/task.h"
#include "cross_promo/network/cached_requests.h"
#include "engine/net/http.h"
#include "framework/json/json.h"

namespace sw::Halvex::CrossPromo {

/// The transport of cross promotion: JSON posts to the server and tracking GETs, with retries in time windows and
/// cool-offs, and the app-wide flag of being offline. Callers make one per request. Main thread only.
class NetworkHandler : public Tracked {
public:
    /// Set when the last request of any handler failed for want of a connection or by a time-out; cleared by any
    /// answer.
    static bool Offline() { return offline; }
    static void SetOffline(bool value) { offline = value; }
    /// The platform reaches no network at all. It does not look at `Offline`.
    static bool IsNetworkNotReachable();

    /// The body, or none. With `returnEarly`, a missing connection ends it at once.
    template <class Payload>
    Task<std::optional<std::string>> SendJsonPostAsync(std::string serverUrl, std::string apiRoute,
                                                       const Payload& payload, std::string logPrefix,
                                                       bool returnEarly = false) {
        return PostWithRetries(RequestAddress(serverUrl, apiRoute), Serialization::Json::SerializeToString(payload),
                               std::move(logPrefix), returnEarly);
    }
    /// One attempt, which leaves `Offline` alone.
    template <class Payload>
    Task<std::optional<std::string>> SendJsonPostAsyncNoRetries(std::string serverUrl, std::string apiRoute,
                                                                const Payload& payload, std::string logPrefix) {
        return PostOnce(RequestAddress(serverUrl, apiRoute), Serialization::Json::SerializeToString(payload),
                        std::move(logPrefix));
    }
    /// True for an answer below 400; false for 4xx, after giving up on server errors, or when cancelled.
    Task<bool> SendGetAsync(std::string url, std::string logPrefix);
    void CancelRequests() { stopDownload = true; }
    /// Sends one cached address, then waits half a second.
    Task<> CachedRequestsConsumerRoutine();

    CachedRequests& Cached() { return cachedRequests; }

    /// Macro values go into tracking addresses as they are: their blanks are encoded for sending.
    static std::string SendableUrl(const std::string& url);
    /// `serverUrl` with its path replaced by `apiRoute`. Throws `FormatError` for what is no address.
    static std::string RequestAddress(const std::string& serverUrl, const std::string& apiRoute);

private:
    enum class Retries { Post, Get };

    /// The one retry machine of both: windows of attempts with a doubling delay, cool-offs between them, and the long
    /// window once the server has failed. Gives the final answer, or none where it gave up or returned early.
    Task<std::optional<HttpResponse>> SendWithRetries(HttpRequest request, std::string logPrefix, Retries kind,
                                                      bool returnEarly);
    void AnsweredGet(const std::string& url);
    Task<std::optional<std::string>> PostWithRetries(std::string address, std::string body, std::string logPrefix,
                                                     bool returnEarly);
    Task<std::optional<std::string>> PostOnce(std::string address, std::string body, std::string logPrefix);

    static inline bool offline = false;
    bool stopDownload = false;
    CachedRequests cachedRequests;
};

}  // namespace sw::Halvex::CrossPromo
