#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "base/event.h"
#include "base/json_record.h"
#include "base/task.h"
#include "engine/net/http.h"
#include "rewards/core/network/server_web_response.h"

namespace sw::TindraWeb3SDK {

/// "Authorization: Bearer <token>", also for an empty token.
HttpHeaders BearerHeaders(std::string_view token);
/// `BearerHeaders` of the login provider's token, which is what nearly every endpoint wants.
HttpHeaders LoginHeaders();

/// Every request to the rewards platform and the wallet-authentication server. A failed exchange is told by the
/// response; the task fails only for a request that cannot be sent at all, such as one with a malformed address.
///
/// A successful answer, to a POST too, serves the GETs of the same URL for the next three seconds.
class RequestHandler {
public:
    struct QueueStats {
        int active;
        int maxConcurrent;
        bool queueEnabled;
    };

    /// `force` skips the queue, not the cache.
    template <class T>
    static Task<ServerWebResponse<T>> DoGet(std::string url, HttpHeaders headers = {}, bool force = false) {
        return As<T>(Get(std::move(url), std::move(headers), force, ValueTypeOf<std::optional<T>>()));
    }

    template <class T>
    static Task<ServerWebResponse<T>> DoPost(std::string url, const Json& payload, HttpHeaders headers = {},
                                             bool force = false) {
        return As<T>(Post(std::move(url), payload, headers, force, ValueTypeOf<std::optional<T>>()));
    }

    /// Also keeps the answers to the requests now under way out of the cache.
    static void ClearCache();
    static void RemoveFromCache(const std::string& url);

    /// Whether the last exchange that ended got an answer from the server, whatever it said. True until one has ended.
    static bool IsServerReached() { return isServerReached; }
    /// When `IsServerReached` changes.
    static inline Event<> OnServerReachedChanged;
    /// When an exchange with an address (without its query) succeeds after the last one with it that ended had failed,
    /// for whatever reason: that part of the platform serves again. Work that waits on it is woken neither by its own
    /// failures nor by the answers of other parts.
    static inline Event<const std::string&> OnServingAgain;

    static QueueStats GetQueueStats();
    static void SetQueueEnabled(bool enabled);
    /// The limit is reported, not enforced.
    static void SetMaxConcurrentRequests(int maxConcurrent);
    /// A time-out below one second means none.
    static void ConfigureRequestQueue(bool enableQueue = true, int maxConcurrent = defaultMaxConcurrent,
                                      int timeoutMs = defaultTimeoutMs);

private:
    static constexpr int defaultMaxConcurrent = 3;
    static constexpr int defaultTimeoutMs = 30000;

    struct Answer {
        std::int64_t statusCode = 0;
        std::string body;
        /// A value of the type asked for. Null after a failure.
        std::shared_ptr<void> data;
    };

    template <class T>
    static Task<ServerWebResponse<T>> As(Task<Answer> pending) {
        Answer answer = co_await pending;
        ServerWebResponse<T> response{.statusCode = answer.statusCode, .rawResponse = std::move(answer.body)};
        response.success = answer.data != nullptr;
        if (answer.data) response.data = std::move(*static_cast<std::optional<T>*>(answer.data.get()));
        co_return response;
    }

    static Task<Answer> Get(std::string url, HttpHeaders headers, bool force, const ValueType& type);
    static Task<Answer> Post(std::string url, const Json& payload, const HttpHeaders& headers, bool force,
                             const ValueType& type);
    static std::optional<Answer> FromCache(const std::string& url, const ValueType& type);
    static Task<Answer> Dispatch(HttpRequest request, bool force, const ValueType* type);
    static Task<Answer> ExecuteWithQueue(HttpRequest request, const ValueType* type);
    static Task<Answer> Execute(HttpRequest request, const ValueType* type);
    static Task<Answer> ExecuteGetRequest(HttpRequest request, const ValueType* type);
    static Task<Answer> ExecutePostRequest(HttpRequest request, const ValueType* type);
    static Task<Answer> Exchange(HttpRequest request, const ValueType* type);
    static void EndRequest();

    static inline bool isServerReached = true;
    /// The addresses, without their queries, whose last exchange that ended failed.
    static inline std::set<std::string> failingAddresses;
    static inline bool useRequestQueue = true;
    static inline int maxConcurrentRequests = defaultMaxConcurrent;
    static inline int requestTimeoutMs = defaultTimeoutMs;
    /// Guards `activeRequests`, never across a wait.
    static inline std::mutex requestLock;
    static inline int activeRequests = 0;
};

}  // namespace sw::TindraWeb3SDK
