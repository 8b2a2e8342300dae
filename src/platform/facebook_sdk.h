/*
 * Declares the game's interface to the Facebook SDK, with the plain structures that carry options
 * in and answers out. A caller hands `FacebookOptions` to `Init`; logins, requests and shares then
 * take a callback, and all of these callbacks receive the same `FacebookAnswer` type. Parameters
 * and result dictionaries are `ValueMap`s, so they hold the kinds of value that the plug-in bridge
 * knows.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "platform/value_map.h"

namespace sw {
// Declaring it is enough here, since a `std::shared_ptr` may point to an incomplete type; code
// that uses the texture itself needs its full definition.
class Texture;
}

namespace sw::Platform {

enum class HttpMethod { Get, Post, Delete };
SW_DESCRIBE_ENUM(HttpMethod, Get, Post, Delete)

/// A form whose fields may repeat and hold any bytes.
struct WebForm {
    std::vector<std::pair<std::string, std::string>> fields;
};

struct FacebookOptions {
    std::string appId;
    std::string clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    // Unset by default, which stays distinct from a text that is present but empty.
    std::optional<std::string> authResponse;
    std::string webLocale;
    /// The SDK has covered the game with a view of its own, or has uncovered it.
    std::function<void(bool isGameShown)> onHide;
    // Like `onHide`, it holds nothing by default, and calling an empty `std::function` throws, so
    // test it first.
    std::function<void()> onInitComplete;
};

struct FacebookAccessToken {
    std::string userId;
    std::string tokenString;
    DateTime expirationTime;
    std::vector<std::string> permissions;
};

/// The first four are of any answer; of the others, each call fills its own.
struct FacebookAnswer {
    std::string error;
    bool cancelled = false;
    ValueMap resultDictionary;
    std::string rawResult;

    std::optional<FacebookAccessToken> accessToken;
    std::string authenticationToken;
    std::vector<PluginValue> resultList;
    // Shared, so a callback that copies the pointer keeps the texture alive after the answer
    // itself is gone.
    std::shared_ptr<Texture> texture;
    std::string postId;
    std::string requestId;
    std::vector<std::string> recipients;
};

/// Main thread only; callbacks come on a later frame.
class FacebookSdk {
public:
    using Callback = std::function<void(const FacebookAnswer&)>;

    virtual ~FacebookSdk() = default;

    virtual void Init(FacebookOptions options) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ActivateApp() = 0;

    // `std::nullopt` for `valueToSum` says that the event has no value, which is not the same as a
    // value of 0.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const ValueMap& parameters) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const ValueMap& parameters) = 0;

    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback callback) = 0;
    virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions, Callback callback) = 0;
    virtual void LogOut() = 0;
    virtual void Api(const std::string& query, HttpMethod method, const WebForm& form, Callback callback) = 0;
    virtual void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                           const std::optional<std::string>& photoUrl, Callback callback) = 0;
    virtual void AppRequest(const std::string& message, Callback callback) = 0;

    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

}  // namespace sw::Platform
