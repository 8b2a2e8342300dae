#pragma once

#include <string>

#include "base/enum.h"
#include "engine/scene/component.h"
#include "platform/wallet_service.h"
#include "rewards/accounts/login/third_web_records.h"

namespace sw::TindraWeb3SDK {

enum class SocialProvider { Google = 0, X = 1 };
SW_DESCRIBE_ENUM(SocialProvider, Google, X)

/// The outcome of a step of a sign-in.
struct TokenResult {
    bool ok = false;
    std::string token;
    /// Fit to show to the player; may be empty after a failure.
    std::string error;
};

/// The wallet service's client, configured by the setting "wallet.client_id".
class WalletClientManager final : public Component {
public:
    /// The one in the scene, or else a new one that is initialised at once.
    static WalletClientManager& Shared();

    void Initialize() const;
    Platform::WalletService& Client() const;
};

/// Gets a wallet token, which the platform takes for a login. Errors end in a result, and a call made during an attempt
/// of its kind joins that attempt.
class ThirdWebManager {
public:
    /// Takes three seconds.
    static Task<bool> Initialize();
    static bool IsInitialized();

    /// Every attempt makes a new wallet.
    static Task<TokenResult> CreateGuestWallet();
    /// Opens the browser, and waits until the player has signed in there or the verifier code has expired.
    static Task<TokenResult> LoginViaSocial(SocialProvider provider);
    /// The same for a code whose page was opened earlier.
    static Task<TokenResult> StartSocialLogin(CodeResponse verifierCode);

    static void DeleteStoredWallet();
    static Task<> Logout();

private:
    static inline Task<TokenResult> createGuestWalletTask;
    static inline Task<TokenResult> loginViaSocialTask;
};

}  // namespace sw::TindraWeb3SDK
