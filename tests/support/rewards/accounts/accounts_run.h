#pragma once

#include <string>
#include <string_view>

#include "support/rewards/core/rewards_run.h"

// The rewards client with its real login provider, payment client and currency manager, against the sandbox.
namespace sw::test {

/// `StartRewards`, and registers the accounts' classes. The ad tracker is a `FakeAdTracker` unless the test names
/// another afterwards.
TindraWeb3SDK::TindraWeb3Settings& StartAccounts();

/// `LoadRewardsClient` with the accounts' managers and the login window added. Nobody is signed in yet.
void LoadAccounts(std::string_view windows = {}, std::string_view objects = {});

/// Runs until the start-up has announced a user, and then until the balances are in and may be refreshed again.
/// Throws when nobody got signed in.
TindraWeb3SDK::User AwaitSignIn();

/// `LoadAccounts` and `AwaitSignIn`. The guest is linked to the payment service, or after
/// `SetSwitch("region unsupported")` has a wallet instead. In a later `Launch` it is the returning player.
TindraWeb3SDK::User SignInGuest(std::string_view windows = {}, std::string_view objects = {});
/// `SignInGuest`, then the login with Google, so that members' windows open.
TindraWeb3SDK::User SignInMember(std::string_view windows = {}, std::string_view objects = {});

/// What the servers hold for the player.
double SatsOnServer();

}  // namespace sw::test
