#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "base/ref.h"
#include "base/task.h"
#include "cross_promo/waterfall/async_awaiters.h"
#include "engine/net/http.h"
#include "framework/json/json.h"

// A small GET client for the server's routes with named placeholders.
namespace sw::Halvex::CrossPromo::WaterfallSource::ApiConnector::Networking {

inline constexpr const char* LOGPrefix = "[ApiConnector]";

/// "api/Whitelists/{productId}" with the values of its placeholders, keyed with their braces.
class Route {
public:
    explicit Route(std::string itsPattern, std::map<std::string, std::string> itsParameters = {})
        : Pattern(std::move(itsPattern)), Parameters(std::move(itsParameters)) {}

    /// Each value percent-encoded, as one path segment. Throws `ArgumentError` for a placeholder without a value.
    std::string Build() const;
    std::string ToString() const { return Build(); }

    std::string Pattern;
    std::map<std::string, std::string> Parameters;
};

/// One GET, sent once, awaited or with a callback. Failures are logged and leave `HasSucceeded` false.
class ApiGetRequest : public Tracked {
public:
    using RequestCallback = std::function<void(const ApiGetRequest&)>;

    ApiGetRequest(const std::string& url, const Route& route);

    void Send(RequestCallback requestCallback);
    Task<> SendAsync();

    bool IsDone() const { return response.has_value(); }
    bool IsSent() const { return static_cast<bool>(asyncOperation); }
    std::int64_t ResponseCode() const { return response ? response->status : 0; }
    /// Of the body, from 0 to 1; 0 while its length is unknown.
    float Progress() const { return IsDone() ? 1.0F : progress; }
    std::optional<std::string> Error() const;
    std::optional<std::string> DownloadHandlerError() const;
    double Timeout() const { return request.timeout; }
    /// Seconds; 0 for none. Throws `ArgumentError` for a negative value.
    void SetTimeout(double value);
    const std::string& Url() const { return request.url; }
    const std::optional<HttpResponse>& Response() const { return response; }

    bool HasSucceeded = false;
    /// Waits for the answer on the calling thread, pumping the client, instead of suspending.
    bool BlockThread = false;

protected:
    HttpRequest request;

private:
    /// Sends the request, once.
    Async::WebRequestAwaiter Start();
    /// Takes the answer and judges it.
    void Finish(HttpResponse answer);
    /// Judges the finished request, and logs what went wrong.
    bool RequestSucceeded() const;

    /// Empty until the request is sent.
    Task<HttpResponse> asyncOperation;
    std::optional<HttpResponse> response;
    float progress = 0;
};

/// The same, with the answer read as the record `T`.
template <class T>
class JsonApiGetRequest final : public ApiGetRequest {
public:
    JsonApiGetRequest(const std::string& url, const Route& route,
                      const std::map<std::string, std::string>& additionalRequestHeaders = {})
        : ApiGetRequest(url, route) {
        RequestHeaders["accept"] = "application/json";
        for (const auto& [name, value] : additionalRequestHeaders) RequestHeaders[name] = value;
        for (const auto& [name, value] : RequestHeaders) request.headers.Set(name, value);
    }

    /// Its default while the request has not succeeded.
    T Data() const {
        if (!HasSucceeded || !Response()) return T{};
        return Serialization::Json::DeserializeFromString<T>(Response()->body);
    }
    Task<T> SendAsync() {
        co_await ApiGetRequest::SendAsync();
        co_return Data();
    }
    void Send(std::function<void(T)> callback) {
        if (!callback) throw ArgumentError("Cannot be null:callback");
        ApiGetRequest::Send([this, callback](const ApiGetRequest&) { callback(Data()); });
    }

    OrderedMap<std::string, std::string> RequestHeaders;
};

}  // namespace sw::Halvex::CrossPromo::WaterfallSource::ApiConnector::Networking
