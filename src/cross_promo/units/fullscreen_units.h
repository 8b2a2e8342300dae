#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "cross_promo/service/ad_unit_controller_base.h"
#include "cross_promo/units/displayed_ad_info.h"

// The interstitial and the rewarded ad, which the web-view plug-in shows full screen, and their controllers.
namespace sw::Halvex::CrossPromo {

/// What sets the two formats apart.
struct FullscreenTraits {
    AdUnit unit;
    const char* name;
    const char* pluginClass;
    const char* showMethod;
    const char* showLog;
    const char* createdLog;
    const char* unsetControllerError;
    /// The rewarded ad stores the click's result before it raises `Clicked`.
    bool storesClickFirst;
    const char* clickError;
    const char* splitClickError;
};

extern const FullscreenTraits interstitialTraits;
extern const FullscreenTraits rewardedTraits;

/// One full-screen ad, shown once. After its "hidden" event it refuses to show again.
class WebViewFullscreenAd : public Tracked,
                            public IAd,
                            public ISplitAd,
                            public std::enable_shared_from_this<WebViewFullscreenAd> {
public:
    WebViewFullscreenAd(const FullscreenTraits& itsTraits, std::string itsIdentifier, std::string itsHostPath,
                        std::optional<std::string> itsContentPath,
                        std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo);

    /// A copy: flags set on it stay with it.
    AdInfoPtr DisplayedAdInfo() const override;
    void Show() override;
    void Click() override { ClickAsync(); }
    void Hide() override;
    void Destroy() override { isDestroyed = true; }
    /// Once per ad.
    void Impress() override;
    void AddTrackingParam(std::string key, std::string value) override;
    void Click(std::string appId, std::vector<std::string> clickEndpoints) override {
        SplitClickAsync(std::move(appId), std::move(clickEndpoints));
    }
    void Impress(std::string appId, std::vector<std::string> impressionEndpoints) override;

    /// The outcome of the show that the plug-in reports.
    void OnAdExecuted(bool success);
    const std::string& Identifier() const { return identifier; }
    bool IsDestroyed() const { return isDestroyed; }
    /// The contents map that the show hands the plug-in, as JSON.
    std::string ContentsJson() const;

protected:
    virtual void FinishHide();
    /// Keeps the ad alive until then: the controller lets go of it at once.
    static Task<> HideNextFrame(std::shared_ptr<WebViewFullscreenAd> self);

    const FullscreenTraits& traits;
    bool isDestroyed = false;
    bool impressionTracked = false;

private:
    Task<> ClickAsync();
    Task<> SplitClickAsync(std::string appId, std::vector<std::string> clickEndpoints);

    std::string identifier;
    std::string localHostAssetUrl;
    std::optional<std::string> localContentAssetUrl;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> currentlyDisplayedAdInfo;
};

class Interstitial final : public WebViewFullscreenAd {
public:
    Interstitial(std::string identifier, std::string hostPath, std::optional<std::string> contentPath,
                 std::shared_ptr<CrossPromo::DisplayedAdInfo> info);
};

class Rewarded final : public WebViewFullscreenAd {
public:
    Rewarded(std::string identifier, std::string hostPath, std::optional<std::string> contentPath,
             std::shared_ptr<CrossPromo::DisplayedAdInfo> info);

    /// Without a reward.
    void Hide() override { HideWithResult(false); }
    /// One frame later.
    void HideWithResult(bool grantReward);
    /// The decision of the last hide.
    bool GrantReward() const { return grantReward; }

    /// Right before `hidden`.
    Event<bool> hiddenWithResult;

private:
    void FinishHide() override;

    bool grantReward = false;
    bool pendingReward = false;
};

/// Keeps the live ads of one format by identifier, and hears the plug-in's events about them.
class WebViewFullscreenController : public CrossPromoAdUnitControllerBase, public IFullscreenAdController {
public:
    AdUnit SupportedAdUnit() const final { return traits.unit; }
    std::string DefaultPlacement() const final;
    AdPtr GetAdForPlacement(const std::string& placement) final;
    bool IsCurrentlyDisplayingFullscreenAd() const final { return isCurrentlyDisplayingFullscreenAd; }
    void Deinitialize() override { isCurrentlyDisplayingFullscreenAd = false; }

    void OnAdClicked(const std::string& adId, const std::optional<std::string>& rawData);
    void OnAdHidden(const std::string& adId, bool grantReward);
    void OnAdImpress(const std::string& adId, const std::optional<std::string>& rawData);
    void OnAdExecuted(const std::string& adId, bool success);
    const std::map<std::string, std::shared_ptr<WebViewFullscreenAd>>& ActiveAds() const { return activeAds; }

protected:
    explicit WebViewFullscreenController(const FullscreenTraits& itsTraits) : traits(itsTraits) {}
    virtual std::shared_ptr<WebViewFullscreenAd> CreateAd(std::string identifier, std::string hostPath,
                                                          std::optional<std::string> contentPath,
                                                          std::shared_ptr<DisplayedAdInfo> info) const = 0;
    /// Routes an event of the plug-in to the ad; false for a name that the format does not know.
    bool Dispatch(const std::string& adId, const std::string& eventId, const std::optional<std::string>& data);
    static void LogUnknownEvent(const std::string& adId, const std::string& eventId,
                                const std::optional<std::string>& data);
    /// The class-wide handler's work: an error without a current controller, else `Dispatch` on it.
    static void DispatchTo(WebViewFullscreenController* current, const FullscreenTraits& unitTraits,
                           const std::string& adId, const std::string& eventId, const std::optional<std::string>& data);

    const FullscreenTraits& traits;

private:
    std::shared_ptr<WebViewFullscreenAd> LiveAd(const std::string& adId, const char* event) const;

    std::map<std::string, std::shared_ptr<WebViewFullscreenAd>> activeAds;
    bool isCurrentlyDisplayingFullscreenAd = false;
};

/// The part of a format's controller that differs only by types: the class-wide current controller, which the
/// plug-in's listener reaches through `HandleAdEvent`, and the creation of the format's ads.
template <class Ad, const FullscreenTraits& formatTraits>
class WebViewFullscreenControllerOf : public WebViewFullscreenController {
public:
    ~WebViewFullscreenControllerOf() override { Release(); }

    void Initialize() override { controller = this; }
    void Deinitialize() override {
        WebViewFullscreenController::Deinitialize();
        Release();
    }
    /// The listener's target.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId,
                              const std::optional<std::string>& data) {
        DispatchTo(controller, formatTraits, adId, eventId, data);
    }

protected:
    WebViewFullscreenControllerOf() : WebViewFullscreenController(formatTraits) {}

private:
    std::shared_ptr<WebViewFullscreenAd> CreateAd(std::string identifier, std::string hostPath,
                                                  std::optional<std::string> contentPath,
                                                  std::shared_ptr<DisplayedAdInfo> info) const override {
        return std::make_shared<Ad>(std::move(identifier), std::move(hostPath), std::move(contentPath),
                                    std::move(info));
    }
    void Release() {
        if (controller == this) controller = nullptr;
    }

    static inline WebViewFullscreenControllerOf* controller = nullptr;
};

class CrossPromoInterstitialController final : public WebViewFullscreenControllerOf<Interstitial, interstitialTraits> {
};

class CrossPromoRewardedController final : public WebViewFullscreenControllerOf<Rewarded, rewardedTraits> {};

}  // namespace sw::Halvex::CrossPromo
