#pragma once

#include <string_view>

#include "support/rewards/accounts/accounts_run.h"

// The home features' managers on top of the accounts, against the sandbox.
namespace sw::test {

/// `StartAccounts`, and registers the home's classes.
void StartHome();

/// `LoadAccounts` with the home's managers in the scene.
void LoadHome(std::string_view windows = {}, std::string_view objects = {});
/// `AwaitSignIn`.
TindraWeb3SDK::User AwaitHomeSignIn();
/// Both.
TindraWeb3SDK::User SignInHomeGuest(std::string_view windows = {}, std::string_view objects = {});

}  // namespace sw::test
