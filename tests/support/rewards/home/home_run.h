#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rewards/core/session/ad_tracker.h"
#include "support/rewards/accounts/accounts_run.h"

// The home features' managers on top of the accounts, against the sandbox.
namespace sw::test {

/// `StartAccounts`, and registers the home's classes.
void StartHome();

/// `LoadAccounts` with the home's managers in the scene.
void LoadHome(std::string_view windows = {}, std::string_view objects = {});
/// `AwaitSignIn`.
TindraWeb3SDK::User AwaitHomeSignIn();
/// Both.
TindraWeb3SDK::User SignInHomeGuest(std::string_view windows = {}, std::string_view objects = {});

/// A rewarded video that is always ready, and that the player watches to the end unless told otherwise.
class VideoTracker final : public TindraWeb3SDK::IAdTracker {
public:
    static void Describe(TypeBuilder<VideoTracker>& type) { type.Base<TindraWeb3SDK::IAdTracker>(); }

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void HookAdEvents() override {}
    bool IsRewardedVideoAvailable() override {
        ++availabilityChecks;
        return isReady;
    }
    /// A video lasts a second.
    Task<bool> ShowRewardedVideo(std::string placement) override;
    void SendAdEvent(TindraWeb3SDK::AdType, std::shared_ptr<Halvex::Advertisements::IAdResult>) override {}

    static inline bool isReady = true;
    static inline int availabilityChecks = 0;
    static inline bool watchedToTheEnd = true;
    static inline std::vector<std::string> placements;
};

/// Shows the home window as its button would, and lets it settle.
void OpenHome();

/// Scrolls the home until `name` is in view.
void ScrollTo(std::string_view name);

/// Signs in with `VideoTracker` as the ad tracker, opens the home and scrolls to its video button. A player who is
/// not linked has a wallet in place of the payment service.
void OpenHomeWithVideos(bool linked);

}  // namespace sw::test
