#pragma once

#include <memory>
#include <string>

#include "base/type.h"
#include "rewards/core/session/ad_tracker.h"

namespace sw::Platform {
struct MediationAdInfo;
}

namespace sw::TindraWeb3SDK {

/// Reports every paid impression of the mediation SDK to the platform, whoever showed the ad. A report that fails is
/// lost. In a build without that SDK there is nothing to report and never a video.
class LevelPlayAdvertisementsProvider final : public Tracked, public IAdTracker {
public:
    static void Describe(TypeBuilder<LevelPlayAdvertisementsProvider>& type);

    bool IsInitialized() const override { return initialized; }
    void Initialize() override;
    void HookAdEvents() override;
    bool IsRewardedVideoAvailable() override;
    /// Ends an earlier call that still waits with false.
    Task<bool> ShowRewardedVideo(std::string adUnitId) override;
    void SendAdEvent(AdType adType, std::shared_ptr<Halvex::Advertisements::IAdResult> adResult) override;

private:
    Task<> OnUserLoggedIn();
    void TrackAdRevenuePaid(const std::string& adUnitId, const Platform::MediationAdInfo& adInfo);
    void OnRewardedAdHidden() { rewardedVideoTaskCompletionSource.SetResult(false); }
    void OnRewardedAdDisplayFailed() { rewardedVideoTaskCompletionSource.SetResult(false); }
    void OnRewardedAdReceivedReward() { rewardedVideoTaskCompletionSource.SetResult(true); }

    bool initialized = false;
    TaskSource<bool> rewardedVideoTaskCompletionSource;
};

}  // namespace sw::TindraWeb3SDK
