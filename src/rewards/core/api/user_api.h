#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/task.h"
#include "rewards/core/session/user.h"

namespace sw::TindraWeb3SDK {

/// The token store, and the user endpoints. Tokens survive restarts; there is no sign-out.
class UserAPI {
public:
    /// The bearer token: the first that is not empty of the wallet token, the access token and an older entry.
    static std::string AccessToken();
    static std::string TwToken();
    /// Also stores it as the wallet token. Changing the bearer token empties the response cache.
    static void SetAccessToken(std::string_view newToken);
    /// Ignores an empty one.
    static void SetTwToken(std::string_view newToken);
    static void SetRefreshToken(std::string_view newToken);
    /// Sets aside each stored token that cannot be read (`Encryption::SetAside`); gives whether there was one. Such a
    /// token is no answer from the server: the player signs in again as the same user with what the device holds.
    static bool SetAsideUnreadableTokens();
    /// The platform has no refresh endpoint, so this does nothing.
    static void RefreshTokens() {}

    /// Follows `ILoginProvider::CurrentUser`, which stays unset.
    static const std::optional<User>& CurrentUser();
    /// What `GetUser` fetched last.
    static inline std::optional<User> fetchedUser;

    static Task<std::optional<User>> GetUser();
    static Task<bool> Login();
    static Task<bool> RegisterGuest();
    static Task<bool> UpdateUsername(std::string newUsername);
    /// Joins a guest account into a full one.
    static Task<bool> MergeGuest(std::string userJWT, std::string guestJWT);
    /// Checks the stored token against the server.
    static Task<std::optional<User>> GetUserFromBackend();
};

}  // namespace sw::TindraWeb3SDK
