#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/facebook_sdk.h"

// Callers get these records as constant references, under the names `IResult` and so on.
namespace sw::Halvex::Facebook {

struct Result {
    explicit Result(const Platform::FacebookAnswer& answer);
    std::string ToString() const;

    std::string error;
    bool cancelled;
    Platform::ValueMap resultDictionary;
    std::string rawResult;
};

struct LoginResult : Result {
    LoginResult(const Platform::FacebookAnswer& answer, bool loggedIn);
    /// Shows neither the tokens nor the raw result, which holds them too.
    std::string ToString() const;

    bool isLoggedIn;
    std::string authenticationTokenString;
    std::string userId;
    std::string accessTokenString;
    DateTime expirationTime;
    std::vector<std::string> permissions;
};

struct GraphApiResult : Result {
    explicit GraphApiResult(const Platform::FacebookAnswer& answer);
    std::string ToString() const;

    std::vector<Platform::PluginValue> resultList;
    /// Null unless the answer is an image.
    std::shared_ptr<Texture> texture;
};

struct ShareResult : Result {
    explicit ShareResult(const Platform::FacebookAnswer& answer);
    std::string ToString() const;

    std::string postId;
};

struct InviteResult : Result {
    explicit InviteResult(const Platform::FacebookAnswer& answer);
    std::string ToString() const;

    std::string requestId;
    std::vector<std::string> recipients;
};

using IResult = const Result;
using ILoginResult = const LoginResult;
using IGraphApiResult = const GraphApiResult;
using IShareResult = const ShareResult;
using IInviteResult = const InviteResult;

}  // namespace sw::Halvex::Facebook
