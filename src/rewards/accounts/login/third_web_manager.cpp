/*
 * Signs a player in to a wallet, either as a guest or through a login in the browser. Both ways
 * end in the same step: connect, make the wallet active, have it sign the server's message and
 * trade the signature for a token. The browser way first opens a page with a fresh code and polls
 * until the player has signed in there; an interrupted login joins at the polling with its earlier
 * code. The sign-in calls hand out a running attempt instead of starting a second, and turn its
 * exceptions into a result with an error.
 */
#include "rewards/accounts/login/third_web_manager.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"
#include "base/text.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"
#include "engine/settings.h"
#include "engine/storage/folders.h"
#include "engine/system/address_opener.h"
#include "platform/sdk.h"
#include "rewards/accounts/login/third_web_api.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr double startUpSeconds = 3;
constexpr double pollSeconds = 1;

Platform::WalletService& Client() {
    return WalletClientManager::Shared().Client();
}

/// Makes the wallet the active one and has it sign the server's message.
Task<TokenResult> SignIn(Platform::WalletOptions options) {
    const std::shared_ptr<Platform::Wallet> wallet = co_await Client().Connect(std::move(options));
    // Set before the check, so a connect that gives no wallet also drops the one that was active
    // before.
    Client().activeWallet = wallet;
    if (!wallet) co_return {.error = "Wallet not found"};

    if (const auto payload = co_await ThirdWebAPI::GetPayload(co_await wallet->GetAddress())) {
        const std::string signature = co_await wallet->PersonalSign(ThirdWebAPI::CreateLoginMessage(*payload));
        if (const auto token = co_await ThirdWebAPI::AuthUser(*payload, signature)) co_return {true, *token};
    }
    // Reached when the payload or the token is missing, so that the wallet does not stay connected
    // without a login.
    co_await wallet->Disconnect();
    co_return {.error = "Auth with thirdweb failed"};
}

/// Empty once the code has expired. A request that fails counts as "not yet".
Task<std::optional<VerifyResponse>> LoginPoll(CodeResponse verifierCode) {
    while (true) {
        const ThirdWebAPI::CodeStatus status = co_await ThirdWebAPI::GetCodeStatus(verifierCode.code);
        // Expiry is tested after the request and before success, so credentials that arrive once
        // the code has run out are thrown away.
        if (verifierCode.IsExpired() || status.response.status == "expired") co_return std::nullopt;
        if (status.ok) co_return status.response;
        // The pause starts after the answer: with requests of 0.4 seconds, the polls begin 1.4
        // seconds apart.
        co_await Delay(pollSeconds);
    }
}

Task<TokenResult> FollowBrowserLogin(CodeResponse verifierCode) {
    const std::optional<VerifyResponse> login = co_await LoginPoll(verifierCode);
    // An expired code gives a result without a message, and its stored copy stays, since it is
    // cleared only below.
    if (!login) co_return {};
    // A completed code has nothing left to resume, so it is forgotten even if the wallet sign-in
    // then fails.
    ThirdWebAPI::SetLastVerifier(std::nullopt);
    co_return co_await SignIn({.kind = Platform::WalletKind::Ecosystem,
                               .chainId = ThirdWebHelper::CHAIN_ID,
                               .authProvider = Platform::WalletAuthProvider::AuthEndpoint,
                               .ecosystemId = Settings::Get("wallet.ecosystem_id"),
                               .partnerId = Settings::Get("wallet.partner_id"),
                               .authPayload = JsonText({{"token", login->token}, {"method", login->method}})});
}

Task<TokenResult> CreateGuestWalletInternal() {
    ThirdWebManager::DeleteStoredWallet();
    return SignIn({.chainId = ThirdWebHelper::CHAIN_ID});
}

Task<TokenResult> LoginViaSocialInternal(SocialProvider provider) {
    ThirdWebManager::DeleteStoredWallet();
    const std::optional<CodeResponse> verifier = co_await ThirdWebAPI::CreateVerifier();
    if (!verifier) co_return {.error = "Verifier creation failed"};

    EngineLog::Info(Format("Starting social login for {0}", provider));
    const std::string query = BuildQuery({{"verifier", verifier->code}, {"method", ToLower(EnumName(provider))}});
    if (!AddressOpener::Open(Settings::Get("wallet.login_page_url") + "/game-login?" + query)) {
        // CreateVerifier has already stored the code; with no page open nobody can complete it, so
        // it must not be offered for resuming.
        ThirdWebAPI::SetLastVerifier(std::nullopt);
        co_return {.error = "The browser could not be opened"};
    }
    co_return co_await FollowBrowserLogin(*verifier);
}

Task<TokenResult> Caught(Task<TokenResult> attempt) {
    try {
        co_return co_await attempt;
    } catch (const std::exception& error) {
        // The text goes both to the log and to the caller, so it is masked before either gets it.
        const std::string message = MaskSecrets(error.what());
        EngineLog::Exception(message);
        co_return {.error = message};
    }
}

}  // namespace

WalletClientManager& WalletClientManager::Shared() {
    if (const auto existing = Scenes::FindComponent<WalletClientManager>()) return *existing;
    const auto manager = SceneObject::Create("ThirdWebManager")->AddComponent<WalletClientManager>();
    manager->Initialize();
    return *manager;
}

void WalletClientManager::Initialize() const {
    Client().Initialize(Settings::Get("wallet.client_id"));
}

Platform::WalletService& WalletClientManager::Client() const {
    return Platform::Sdk<Platform::WalletService>();
}

Task<bool> ThirdWebManager::Initialize() {
    WalletClientManager::Shared().Initialize();
    co_await Delay(startUpSeconds);
    // The client's Initialize hands back no result here, so its state is read after the fixed
    // wait.
    co_return IsInitialized();
}

bool ThirdWebManager::IsInitialized() {
    return Client().IsInitialized();
}

Task<TokenResult> ThirdWebManager::CreateGuestWallet() {
    if (createGuestWalletTask.IsDone()) createGuestWalletTask = Caught(CreateGuestWalletInternal());
    return createGuestWalletTask;
}

Task<TokenResult> ThirdWebManager::LoginViaSocial(SocialProvider provider) {
    // While a login runs, the provider of a second call is ignored and both callers get the first
    // one's result. StartSocialLogin uses the same task, so a fresh and a resumed login do not run
    // side by side.
    if (loginViaSocialTask.IsDone()) loginViaSocialTask = Caught(LoginViaSocialInternal(provider));
    return loginViaSocialTask;
}

Task<TokenResult> ThirdWebManager::StartSocialLogin(CodeResponse verifierCode) {
    if (loginViaSocialTask.IsDone()) loginViaSocialTask = Caught(FollowBrowserLogin(std::move(verifierCode)));
    return loginViaSocialTask;
}

void ThirdWebManager::DeleteStoredWallet() {
    Guarded([] {
        // A missing file only makes remove return false; other errors throw, and Guarded keeps
        // them from stopping the login or logout that asked for this.
        std::filesystem::remove(Folders::Persistent() / "Thirdweb" / "EcosystemWallet" /
                                (Client().ClientId() + ".txt"));
    });
}

Task<> ThirdWebManager::Logout() {
    if (const auto wallet = Client().activeWallet) co_await wallet->Disconnect();
    DeleteStoredWallet();
}

}  // namespace sw::TindraWeb3SDK
