#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/task.h"
#include "platform/mediation_sdk.h"
#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

class Overlay;
struct Creative;

/// Shows ads for made-up products. It holds one ad per format, which serves every ad unit id.
/// Its calls are in the journal under "mediation".
class MediationStandIn final : public StandIn, public Platform::MediationSdk {
public:
    /// An interstitial cannot be closed before its countdown ends. A rewarded ad can, and then gives no reward.
    static constexpr double interstitialSeconds = 2;
    static constexpr double rewardedSeconds = 5;
    static constexpr double bannerReloadSeconds = 30;

    explicit MediationStandIn(Sandbox& itsSandbox);
    ~MediationStandIn() override;

    void SetSdkKey(const std::string& key) override;
    void SetVerboseLogging(bool verbose) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void SetHasUserConsent(bool hasConsent) override;
    void SetDoNotSell(bool isForbidden) override;

    void Initialize() override;
    bool IsInitialized() const override { return isInitialized; }
    void ShowMediationDebugger() override;

    void LoadAd(Platform::FullscreenAdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(Platform::FullscreenAdFormat format, const std::string& adUnitId) const override;
    void ShowAd(Platform::FullscreenAdFormat format, const std::string& adUnitId,
                const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, Platform::BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

    bool IsFullscreenAdUp() const { return static_cast<bool>(fullscreenView); }
    bool IsBannerUp() const { return static_cast<bool>(bannerView); }

    // What the application has told it.
    std::string sdkKey;
    std::string userId;
    std::optional<bool> hasUserConsent;
    std::optional<bool> doNotSell;

private:
    struct Ad {
        const Creative* creative;
        Platform::MediationAdInfo info;
    };

    struct Slot {
        std::optional<Ad> ad;
        bool isLoading = false;
    };

    Task<> WaitForNetwork();
    /// Empty, after any `loadFailed` that is due, when there is no ad to be had.
    std::optional<Ad> Fetch(const Platform::MediationAdEvents& events, const std::string& adUnitId,
                            std::string adFormat, const char* revenueSwitch);

    Task<> Load(Platform::FullscreenAdFormat format, std::string adUnitId);
    Task<> Display(Platform::FullscreenAdFormat format, std::string adUnitId, std::optional<Ad> ad);
    Task<> CountDown(Platform::FullscreenAdFormat format, Platform::MediationAdInfo info);

    Task<> KeepBannerLoaded(std::string adUnitId);
    void UpdateBannerView();

    bool isInitialized = false;
    int adsServed = 0;
    std::array<Slot, 3> slots;
    std::unique_ptr<Overlay> fullscreenView;
    std::unique_ptr<Overlay> debuggerView;

    std::optional<Ad> bannerAd;
    Task<> bannerLoop;
    bool isBannerWanted = false;
    bool isBannerPaid = false;
    std::unique_ptr<Overlay> bannerView;
};

}  // namespace sw::Sandbox
