/*
 * Sends GETs and POSTs and turns each body into a value of the type asked for. A GET first looks
 * for a fresh cached body; failing that, the request passes through `Dispatch`, directly or by way
 * of `ApiRequestQueue`, to `Exchange`. That sends it, updates what is known of the server's state,
 * and stores a readable success under its full URL. The cache holds text rather than values, so
 * one entry can serve callers that ask for different types.
 */
#include "rewards/core/network/request_handler.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "base/clock.h"
#include "base/text.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr std::int64_t cacheExpirationMs = 3000;
constexpr int millisecondsPerSecond = 1000;

struct CachedResponse {
    std::int64_t statusCode;
    std::string body;
    std::int64_t timestamp;
};

// Keyed by the full URL with its query. Headers play no part in the key, so answers fetched with
// an older token have to be cleared when the token changes.
std::map<std::string, CachedResponse> cachedResponses;
// Rises when the cache is cleared.
int cacheGeneration = 0;

// A blank body is not parsed: the new value stays as created, which for the optionals that `DoGet`
// and `DoPost` ask for means success without data. Unreadable JSON throws a `FormatError`, which
// both callers catch.
std::shared_ptr<void> ReadBody(std::string_view body, const ValueType& type) {
    std::shared_ptr<void> data = type.Create();
    if (!IsBlank(body)) sw::detail::ReadJsonText(body, type, data.get());
    return data;
}

}  // namespace

HttpHeaders BearerHeaders(std::string_view token) {
    HttpHeaders headers;
    headers.Set("Authorization", "Bearer " + std::string(token));
    return headers;
}

HttpHeaders LoginHeaders() {
    return BearerHeaders(TindraWeb3Settings::LoginProvider().GetLoginToken());
}

Task<RequestHandler::Answer> RequestHandler::Get(std::string url, HttpHeaders headers, bool force,
                                                 const ValueType& type) {
    if (auto cached = FromCache(url, type)) return CompletedTask(std::move(*cached));
    return Dispatch({.url = std::move(url), .headers = std::move(headers)}, force, &type);
}

Task<RequestHandler::Answer> RequestHandler::Post(std::string url, const Json& payload, const HttpHeaders& headers,
                                                  bool force, const ValueType& type) {
    HttpRequest request{.url = std::move(url), .method = "POST", .body = JsonText(payload)};
    request.headers.Set("Content-Type", "application/json");
    for (const auto& [name, value] : headers.fields) request.headers.Set(name, value);
    return Dispatch(std::move(request), force, &type);
}

std::optional<RequestHandler::Answer> RequestHandler::FromCache(const std::string& url, const ValueType& type) {
    const auto entry = cachedResponses.find(url);
    if (entry == cachedResponses.end()) return std::nullopt;

    const CachedResponse& cached = entry->second;
    // Negative when the device's clock was set back.
    const std::int64_t age = Clock::UnixMilliseconds() - cached.timestamp;
    // An entry stored at 10000 still serves at 12999 and is dropped at 13000. A negative age
    // counts as expired too; otherwise, after the clock went back an hour, the entry would serve
    // for that hour and longer.
    if (age < 0 || age >= cacheExpirationMs) {
        cachedResponses.erase(entry);
        DebugLog("[RequestHandler] Cache expired for {0}", url);
        return std::nullopt;
    }
    try {
        Answer answer{cached.statusCode, cached.body, ReadBody(cached.body, type)};
        DebugLog("[RequestHandler] GET {0} (CACHED)", url);
        return answer;
    } catch (const FormatError& error) {
        // A body that suited an earlier caller's type may not suit this one. Dropping the entry
        // turns the failure into a miss, so `Get` goes on to ask the server.
        cachedResponses.erase(entry);
        EngineLog::Warning(
            MaskSecrets(Format("[RequestHandler] Failed to parse cached response for {0}: {1}", url, error)));
        return std::nullopt;
    }
}

Task<RequestHandler::Answer> RequestHandler::Dispatch(HttpRequest request, bool force, const ValueType* type) {
    return useRequestQueue && !force ? ExecuteWithQueue(std::move(request), type) : Execute(std::move(request), type);
}

Task<RequestHandler::Answer> RequestHandler::ExecuteWithQueue(HttpRequest request, const ValueType* type) {
    // Links the queue, whose calls return nothing, to the caller, who wants an answer: the caller
    // waits on this source, and the queued coroutine settles it with an answer or an exception.
    const TaskSource<Answer> result;
    // Enqueued without an owner, so the exchange runs to its end even when whoever asked for it is
    // gone.
    ApiRequestQueue::Enqueue([request = std::move(request), type, result] -> Task<> {
        {
            const std::scoped_lock lock(requestLock);
            if (activeRequests >= maxConcurrentRequests) {
                // The request goes on after this message. With 3 active and a limit of 3, the
                // fourth is logged, then started, and the count becomes 4.
                DebugLog("[RequestHandler] Request queued due to max concurrent limit ({0}/{1})", activeRequests,
                         maxConcurrentRequests);
            }
            ++activeRequests;
        }
        try {
            Answer answer = co_await Execute(request, type);
            // Counted down before the result is set, so that code resumed by the result already
            // sees the lower count.
            EndRequest();
            result.SetResult(std::move(answer));
        } catch (...) {
            EndRequest();
            result.SetException(std::current_exception());
        }
    });
    return result.GetTask();
}

void RequestHandler::EndRequest() {
    const std::scoped_lock lock(requestLock);
    --activeRequests;
}

Task<RequestHandler::Answer> RequestHandler::Execute(HttpRequest request, const ValueType* type) {
    // Both branches end in `Exchange`; the one for POST logs the payload first.
    return request.method == "POST" ? ExecutePostRequest(std::move(request), type)
                                    : ExecuteGetRequest(std::move(request), type);
}

Task<RequestHandler::Answer> RequestHandler::ExecuteGetRequest(HttpRequest request, const ValueType* type) {
    return Exchange(std::move(request), type);
}

Task<RequestHandler::Answer> RequestHandler::ExecutePostRequest(HttpRequest request, const ValueType* type) {
    DebugLog("[RequestHandler] POST {0} Payload: {1}", request.url, request.body);
    return Exchange(std::move(request), type);
}

Task<RequestHandler::Answer> RequestHandler::Exchange(HttpRequest request, const ValueType* type) {
    // Taken before the wait. If `ClearCache` runs while the request is under way, the numbers
    // differ afterwards and the answer is not stored.
    const int generation = cacheGeneration;
    const bool isPost = request.method == "POST";
    // Integer division rounds down: 30000 ms gives 30 seconds, 1999 gives 1 and 999 gives 0. A
    // negative setting is raised to 0 on the next line.
    const int wholeSeconds = requestTimeoutMs / millisecondsPerSecond;
    request.timeout = std::max(wholeSeconds, 0);

    HttpResponse response = co_await Http::Send(request);
    // Thrown before any server state is touched, since a request that could not be sent says
    // nothing about the server. The caller's task fails with it.
    if (response.failure == HttpFailure::InvalidRequest) throw ArgumentError(response.error);
    // A cancelled exchange proves nothing either way, so it leaves both the reached flag and the
    // failing addresses as they were.
    if (response.failure != HttpFailure::Cancelled) {
        const bool reached = response.status != 0;
        // The new value is in place before the event is raised, so a subscriber that asks
        // `IsServerReached` gets it. An unchanged value raises nothing.
        if (std::exchange(isServerReached, reached) != reached) OnServerReachedChanged.Raise();
        // The query is cut off, so requests ending in "?page=2" and "?page=3" share one entry.
        // Without a '?' the whole URL is kept.
        std::string address = request.url.substr(0, request.url.find('?'));
        if (!response.Succeeded()) {
            failingAddresses.insert(std::move(address));
        } else if (failingAddresses.erase(address) > 0) {
            // `erase` reports a removal only if the last exchange had failed, so a run of
            // successes raises this once, at the first of them.
            OnServingAgain.Raise(address);
        }
    }

    Answer answer{response.status, std::move(response.body)};
    if (!response.Succeeded()) {
        DebugError("[RequestHandler] {0} {1} Failed: {2}{3}Response: {4}", request.method, request.url, response.error,
                   isPost ? ' ' : '\n', answer.body);
        // `data` is still null here, which is how `As` recognises a failure; the status and the
        // error body still reach the caller.
        co_return answer;
    }
    DebugLog("[RequestHandler] {0} {1} Response: {2}", request.method, request.url, answer.body);
    try {
        answer.data = ReadBody(answer.body, *type);
        // Comes after `ReadBody`, so a body that cannot be read never enters the cache.
        if (generation == cacheGeneration) {
            cachedResponses[request.url] = {answer.statusCode, answer.body, Clock::UnixMilliseconds()};
        }
    } catch (const FormatError& error) {
        // The exception ends here and `data` stays null: the caller sees no success, even with a
        // status of 200, but still gets the raw text.
        EngineLog::Exception(MaskSecrets(Format("[RequestHandler] {0} {1}: {2}", request.method, request.url, error)));
    }
    co_return answer;
}

void RequestHandler::ClearCache() {
    cachedResponses.clear();
    ++cacheGeneration;
    DebugLog("[RequestHandler] Cache cleared");
}

// The URL must match the stored one exactly, query included. Unlike `ClearCache`, this leaves the
// generation alone, so a request already under way may store its answer again.
void RequestHandler::RemoveFromCache(const std::string& url) {
    if (cachedResponses.erase(url) > 0) DebugLog("[RequestHandler] Removed {0} from cache", url);
}

RequestHandler::QueueStats RequestHandler::GetQueueStats() {
    const std::scoped_lock lock(requestLock);
    return {activeRequests, maxConcurrentRequests, useRequestQueue};
}

void RequestHandler::SetQueueEnabled(bool enabled) {
    useRequestQueue = enabled;
    DebugLog("[RequestHandler] Request queue {0}", enabled ? "enabled" : "disabled");
}

void RequestHandler::SetMaxConcurrentRequests(int maxConcurrent) {
    // A limit of 0 or less becomes 1.
    maxConcurrentRequests = std::max(maxConcurrent, 1);
    DebugLog("[RequestHandler] Max concurrent requests set to {0}", maxConcurrentRequests);
}

// An exchange reads the time-out when it begins, so a new value leaves those under way unchanged.
void RequestHandler::ConfigureRequestQueue(bool enableQueue, int maxConcurrent, int timeoutMs) {
    useRequestQueue = enableQueue;
    maxConcurrentRequests = maxConcurrent;
    requestTimeoutMs = timeoutMs;
}

}  // namespace sw::TindraWeb3SDK
