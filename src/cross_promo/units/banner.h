#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/ref.h"
#include "cross_promo/service/ad_unit_controller_base.h"
#include "cross_promo/units/displayed_ad_info.h"

namespace sw::Halvex::CrossPromo {

/// A small web-view banner over the game. It is refused while a full-screen cross-promotion ad is up, and can be shown
/// again after a refusal or a hide.
class Banner final : public Tracked, public IAd, public std::enable_shared_from_this<Banner> {
public:
    Banner(std::string itsIdentifier, std::string itsHostPath, std::string itsContentPath,
           std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo);

    AdInfoPtr DisplayedAdInfo() const override;
    void Show() override;
    void Click() override { ClickAsync(); }
    void Hide() override;
    void Destroy() override;
    void Impress() override;
    void AddTrackingParam(std::string key, std::string value) override;

    void OnBannerExecuted(bool success);
    /// Without telling the plug-in.
    void MarkDestroyed() { isDestroyed = true; }
    const std::string& Identifier() const { return identifier; }
    bool IsDestroyed() const { return isDestroyed; }
    /// The plug-in was asked to show it, so it reports the banner's unloading.
    bool ReachedPlugin() const { return reachedPlugin; }

private:
    Task<> ClickAsync();

    bool isDestroyed = false;
    bool reachedPlugin = false;
    std::string identifier;
    std::string localHostAssetUrl;
    std::string localContentAssetUrl;
    bool impressionTracked = false;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> currentlyDisplayedAdInfo;
};

class CrossPromoBannerController final : public CrossPromoAdUnitControllerBase {
public:
    ~CrossPromoBannerController() override;

    void Initialize() override { controller = this; }
    void Deinitialize() override;
    AdUnit SupportedAdUnit() const override { return AdUnit::Banner; }
    std::string DefaultPlacement() const override;
    AdPtr GetAdForPlacement(const std::string& placement) override;
    /// Leaves out the ".mp4" creatives, which the banner cannot play.
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;

    static void HandleAdEvent(const std::string& adId, const std::string& eventId,
                              const std::optional<std::string>& data);
    /// The banners that the plug-in has or that someone holds: one that never reached the plug-in, which reports no
    /// unloading for it, leaves at the next request once nobody else holds it.
    const std::map<std::string, std::shared_ptr<Banner>>& Banners() const { return banners; }

    void OnAdClicked(const std::string& bannerId);
    void OnAdHidden(const std::string& bannerId);
    void OnAdOverriden(const std::string& bannerId);
    void OnBannerUnloaded(const std::string& bannerId);
    void OnAdExecuted(const std::string& bannerId, bool success);

private:
    std::shared_ptr<Banner> Find(const std::string& adId) const;

    std::map<std::string, std::shared_ptr<Banner>> banners;
    static inline CrossPromoBannerController* controller = nullptr;
};

}  // namespace sw::Halvex::CrossPromo
