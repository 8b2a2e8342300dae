/*
 * Links the player's payment account to the platform and keeps the resulting session. `LoginAsync`
 * shows the service's page, starts the client and asks for the status; once that says linked,
 * `linkBackend` trades the account's id for a user and a token. `Initialize` can reach the same
 * link on its own when the account is already linked. The token goes to `UserAPI`, which the other
 * sign-in code shares, while the user is stored under a separate key.
 */
#include "rewards/accounts/login/zbd_manager.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/accounts/login/login_records.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/encryption.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {
namespace {

using ZBD::ZBDConstants;
using ZBD::ZBDUtilities;

constexpr auto userKey = "zbdRewardUser";
constexpr auto initializingMessage = "Initializing ZBD Login Provider";
constexpr double initSeconds = 3;
constexpr double statusDelaySeconds = 2;

bool IsLinked(const ZBD::ZBDUserStatusResponse& answer) {
    return answer.success && (answer.data->status == ZBDConstants::ZBD_LINKED_STATUS ||
                              answer.data->status == ZBDConstants::LINKED_STATUS);
}

void StoreUser(const User& user) {
    const std::string text = ToJsonText(user);
    Encryption::SetString(userKey, text);
    EngineLog::Info("Setting current user: " + MaskSecrets(text));
}

}  // namespace

Task<bool> ZBDManager::Initialize() {
    EngineLog::Info(initializingMessage);
    const auto client = ZBD::ZBDController::Instance();
    if (!client) {
        EngineLog::Error("ZBDController.Instance is null");
        co_return isInitialized = false;
    }
    if (client->initialized) {
        EngineLog::Info("ZBD Login Provider already initialized");
        OnInitComplete({.success = true});
        co_return true;
    }
    // This error stands when the client neither throws nor reports itself started within the wait;
    // an exception replaces it.
    ZBD::ZBDInitResponse response{.error = "the payment service did not start"};
    try {
        EngineLog::Info(initializingMessage);
        // No callback is passed: the outcome is read from `initialized` after a fixed three
        // seconds, so a client that needs four is reported as not started.
        client->Init(nullptr);
        co_await Delay(initSeconds);
        response.success = client->initialized;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("The payment service failed to start: {0}", error));
        response.error = error.what();
    }
    co_return co_await OnInitComplete(response);
}

// Takes the response by value, since `Initialize` also calls this with a temporary and does not
// wait for it. The result tells whether the service started, not whether the link succeeded.
Task<bool> ZBDManager::OnInitComplete(ZBD::ZBDInitResponse response) {
    isInitialized = response.success;
    if (!response.success) {
        EngineLog::Error("Error initializing ZBD: " + response.error);
    } else if (IsLinked(co_await ZBDUtilities::Instance()->GetUserStatus())) {
        EngineLog::Info("userStatus is linked, logging in as user");
        co_await linkBackend(ZBD::Utils::GetUserDetailsId());
    }
    co_return response.success;
}

Task<bool> ZBDManager::CanLink() {
    const ZBD::ZBDIPAddressResponse region = co_await ZBDUtilities::Instance()->CheckRegionAsync();
    if (!region.success) co_return false;
    co_return region.data->isSupported;
}

Task<bool> ZBDManager::LoginAsync() {
    if (!co_await CanLink()) {
        OnLoginError.Raise("ZBD is not supported in your region");
        co_return false;
    }
    co_await ZBD::ZBDModalController::Instance()->ShowUntilClosed();
    co_await Initialize();
    co_await Delay(statusDelaySeconds);
    // The status is asked for afresh, and it decides instead of the result of `Initialize`.
    // `OnLoginError` is raised here for an unsupported region only; an account that is not linked
    // shows just in the result.
    const ZBD::ZBDUserStatusResponse status = co_await ZBDUtilities::Instance()->GetUserStatus();
    EngineLog::Info("userStatus: " + MaskSecrets(ToJsonText(status)));
    co_return IsLinked(status) && co_await linkBackend(ZBD::Utils::GetUserDetailsId());
}

Task<bool> ZBDManager::linkBackend(std::string zbdUserId) {
    const auto response = co_await RequestHandler::DoPost<AuthenticateBackendResponse>(
        TindraWeb3Settings::BaseUrl() + "api/web3/zbd-rewards/link", {{"zbdRewardId", zbdUserId}},
        BearerHeaders(UserAPI::AccessToken()));
    if (!response.data || response.data->success == false || !response.data->data) co_return false;
    const LoginTokenResponseData& session = *response.data->data;
    if (!session.user || session.token.empty()) co_return false;

    // Nothing is changed until the answer has passed the checks above, so a refused link leaves
    // the earlier session whole. The user must be stored before the event is raised, because
    // `CurrentUser` reads it back from the store.
    StoreUser(*session.user);
    UserAPI::SetAccessToken(session.token);
    loginToken = session.token;
    isAuthenticated = true;
    GlobalData::OnUserLoggedIn.Raise(CurrentUser());
    OnLoggedIn.Raise();
    co_return true;
}

std::optional<User> ZBDManager::CurrentUser() {
    const std::string stored = Encryption::GetString(userKey);
    // No entry gives no user silently, while text that cannot be parsed is logged first.
    if (stored.empty()) return std::nullopt;
    try {
        return FromJsonText<std::optional<User>>(stored);
    } catch (const FormatError& error) {
        EngineLog::Error(Format("Error parsing user from stored value: {0}", error));
        return std::nullopt;
    }
}

std::string ZBDManager::GetLoginToken() {
    // The shared token wins, as another sign-in may have replaced the one from here. The copy in
    // memory serves only when the store gives none, and may itself be empty.
    if (std::string stored = UserAPI::AccessToken(); !stored.empty()) return stored;
    if (loginToken.empty()) EngineLog::Error("loginToken is null or empty");
    return loginToken;
}

}  // namespace sw::TindraWeb3SDK
