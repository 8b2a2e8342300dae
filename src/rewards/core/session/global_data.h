#pragma once

#include <optional>

#include "base/event.h"
#include "rewards/core/session/user.h"

namespace sw::TindraWeb3SDK {

/// The user events of the rewards client.
class GlobalData {
public:
    /// Raised by the login providers on every sign-in; without a user when the fetch after it failed.
    static inline Event<const std::optional<User>&> OnUserLoggedIn;
    static inline Event<> OnUserLoggedOut;
    static inline Event<> OnUserBalanceChanged;

    /// Follows `SetCurrentUser` only, which the providers do not call: ask the provider who is signed in.
    static const std::optional<User>& CurrentUser() { return currentUser; }
    static void SetCurrentUser(std::optional<User> user);

private:
    static inline std::optional<User> currentUser;
};

}  // namespace sw::TindraWeb3SDK
