#pragma once

#include <string>
#include <string_view>

#include "support/engine/ui.h"
#include "support/rewards/accounts/wallet_run.h"

// The earning features' windows beside the wallet's, with their managers, against the sandbox.
namespace sw::TindraWeb3SDK::Offerwall {
class OfferwallOffer;
}

namespace sw::test {

/// `StartWallet` with the spin wheel, the jars, the free chests and `moreWindows`. The managers' first fetches, made
/// before the sign-in, fail.
TindraWeb3SDK::User StartEarning(WalletPlayer player = WalletPlayer::LinkedGuest, std::string_view moreWindows = {});

/// As the home window does, and lets a second pass for the answers.
void OpenSpinWheel();
/// As the wallet's "Save and grow" does.
void OpenJars();
/// As the home window's button does.
void OpenFeaturedGames();
/// As the home window's button does.
void OpenOfferwall();
/// The offerwall's tile of that offer; throws when none shows it.
TindraWeb3SDK::Offerwall::OfferwallOffer& TileOf(int offerId);
/// As when the player goes to the advertiser's app and back.
void PlayerLeavesAndComesBack();
/// As the home window does when it is shown.
void LoadChests();
/// The payment account's sats, or the platform's for a player who is not linked.
double SatsOfPlayer();
/// A case's name for the requests of `series` failing by `fault`: "Claim_status500", or "status500" without a series.
std::string FaultCaseName(std::string_view series, std::string_view fault);
/// Runs until nothing more changes on the wheel: the spin, the win, the payout and the refreshes.
void SettleSpin();

}  // namespace sw::test
