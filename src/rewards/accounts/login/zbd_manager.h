#pragma once

#include <optional>
#include <string>

#include "base/event.h"
#include "base/task.h"
#include "rewards/core/session/user.h"

namespace sw::ZBD {
struct ZBDInitResponse;
}

namespace sw::TindraWeb3SDK {

/// Signs the player in with the account that they link on the payment service's page. It is no `ILoginProvider`, and
/// keeps a current user of its own.
class ZBDManager {
public:
    static inline Event<const std::string&> OnLoginError;
    static inline Event<> OnLoggedIn;

    /// Starts the payment service's client, and links an account that the service already knows.
    static Task<bool> Initialize();
    /// Shows the service's page and goes on once the player has closed it.
    static Task<bool> LoginAsync();
    static Task<> LogoutAsync() { return CompletedTask(); }
    static void PromptFullLogin() { LoginAsync(); }
    /// Whether the service is offered in the player's region.
    static Task<bool> CanLink();

    static bool IsInitialized() { return isInitialized; }
    static bool IsAuthenticated() { return isAuthenticated; }
    static std::optional<User> CurrentUser();
    static Task<std::optional<User>> GetCurrentUser() { return CompletedTask(CurrentUser()); }
    static std::string GetLoginToken();

private:
    static Task<bool> OnInitComplete(ZBD::ZBDInitResponse response);
    static Task<bool> linkBackend(std::string zbdUserId);

    static inline bool isInitialized = false;
    static inline bool isAuthenticated = false;
    static inline std::string loginToken;
};

}  // namespace sw::TindraWeb3SDK
