#pragma once

#include <memory>
#include <string>

#include "base/enum.h"
#include "base/task.h"

namespace sw::Halvex::Advertisements {
class IAdResult;
}

namespace sw::TindraWeb3SDK {

enum class AdType { RewardedVideo = 0, Interstitial = 1, Banner = 2 };
SW_DESCRIBE_ENUM(AdType, RewardedVideo, Interstitial, Banner)

/// Reports paid ad impressions to the platform. Chosen in the settings asset, like `ILoginProvider`.
class IAdTracker {
public:
    virtual ~IAdTracker() = default;

    virtual bool IsInitialized() const = 0;
    /// Called once by `SessionManager`, after the login provider's.
    virtual void Initialize() = 0;
    virtual void HookAdEvents() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    /// True when the player earned the reward; false at once when no video is ready.
    virtual Task<bool> ShowRewardedVideo(std::string placementName) = 0;
    virtual void SendAdEvent(AdType adType, std::shared_ptr<Halvex::Advertisements::IAdResult> adResult) = 0;
};

}  // namespace sw::TindraWeb3SDK
