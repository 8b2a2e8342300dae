/*
 * Builds the address of a GET from a route, sends it at most once and judges the answer. Send and
 * SendAsync both go through Start, which stores the operation and thereby marks the request as
 * sent, and both end in Finish, which stores the answer and sets HasSucceeded. A callback or a
 * waiting coroutine therefore goes on only after the verdict is in.
 */
#include "cross_promo/waterfall/api_connector.h"

#include <regex>
#include <thread>

#include "base/url.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo::WaterfallSource::ApiConnector::Networking {

// Copies the pattern piece by piece, with `copied` marking the end of the last placeholder
// handled. With {productId} set to "a/b", "api/Whitelists/{productId}" becomes
// "api/Whitelists/a%2Fb". A parameter that the pattern does not name is ignored.
std::string Route::Build() const {
    static const std::regex placeholder(R"(\{\w+\})");
    std::string built;
    std::size_t copied = 0;
    for (auto match = std::sregex_iterator(Pattern.begin(), Pattern.end(), placeholder);
         match != std::sregex_iterator(); ++match) {
        const auto found = Parameters.find(match->str());
        if (found == Parameters.end()) {
            throw ArgumentError("The given key '" + match->str() + "' was not present in the dictionary.");
        }
        // A value is one path segment: it cannot add segments, a query or another host.
        built +=
            Pattern.substr(copied, static_cast<std::size_t>(match->position()) - copied) + PercentEncode(found->second);
        copied = static_cast<std::size_t>(match->position() + match->length());
    }
    return built + Pattern.substr(copied);
}

// The slash is put in here, so `url` comes without one at its end. A placeholder without a value
// makes the constructor throw.
ApiGetRequest::ApiGetRequest(const std::string& url, const Route& route) {
    request.url = url + "/" + route.Build();
    request.timeout = 0;
}

void ApiGetRequest::SetTimeout(double value) {
    if (value < 0) throw ArgumentError("Specified argument was out of the range of valid values. (Parameter 'value')");
    request.timeout = value;
}

// Empty both before the answer and after a success, so an empty result alone does not prove that
// the request went well.
std::optional<std::string> ApiGetRequest::Error() const {
    if (!response || response->Succeeded()) return std::nullopt;
    return response->error;
}

std::optional<std::string> ApiGetRequest::DownloadHandlerError() const {
    if (!response || response->failure != HttpFailure::TooLarge) return std::nullopt;
    return response->error;
}

bool ApiGetRequest::RequestSucceeded() const {
    if (!response) {
        Log::ErrorFormat("{0} Request has not finished yet.", LOGPrefix);
        return false;
    }
    switch (response->failure) {
        case HttpFailure::None: break;
        case HttpFailure::Status:
            Log::ErrorFormat(
                "{0} The request succeeded in communicating with the server, but received an error defined "
                "by connection protocol. Error: {1}.",
                LOGPrefix, response->error);
            return false;
        case HttpFailure::TooLarge:
        case HttpFailure::DiskFull:
        case HttpFailure::File:
            Log::ErrorFormat(
                "{0} The request succeeded in communicating with the server, but encountered an error while "
                "processing the data. Error: {1}.",
                LOGPrefix, response->error);
            return false;
        default:
            Log::ErrorFormat("{0} A connection error occured during a network call. Error: {1}", LOGPrefix,
                             response->error);
            return false;
    }
    if (const std::optional<std::string> bodyError = DownloadHandlerError()) {
        Log::ErrorFormat("{0} Download handler encountered an error. Error: {1}", LOGPrefix, *bodyError);
        return false;
    }
    return true;
}

// The progress handler has to be in the request before Http::Send gets it. 50 of 200 bytes give
// 0.25; an unknown total counts as 0 and would otherwise divide by zero. Storing the operation is
// what turns IsSent true.
Async::WebRequestAwaiter ApiGetRequest::Start() {
    request.onProgress = WhileAlive(this, [this](std::uint64_t received, std::uint64_t total) {
        progress = total > 0 ? static_cast<float>(static_cast<double>(received) / static_cast<double>(total)) : 0;
    });
    asyncOperation = Http::Send(request);
    return Async::AsyncExtensionMethods::GetAwaiter(asyncOperation);
}

// The answer is stored first because RequestSucceeded reads it; without it the verdict would be
// "not finished yet".
void ApiGetRequest::Finish(HttpResponse answer) {
    response = std::move(answer);
    HasSucceeded = RequestSucceeded();
}

void ApiGetRequest::Send(RequestCallback requestCallback) {
    if (!requestCallback) throw ArgumentError("Cannot be null:requestCallback");
    if (IsSent()) {
        Log::WarningFormat(
            "{0} Request has already been sent. To see if the request has been finished check {1} "
            "property.",
            LOGPrefix, "IsDone");
        // A repeated call runs its callback at once if the answer is there. While the request is
        // still under way, the callback is not kept.
        if (IsDone()) requestCallback(*this);
        return;
    }
    // The request is passed as the owner, so the continuation, which holds a bare pointer to it,
    // does not run once the request is gone.
    Start().OnCompleted(
        [this, callback = std::move(requestCallback)] {
            Finish(asyncOperation.Result());
            callback(*this);
        },
        this);
}

// A second call returns at once, without waiting for the first, so HasSucceeded may still be false
// then. The request must outlive this coroutine, which uses its members after the wait.
Task<> ApiGetRequest::SendAsync() {
    if (IsSent()) {
        Log::WarningFormat(
            "{0} Request has already been sent. To see if the request has been finished check {1} "
            "property.",
            LOGPrefix, "IsDone");
        co_return;
    }
    const Async::WebRequestAwaiter sending = Start();
    if (BlockThread) {
        // The client finishes its transfers only when it is pumped.
        while (!sending.IsCompleted()) {
            Http::Pump();
            std::this_thread::yield();
        }
        Finish(sending.GetResult());
    } else {
        Finish(co_await sending);
    }
    if (HasSucceeded) {
        Log::InfoFormat("{0} Api get request succeeded with code {1}. Full Url: {2}.", LOGPrefix, response->status,
                        request.url);
    }
}

}  // namespace sw::Halvex::CrossPromo::WaterfallSource::ApiConnector::Networking
