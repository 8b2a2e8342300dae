#pragma once

#include <optional>
#include <string>

#include "base/event.h"
#include "base/task.h"
#include "rewards/core/session/user.h"

namespace sw::TindraWeb3SDK {

struct LoginResult {
    bool ok = false;
    /// Fit to show to the player.
    std::string error;
};

/// Signs the player in. The settings asset names the implementation, which must be a registered class that lists this
/// interface among its bases.
class ILoginProvider {
public:
    virtual ~ILoginProvider() = default;

    Event<const std::string&> OnLoginError;
    Event<> OnLoggedIn;

    /// The full (social) sign-in.
    virtual Task<LoginResult> LoginAsync() = 0;
    virtual Task<bool> LoginGuestAsync() = 0;
    virtual Task<> LogoutAsync() = 0;
    /// The start-up sign-in, awaited once by `SessionManager`.
    virtual Task<bool> Initialize() = 0;
    /// Windows and the navigation bar show nothing until it is true.
    virtual bool IsInitialized() const = 0;
    /// Without `force` it may answer from a short cache.
    virtual Task<std::optional<User>> GetCurrentUser(bool force) = 0;
    /// Opens the login window for a guest who asked for a members' window.
    virtual void PromptFullLogin() = 0;
    /// Empty before any sign-in.
    virtual std::string GetLoginToken() const = 0;

    /// Their readers take a set user for a sign-in that is already past. Providers keep their own and leave these
    /// unset.
    static inline std::optional<User> CurrentUser;
    static inline bool isAuthenticated = false;
};

}  // namespace sw::TindraWeb3SDK
