/*
 * Brings the player to a signed-in state at start-up and keeps track of the current user. A
 * Bitcoin build first offers a browser login left pending; after that, either build resumes with
 * the stored token and turns to a guest login only when there is none or the platform rejects it.
 * `FetchUser` records the user, the time and the token together, and `GetCurrentUser` answers from
 * these when it can. Listeners learn of the user through `GlobalData::OnUserLoggedIn`.
 */
#include "rewards/accounts/login/universal_login_provider.h"

#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/system/app_info.h"
#include "platform/play_games.h"
#include "platform/sdk.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/login/login_dialogs.h"
#include "rewards/accounts/login/login_records.h"
#include "rewards/accounts/login/third_web_api.h"
#include "rewards/accounts/login/ui_universal_login.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/encryption.h"
#include "rewards/core/util/secret_mask.h"

// The start-up and the current user. The ways to sign in are in universal_login_routes.cpp.
namespace sw::TindraWeb3SDK {
namespace {

constexpr auto currentUserKey = "User.CurrentUser";
constexpr double userCacheSeconds = 30;
constexpr double tokenWaitSeconds = 3;

bool HasToken() {
    return !UserAPI::AccessToken().empty();
}

// These statuses are the platform's word that the token is no good, which lets the start-up
// replace it. Others leave the guest's account alone: a 500 is no rejection.
bool RejectsToken(std::int64_t status) {
    return status == 401 || status == 403 || status == 404;
}

}  // namespace

void UniversalLoginProvider::Describe(TypeBuilder<UniversalLoginProvider>& type) {
    type.Base<ILoginProvider>();
}

Task<bool> UniversalLoginProvider::Initialize() {
    return StartUp();
}

Task<bool> UniversalLoginProvider::StartUp() {
    co_await ThirdWebManager::Initialize();
    if (!TindraWeb3Settings::IsBitcoinGame()) co_return co_await StartPlaySession();
    if (!AppInfo::isEditor) co_await StartPaymentService();
    // Once the question has been put, the start-up ends here and the player's answer carries on,
    // through `ResumeLogin` or a new `StartUp`.
    co_return OfferPendingLogin() || co_await StartBitcoinSession();
}

// The wait ends when the service reports a failure as well, so the sign-in still goes on without
// it. A later failure does not clear `isInitialized` either.
Task<> UniversalLoginProvider::StartPaymentService() {
    const TaskSource<> started;
    // The service's page can make this run again at any time.
    ZBD::ZBDController::Instance()->Init([started](const ZBD::ZBDInitResponse& response) {
        if (response.success) isInitialized = true;
        started.SetResult();
    });
    return started.GetTask();
}

bool UniversalLoginProvider::OfferPendingLogin() {
    const std::optional<CodeResponse> verifier = ThirdWebAPI::LastVerifier();
    if (!verifier || verifier->IsExpired()) return false;
    // No window shows before this is set.
    isInitialized = true;
    const auto resume = [verifier] { ResumeLogin(*verifier); };
    const auto startOver = [] {
        // Must go first: `StartUp` would otherwise find the same code and ask again.
        ThirdWebAPI::SetLastVerifier(std::nullopt);
        StartUp();
    };
    return LoginDialogs::AskToContinue(resume, startOver);
}

Task<> UniversalLoginProvider::ResumeLogin(CodeResponse verifier) {
    LoginResult result;
    {
        // The inner block ends this scope before either dialog is raised.
        const LoginDialogs::ProcessingScope processing;
        result = co_await ProcessSocialLogin(co_await ThirdWebManager::StartSocialLogin(verifier));
        if (result.ok) co_await AnnounceUser();
    }
    if (result.ok) co_return LoginDialogs::TellSuccess();
    LoginDialogs::TellFailure(result.error);
    // Falls back to the stored token or a guest login, as if no browser login had been pending.
    co_await StartBitcoinSession();
}

// False when the player has no account to return to.
Task<bool> UniversalLoginProvider::ResumeSession() {
    if (!HasToken()) co_return false;
    const UserFetch fetch = co_await FetchUser();
    // There are three outcomes. A rejection ends the attempt, a user marks the player as
    // authenticated, and no usable answer, such as a 500, still resumes with the stored user. In
    // that last case the token is recorded as known all the same, so `GetCurrentUser` can go on
    // giving the stored user.
    if (fetch.rejected) co_return false;
    if (fetch.user) isAuthenticated = true;
    knownUserToken = UserAPI::AccessToken();
    isInitialized = true;
    // Reads the store rather than `fetch.user`, which is empty when the platform did not answer.
    GlobalData::OnUserLoggedIn.Raise(CurrentUser());
    co_return true;
}

Task<bool> UniversalLoginProvider::StartBitcoinSession() {
    if (co_await ResumeSession()) {
        if (const auto currencies = CurrencyManager::Instance()) currencies->RefreshBalanceCacheAsync();
        co_return true;
    }
    // The guest login comes back to the same user through the wallet or the payment account of this device.
    if (UserAPI::SetAsideUnreadableTokens()) {
        EngineLog::Error(
            "[UNIVERSAL LOGIN] The stored sign-in cannot be read. It is kept aside, and this device signs "
            "in again.");
    }
    // Here the guest login's result decides whether the provider counts as initialised, while
    // `StartPlaySession` sets that flag whatever the login gave.
    isInitialized = co_await LoginGuest();
    if (!HasToken()) co_await Delay(tokenWaitSeconds);
    co_await AnnounceUser();
    AnalyticsManager::LogEvent("user_logged_in_guest");
    co_return isInitialized;
}

Task<bool> UniversalLoginProvider::StartPlaySession() {
    Platform::Sdk<Platform::PlayGames>().Activate();
    const bool hadToken = HasToken();
    if (co_await ResumeSession()) co_return true;
    co_await LoginGuest();
    AnalyticsManager::LogEvent("user_logged_in_guest_playgames");
    if (hadToken && !HasToken()) co_await Delay(tokenWaitSeconds);
    co_await AnnounceUser();
    isInitialized = true;
    co_return true;
}

Task<> UniversalLoginProvider::AnnounceUser() {
    GlobalData::OnUserLoggedIn.Raise((co_await FetchUser()).user);
}

void UniversalLoginProvider::PromptFullLogin() {
    try {
        const auto window = WindowManager::Instance()->GetWindow<UIUniversalLogin>();
        if (!window) return EngineLog::Error("[UNIVERSAL LOGIN] UIUniversalLogin not found");
        // One drawn over the page in front leaves that page shown and in the history, for the guest to return to.
        if (window->independentWindow) return window.As<IInternalWindow>()->ShowInstantInternal();
        WindowManager::Instance()->ShowWindow(window, true);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[UNIVERSAL LOGIN] Error showing UIUniversalLogin: {0}", error));
    }
}

Task<std::optional<User>> UniversalLoginProvider::GetCurrentUser(bool force) {
    // With a fetch at 100 seconds, a call at 129 gets the stored user and one at 130 asks the
    // platform. An empty or unreadable store goes on to the fetch at any time.
    if (!force && Clock::GameTime() - lastUserFetchTime < userCacheSeconds) {
        if (const std::optional<User> stored = CurrentUser()) co_return stored;
    }
    const UserFetch fetch = co_await FetchUser();
    // No answer says nothing about the account: the user stays the one last known for this token, as after a start
    // without a network. Only a forced fetch wants the server's own word.
    if (fetch.user || fetch.rejected || force || knownUserToken != UserAPI::AccessToken()) co_return fetch.user;
    co_return CurrentUser();
}

Task<UniversalLoginProvider::UserFetch> UniversalLoginProvider::FetchUser() {
    // Kept for the comparison after the request, which stops an answer for an old token from
    // overwriting the stored user.
    const std::string token = UserAPI::AccessToken();
    const auto response = co_await RequestHandler::DoGet<UserResponse>(
        TindraWeb3Settings::BaseUrl() + "api/web3/me?gameId=" + AppInfo::PackageId(), GetHeaders());
    EngineLog::Info(MaskSecrets(Format("[UNIVERSAL LOGIN] GetCurrentUser: {0} {1}", response.success,
                                       response.data ? ToJsonText(response.data) : "")));
    // A sign-in came in between, and this answer is about the account before it.
    if (UserAPI::AccessToken() != token) co_return co_await FetchUser();

    if (!response.data || response.data->success == false || !response.data->data) {
        // An answer without a user is a rejection only by its status: with a 200 it leaves the
        // token standing.
        co_return {.rejected = RejectsToken(response.statusCode)};
    }
    const User& user = *response.data->data;
    if (user.id.empty()) co_return {.rejected = true};
    // Time, token and user are set together and only for a usable answer, so a failed fetch does
    // not renew the 30 seconds.
    lastUserFetchTime = Clock::GameTime();
    knownUserToken = token;
    SetCurrentUser(user);
    co_return {user};
}

std::string UniversalLoginProvider::GetLoginToken() const {
    return UserAPI::AccessToken();
}

HttpHeaders UniversalLoginProvider::GetHeaders() {
    return BearerHeaders(UserAPI::AccessToken());
}

std::optional<User> UniversalLoginProvider::CurrentUser() {
    try {
        // A missing entry reads as the text `null`, which parses to no user, so it raises no
        // warning as damaged text does.
        return FromJsonText<std::optional<User>>(Encryption::GetString(currentUserKey, "null"));
    } catch (const FormatError& error) {
        EngineLog::Warning(MaskSecrets(Format("[UNIVERSAL LOGIN] The stored user cannot be read: {0}", error)));
        return std::nullopt;
    }
}

void UniversalLoginProvider::SetCurrentUser(const User& user) {
    Encryption::SetString(currentUserKey, ToJsonText(user));
}

}  // namespace sw::TindraWeb3SDK
