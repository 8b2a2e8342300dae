#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "engine/net/http.h"
#include "rewards/accounts/login/third_web_manager.h"
#include "rewards/core/session/login_provider.h"

namespace sw::TindraWeb3SDK {

/// Signs the player in to the platform. A new player becomes a guest: of the payment service where that is offered,
/// else with a wallet, or through Google Play Games in a build that pays no sats. A guest may later sign in socially.
///
/// A guest's token is the only key to the account, so the start-up gives it up only when the platform rejects it.
class UniversalLoginProvider final : public ILoginProvider {
public:
    static void Describe(TypeBuilder<UniversalLoginProvider>& type);

    /// With a browser login pending, it asks whether to go on with that and ends before the player has answered.
    Task<bool> Initialize() override;
    bool IsInitialized() const override { return isInitialized; }

    // These two store the new token. Fetching and announcing the user is left to the caller.
    Task<bool> LoginGuestAsync() override;
    Task<LoginResult> LoginAsync() override;
    Task<> LogoutAsync() override { return CompletedTask(); }
    void PromptFullLogin() override;

    /// Without `force`, the stored user does for 30 seconds of game time after the launch or the last fetch, and
    /// whenever the platform cannot be asked.
    Task<std::optional<User>> GetCurrentUser(bool force) override;
    std::string GetLoginToken() const override;

    /// Fetches the user and raises `GlobalData::OnUserLoggedIn`, also when the fetch failed.
    static Task<> AnnounceUser();
    static Task<LoginResult> ProcessSocialLogin(TokenResult wallet);
    /// Gives the platform's token, and stores nothing.
    static Task<TokenResult> AuthWithServer(Json body);
    static HttpHeaders GetHeaders();

    /// The last user fetched, in this run or an earlier one.
    static std::optional<User> CurrentUser();
    static void SetCurrentUser(const User& user);

    static inline bool isAuthenticated = false;
    static inline SocialProvider lastSocialProvider = SocialProvider::Google;

private:
    struct UserFetch {
        std::optional<User> user;
        /// The platform does not know the token, as opposed to not having answered.
        bool rejected = false;
    };

    static Task<UserFetch> FetchUser();

    static Task<bool> StartUp();
    static Task<> StartPaymentService();
    static bool OfferPendingLogin();
    static Task<> ResumeLogin(CodeResponse verifier);
    static Task<bool> ResumeSession();
    static Task<bool> StartBitcoinSession();
    static Task<bool> StartPlaySession();
    static Task<bool> LoginGuest();

    static inline bool isInitialized = false;
    static inline double lastUserFetchTime = 0;
    /// The token whose user is the stored one: a sign-in since then leaves no user known until the platform answers.
    static inline std::string knownUserToken;
};

}  // namespace sw::TindraWeb3SDK
