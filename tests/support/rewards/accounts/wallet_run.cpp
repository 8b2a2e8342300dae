/*
 * Builds the scene for the wallet's tests and drives it from the player's side. `StartWallet`
 * joins the HUD with the wallet's windows and hands both to the accounts' sign-in. After that,
 * `Grant` changes the balance on the server and pulls it into the client, and `ShownBalance` reads
 * what a display then says.
 */
#include "support/rewards/accounts/wallet_run.h"

#include "engine/ui/text.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/network/request_handler.h"

namespace sw::test {

using namespace TindraWeb3SDK;

User StartWallet(WalletPlayer player, std::string_view moreWindows, std::string_view moreObjects) {
    const std::string objects = std::string(moreObjects) + R"(
        <Object name="PlayerProfileManager"><PlayerProfileManager defaultAvatar="art/avatars/default"/></Object>
        <Ui name="Hud">
          <Canvas/>
          <Ui template="rewards/sats" anchor="top-left" size="200 96" at="40 -60"/>
          <Ui template="rewards/open_button" anchor="top-right" at="-240 -40"/>
        </Ui>)";
    const std::string windows = R"(<Include file="rewards/wallet"/>)" + std::string(moreWindows);
    // The switch has to be set before the sign-in, because that is where the player gets either
    // the link or a wallet. It applies to a member as well.
    if (player != WalletPlayer::LinkedGuest) SetSwitch("region unsupported");
    return player == WalletPlayer::Member ? SignInMember(windows, objects) : SignInGuest(windows, objects);
}

void Grant(std::string_view amountAndCurrency) {
    SetSwitch("grant " + std::string(amountAndCurrency));
    // An answer kept from before the grant could otherwise serve the refresh, and the old balance
    // would stay.
    RequestHandler::ClearCache();
    Await(CurrencyManager::Instance()->RefreshBalanceCacheAsync());
}

void TapAndWait(std::string_view target) {
    Tap(target);
    Seconds(1);
}

std::string ShownBalance(std::string_view object) {
    return Find(object).FindDescendant("Amount")->GetComponent<Text>()->GetText();
}

}  // namespace sw::test
