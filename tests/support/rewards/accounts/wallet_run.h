#pragma once

#include <string>
#include <string_view>

#include "support/engine/ui.h"
#include "support/rewards/accounts/accounts_run.h"

// The wallet's windows over a bare HUD, which has the balance "Sats" and the button "Rewards".
namespace sw::test {

enum class WalletPlayer { LinkedGuest, UnlinkedGuest, Member };

/// Signs that player in. `moreWindows` are registered beside the wallet's, and `moreObjects` loaded with the HUD.
TindraWeb3SDK::User StartWallet(WalletPlayer player, std::string_view moreWindows = {},
                                std::string_view moreObjects = {});

/// `Grant("50 orv")`: on the server, then waits until the displays show it and a refresh is possible again.
void Grant(std::string_view amountAndCurrency);
/// Taps, and lets a second pass for the answer.
void TapAndWait(std::string_view target);
/// The number of the balance display in that object.
std::string ShownBalance(std::string_view object);

}  // namespace sw::test
