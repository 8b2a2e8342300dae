/*
 * Sends the module's HTTP requests and decides, from the kind of failure and the status, whether
 * to try again. PostWithRetries and SendGetAsync both run through SendWithRetries, which repeats
 * with growing pauses inside a time window, while PostOnce makes a single attempt. Gets that found
 * no answer are remembered in cachedRequests, and an answered get starts a routine that sends one
 * of them again. The offline flag follows the latest result in SendWithRetries.
 */
#include "cross_promo/network/network_handler.h"

#include "base/clock.h"
#include "base/text.h"
#include "base/url.h"
#include "engine/net/http.h"
#include "engine/system/device.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {
namespace {

// The window limits one pass of attempts. After a pass without any server error comes the cool-off
// and then a new pass, so a missing connection alone does not end the retries.
constexpr double timeWindowSeconds = 30;
constexpr double coolOffSeconds = 30;
// Applies once a server error has been seen. With answers that come at once, the doubling pauses
// put the twelfth attempt at 1023.5 seconds, and the check at 2047.5 gives up.
constexpr double longTimeWindowSeconds = 1800;
constexpr double firstRetryDelaySeconds = 0.5;

enum class Outcome { Answered, NoConnection, TimedOut, Unexpected };

// An HTTP error status still counts as answered, because the server was reached; the callers judge
// the status themselves. Failures not listed here fall to Unexpected, which is not retried.
Outcome OutcomeOf(const HttpResponse& response) {
    switch (response.failure) {
        case HttpFailure::None:
        case HttpFailure::Status: return Outcome::Answered;
        case HttpFailure::Connect:
        case HttpFailure::Interrupted: return Outcome::NoConnection;
        case HttpFailure::Timeout: return Outcome::TimedOut;
        default: return Outcome::Unexpected;
    }
}

HttpRequest JsonPost(std::string address, std::string body) {
    HttpRequest request{.url = std::move(address), .method = "POST", .body = std::move(body)};
    request.headers.Set("Content-Type", "application/json");
    return request;
}

}  // namespace

bool NetworkHandler::IsNetworkNotReachable() {
    return Device::Facts().reachability == Reachability::NotReachable;
}

// Replaces spaces and nothing else, so escapes already present are not escaped twice: "a b%20c"
// becomes "a%20b%20c".
std::string NetworkHandler::SendableUrl(const std::string& url) {
    return Replace(url, " ", "%20");
}

// Keeps scheme, host, port and query of the server address but replaces its path with the route. A
// server address with port 8080, path /old and query k=1, joined with the route api/v2, ends in
// :8080/api/v2?k=1.
std::string NetworkHandler::RequestAddress(const std::string& serverUrl, const std::string& apiRoute) {
    const Url url = Url::Parse(serverUrl);
    std::string address = url.scheme + "://" + url.host;
    if (url.port) address += ":" + std::to_string(*url.port);
    if (!apiRoute.starts_with('/')) address += '/';
    address += apiRoute;
    if (!url.query.empty()) address += "?" + url.query;
    return address;
}

// Returns a response when the server gave a final answer, and nothing when the request was
// stopped, given up or ended early. A post gets back only 2xx or 4xx, a get anything below 500. An
// unexpected failure throws for a get but gives an empty result for a post.
Task<std::optional<HttpResponse>> NetworkHandler::SendWithRetries(HttpRequest request, std::string logPrefix,
                                                                  Retries kind, bool returnEarly) {
    const bool isPost = kind == Retries::Post;
    double timeWindow = timeWindowSeconds;
    while (true) {
        // Read only at the start of a pass, so a stop set during a pass takes effect after that
        // pass and its cool-off.
        if (stopDownload) {
            if (isPost) Log::InfoFormat("{0} The request has been cancelled.", logPrefix);
            co_return std::nullopt;
        }
        // Each pass has a window of its own, measured from its start; a server error makes it the long window.
        const double passStart = Clock::RealTime();
        bool nonConnectivity = false;
        double retryDelay = firstRetryDelaySeconds;
        // Hands out the current pause and doubles it for the next time. The messages below print
        // retryDelay, so they must come before this call to show the pause that follows.
        const auto retryLater = [&retryDelay] {
            const double delay = retryDelay;
            retryDelay *= 2;
            return Delay(delay);
        };
        for (int attempts = 0;;) {
            // If every attempt fails at once, they start at 0, 0.5, 1.5, 3.5, 7.5 and 15.5
            // seconds. The next check comes at 31.5, past the window of 30, so a pass holds six
            // attempts.
            if (Clock::RealTime() - passStart >= timeWindow) {
                // A server error anywhere in the pass makes the end of the window final, whatever
                // the later attempts met.
                if (nonConnectivity) {
                    Log::ErrorFormat(
                        "{0} Could not retrieve data from the server after {1} attempts. No further "
                        "attempts will be made.",
                        logPrefix, attempts);
                    co_return std::nullopt;
                }
                Log::InfoFormat(
                    "{0} Could not retrieve data from the server after {1} attempts. Waiting {2} seconds "
                    "to try again.",
                    logPrefix, attempts, coolOffSeconds);
                co_await Delay(coolOffSeconds);
                break;
            }
            // Comes after the window check, so the first check after a server error still uses the
            // short window.
            if (nonConnectivity) timeWindow = longTimeWindowSeconds;
            ++attempts;
            if (isPost && attempts > 1) {
                Log::InfoFormat("{0} Querying {1} on retry attempt {2}.", logPrefix, request.url, attempts);
            }

            // A get is rebuilt from its address alone, so no other setting of the request is sent.
            // Only this copy has its spaces escaped: the cache is keyed by the address as given,
            // and adding and removing must use the same text.
            const HttpResponse response =
                co_await Http::Send(isPost ? request : HttpRequest{.url = SendableUrl(request.url)});
            const Outcome outcome = OutcomeOf(response);
            if (outcome == Outcome::Unexpected) {
                // A post ends quietly; a tracking get fails, and its caller ends with it.
                if (!isPost) throw Error(logPrefix + " " + response.error);
                offline = true;
                Log::WarningFormat("{0} Unknown error: {1}.", logPrefix, response.error);
                co_return std::nullopt;
            }
            if (outcome != Outcome::Answered) {
                offline = true;
                // Cached at each failed attempt while the retries go on; the set keeps a single
                // copy, and a later answer to this address removes it.
                if (!isPost) cachedRequests.AddRequest(request.url);
                if (outcome == Outcome::NoConnection) {
                    Log::InfoFormat("{0} No connection to the server.", logPrefix);
                } else if (isPost) {
                    Log::InfoFormat("{0} The request has timed out.", logPrefix);
                } else {
                    Log::WarningFormat("{0} The request has timed out.", logPrefix);
                }
                // For callers that would rather have no result than wait; one attempt without an
                // answer is enough to end the request.
                if (returnEarly) co_return std::nullopt;
                co_await retryLater();
                continue;
            }
            offline = false;
            // Done for any status, even one that is retried below, since the address has reached
            // its server.
            if (!isPost) AnsweredGet(request.url);
            const int status = response.status;
            if (status >= 500) {
                if (isPost) {
                    Log::ErrorFormat(
                        "{0} Request failed with status code {1}. This failure is eligible for retry "
                        "attempts. Request sent:{2}. Response received:{3}. Waiting {4} seconds to retry.",
                        logPrefix, status, request.body, response.body, retryDelay);
                }
                nonConnectivity = true;
                co_await retryLater();
                continue;
            }
            // A post tries again after an answer that is neither a success nor a refusal; for a get, it is a success.
            if (isPost && status < 400 && (status < 200 || status >= 300)) {
                Log::WarningFormat(
                    "{0} Could not fetch data from server on attempt {1}. Http return code: {2}. Waiting "
                    "{3} seconds to retry.",
                    logPrefix, attempts, status, retryDelay);
                co_await retryLater();
                continue;
            }
            co_return response;
        }
    }
}

// Gives the body of a successful answer. An empty result can mean a stop, no answer, a refusal
// with 4xx or a 204, and only the log tells them apart.
Task<std::optional<std::string>> NetworkHandler::PostWithRetries(std::string address, std::string body,
                                                                 std::string logPrefix, bool returnEarly) {
    Log::InfoFormat("{0} Sent at {1}, payload -> {2}.", logPrefix, address, body);
    const std::optional<HttpResponse> response =
        co_await SendWithRetries(JsonPost(address, body), logPrefix, Retries::Post, returnEarly);
    if (!response) co_return std::nullopt;
    const int status = response->status;
    if (status >= 400) {
        Log::ErrorFormat(
            "{0} Request failed with status code {1}. No retry attempts will be made. Request "
            "sent:{2}. Response received:{3}",
            logPrefix, status, body, response->body);
        co_return std::nullopt;
    }
    if (status == 204) {
        Log::InfoFormat("{0} Queue request was successful, but no content has been received.", logPrefix);
        co_return std::nullopt;
    }
    Log::InfoFormat("{0} JSON RESPONSE {1}", logPrefix, response->body);
    co_return response->body;
}

// Makes one attempt and leaves the offline flag and the cache alone. Unlike PostWithRetries, it
// throws on an unexpected failure, and a 204 gives a present body instead of an empty result.
Task<std::optional<std::string>> NetworkHandler::PostOnce(std::string address, std::string body,
                                                          std::string logPrefix) {
    const HttpResponse response = co_await Http::Send(JsonPost(std::move(address), std::move(body)));
    switch (OutcomeOf(response)) {
        case Outcome::NoConnection:
            Log::InfoFormat("{0} No connection to the server.", logPrefix);
            co_return std::nullopt;
        case Outcome::TimedOut: Log::WarningFormat("{0} The request has timed out.", logPrefix); co_return std::nullopt;
        case Outcome::Unexpected: throw Error(response.error);
        case Outcome::Answered: break;
    }
    const int status = response.status;
    if (status >= 200 && status < 300) co_return response.body;
    if (status >= 500) {
        Log::WarningFormat("{0} Request failed due to server error {1} Status code {2}", logPrefix, response.body,
                           status);
    } else if (status >= 400) {
        Log::ErrorFormat("{0} Request failed due to request error {1} Status code {2}", logPrefix, response.body,
                         status);
    } else {
        Log::ErrorFormat("{0} Request failed due to unknown error {1} Status code {2}", logPrefix, response.body,
                         status);
    }
    co_return std::nullopt;
}

Task<bool> NetworkHandler::SendGetAsync(std::string url, std::string logPrefix) {
    const std::optional<HttpResponse> response =
        co_await SendWithRetries(HttpRequest{.url = std::move(url)}, std::move(logPrefix), Retries::Get, false);
    // A redirect status counts as success here, as everything below 400 does.
    co_return response && response->status < 400;
}

void NetworkHandler::AnsweredGet(const std::string& url) {
    // This very address has now been answered: sending it again would count it twice.
    cachedRequests.RemoveRequest(url);
    // Each answered get starts one consumer, which sends one cached address through SendGetAsync;
    // its answer leads back here and starts the next. The chain ends when the cache is empty.
    if (const Ref<IComponentHostService> host = Core::GetService<IComponentHostService>()) {
        host->StartRoutine(CachedRequestsConsumerRoutine());
    }
}

Task<> NetworkHandler::CachedRequestsConsumerRoutine() {
    // Taken out of the cache before sending, so two routines running at once do not pick the same
    // entry. If the send finds no connection, SendWithRetries caches the address again.
    const std::optional<std::string> url = cachedRequests.ConsumeRequest();
    if (!url) co_return;
    // A send that fails reports itself, as any dropped task does: the routine goes on to its pause.
    co_await WhenAny({SendGetAsync(*url, "[Cached]")});
    co_await Delay(0.5);
}

}  // namespace sw::Halvex::CrossPromo
