/*
 * Gets a token from the platform by one of several routes and stores it. Each route first obtains
 * a proof of identity: a wallet token, a payment account's id or a Play Games code. `Authenticate`
 * wraps that proof, `AuthWithServer` posts it, and `KeepToken` stores what comes of it.
 * `LoginGuest` picks the route by build, region and sign-up, while `LoginAsync` goes through the
 * browser. None of them announces the user.
 */
#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "engine/system/app_info.h"
#include "rewards/accounts/login/login_records.h"
#include "rewards/accounts/login/play_games_manager.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"

// The ways in which `UniversalLoginProvider` gets a token from the platform.
namespace sw::TindraWeb3SDK {
namespace {

using ZBD::ZBDController;

constexpr double signUpSettleSeconds = 1;

/// The platform accepts both after a login with a wallet.
enum class Bearer { PlatformToken, WalletToken };

template <class Payload>
Task<TokenResult> Authenticate(const char* type, const Payload& payload) {
    return UniversalLoginProvider::AuthWithServer({{"type", type}, {"payload", ToJson(payload)}});
}

bool KeepToken(const TokenResult& login) {
    // A failed login leaves the earlier token and `isAuthenticated` as they were, so a guest keeps
    // the account when a later social login fails.
    if (!login.ok) return false;
    UserAPI::SetAccessToken(login.token);
    Preferences::Save();
    UniversalLoginProvider::isAuthenticated = true;
    return true;
}

Task<LoginResult> LoginWithWallet(std::string walletToken, Bearer bearer) {
    TokenResult login = co_await Authenticate("thirdweb", ThirdWebLoginPayload{walletToken, AppInfo::PackageId()});
    // Swapped before `KeepToken`, so the wallet's token is what gets stored and sent from then on.
    // After a failed login it is still not stored, since `ok` stays false.
    if (bearer == Bearer::WalletToken) login.token = walletToken;
    co_return {KeepToken(login), login.error};
}

Task<bool> LoginAsWalletGuest(Bearer bearer) {
    const TokenResult wallet = co_await ThirdWebManager::CreateGuestWallet();
    co_return wallet.ok && (co_await LoginWithWallet(wallet.token, bearer)).ok;
}

Task<bool> LoginAsPaymentGuest(std::string detailsId) {
    const ZBD::ZBDUserSummary summary = co_await ZBDController::Instance()->GetUserSummary();
    // Without a username the details id serves for both: an id of d1 and no name send d1 twice.
    const std::string name = summary.data ? summary.data->user.username : "";
    co_return KeepToken(co_await Authenticate(
        "zbd", ZBDLoginPayload{name.empty() ? detailsId : name, detailsId, AppInfo::PackageId()}));
}

Task<bool> LoginAsPlayGamesGuest() {
    if (!co_await PlayGamesManager::Login()) co_return false;
    const std::optional<std::string> code = co_await PlayGamesManager::RequestServerAuthCode();
    if (!code) co_return false;
    co_return KeepToken(co_await Authenticate("googleplay", PlayGamesLoginPayload{*code, AppInfo::PackageId()}));
}

/// Gives the details id, or the empty text when the player closes the page without having signed up.
Task<std::string> SignUpInWebView() {
    co_await ZBD::ZBDModalController::Instance()->ShowUntilClosed();
    co_await Delay(signUpSettleSeconds);
    const ZBD::ZBDUserSummary summary = co_await ZBDController::Instance()->GetUserSummary();
    co_return summary.success ? ZBD::Utils::GetUserDetailsId() : "";
}

}  // namespace

Task<TokenResult> UniversalLoginProvider::AuthWithServer(Json body) {
    // `GetHeaders` adds the token in use, so a guest's social login reaches the platform together
    // with that guest's token.
    const auto response = co_await RequestHandler::DoPost<LoginResponse>(
        TindraWeb3Settings::BaseUrl() + "api/web3/login", body, GetHeaders());
    const bool accepted = response.data && response.data->success != false && response.data->data;
    // An answer with an empty token counts as a failure, so `KeepToken` does not replace a stored
    // token with nothing.
    if (!accepted || response.data->data->token.empty()) co_return {.error = response.error};
    co_return {true, response.data->data->token};
}

Task<bool> UniversalLoginProvider::LoginGuestAsync() {
    return LoginGuest();
}

Task<bool> UniversalLoginProvider::LoginGuest() {
    if (!TindraWeb3Settings::IsBitcoinGame()) co_return co_await LoginAsPlayGamesGuest();

    const ZBD::ZBDIPAddressResponse region = co_await ZBD::ZBDUtilities::Instance()->CheckRegionAsync();
    // A region check that gave no data counts as an unsupported region. That route keeps the
    // platform's token. A player without a details id, because the sign-up page was closed or the
    // editor never opens it, becomes a wallet guest too but keeps the wallet's token.
    if (!region.data || !region.data->isSupported) co_return co_await LoginAsWalletGuest(Bearer::PlatformToken);

    std::string detailsId = ZBD::Utils::GetUserDetailsId();
    if (detailsId.empty() && !AppInfo::isEditor) detailsId = co_await SignUpInWebView();
    if (detailsId.empty()) co_return co_await LoginAsWalletGuest(Bearer::WalletToken);
    co_return co_await LoginAsPaymentGuest(detailsId);
}

Task<LoginResult> UniversalLoginProvider::LoginAsync() {
    co_return co_await ProcessSocialLogin(co_await ThirdWebManager::LoginViaSocial(lastSocialProvider));
}

Task<LoginResult> UniversalLoginProvider::ProcessSocialLogin(TokenResult wallet) {
    // A failed wallet step ends here, before the platform is asked and without an analytics event.
    if (!wallet.ok) co_return {.error = wallet.error};
    const LoginResult result = co_await LoginWithWallet(wallet.token, Bearer::WalletToken);
    AnalyticsManager::LogEvent(result.ok ? "user_logged_in_social" : "user_login_social_failed",
                               {{"provider", EnumName(lastSocialProvider)}});
    co_return result;
}

}  // namespace sw::TindraWeb3SDK
