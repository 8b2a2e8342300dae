#include "rewards/core/api/user_api.h"

#include <nlohmann/json.hpp>

#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"
#include "rewards/core/util/encryption.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto accessTokenKey = "User.accessToken";
constexpr auto twTokenKey = "User.twToken";
constexpr auto refreshTokenKey = "User.refreshToken";
constexpr auto oldAccessTokenKey = "accessToken";

struct UpdateUsernameResponse {
    static void Describe(TypeBuilder<UpdateUsernameResponse>& type) {
        type.Field("success", &UpdateUsernameResponse::success);
        type.Field("data", &UpdateUsernameResponse::data);
    }

    // Only an explicit false is a refusal.
    bool success = true;
    std::optional<User> data;
};

bool IsAccepted(const ServerWebResponse<UpdateUsernameResponse>& response) {
    return response.success && (!response.data || response.data->success);
}

// The cache knows answers by URL alone, so it must not outlive the account that they were for.
void StoreBearerToken(std::string_view key, std::string_view token) {
    const std::string before = UserAPI::AccessToken();
    Encryption::SetString(key, token);
    if (UserAPI::AccessToken() != before) RequestHandler::ClearCache();
}

}  // namespace

std::string UserAPI::AccessToken() {
    for (const char* key : {twTokenKey, accessTokenKey, oldAccessTokenKey}) {
        if (std::string token = Encryption::GetString(key); !token.empty()) {
            RememberSecret(token);
            return token;
        }
    }
    return {};
}

std::string UserAPI::TwToken() {
    return Encryption::GetString(twTokenKey);
}

void UserAPI::SetAccessToken(std::string_view newToken) {
    StoreBearerToken(accessTokenKey, newToken);
    SetTwToken(newToken);
}

void UserAPI::SetTwToken(std::string_view newToken) {
    if (!newToken.empty()) StoreBearerToken(twTokenKey, newToken);
}

void UserAPI::SetRefreshToken(std::string_view newToken) {
    Encryption::SetString(refreshTokenKey, newToken);
}

bool UserAPI::SetAsideUnreadableTokens() {
    bool found = false;
    for (const char* key : {twTokenKey, accessTokenKey, refreshTokenKey, oldAccessTokenKey}) {
        found = Encryption::SetAside(key) || found;
    }
    return found;
}

const std::optional<User>& UserAPI::CurrentUser() {
    return ILoginProvider::CurrentUser;
}

Task<std::optional<User>> UserAPI::GetUser() {
    fetchedUser = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    co_return fetchedUser;
}

Task<bool> UserAPI::Login() {
    const LoginResult result = co_await TindraWeb3Settings::LoginProvider().LoginAsync();
    if (result.ok) co_await GetUser();
    co_return result.ok;
}

Task<bool> UserAPI::RegisterGuest() {
    const bool ok = co_await TindraWeb3Settings::LoginProvider().LoginGuestAsync();
    if (ok) co_await GetUser();
    co_return ok;
}

Task<bool> UserAPI::UpdateUsername(std::string newUsername) {
    const auto response = co_await RequestHandler::DoPost<UpdateUsernameResponse>(
        TindraWeb3Settings::BaseUrl() + "api/web3/username", Json{{"username", newUsername}},
        BearerHeaders(AccessToken()));
    if (!IsAccepted(response) || !response.data || !response.data->data) co_return false;

    if (fetchedUser) {
        fetchedUser->username = response.data->data->username;
    } else {
        co_await GetUser();
    }
    co_return true;
}

Task<bool> UserAPI::MergeGuest(std::string userJWT, std::string guestJWT) {
    HttpHeaders headers = BearerHeaders(userJWT);
    headers.Set("guest-user-jwt", guestJWT);
    const auto response = co_await RequestHandler::DoPost<UpdateUsernameResponse>(
        TindraWeb3Settings::BaseUrl() + "api/web3/merge-guest", Json::object(), headers);
    if (!IsAccepted(response)) co_return false;
    DebugLog("Guest merged successfully");
    co_return true;
}

Task<std::optional<User>> UserAPI::GetUserFromBackend() {
    const auto response =
        co_await RequestHandler::DoGet<User>(TindraWeb3Settings::BaseUrl() + "api/web3/authenticate", LoginHeaders());
    co_return response.data;
}

}  // namespace sw::TindraWeb3SDK
