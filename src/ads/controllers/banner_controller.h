#pragma once

#include "ads/controllers/ad_unit_controller.h"

namespace sw::Halvex::Advertisements {

/// `Show` starts a loop that selects and shows a banner anew every refresh period, and reports each cycle as finished.
/// The loop pauses for full-screen ads.
class BannerController final : public AdUnitController<IBannerAdResult>,
                               public IBannerController,
                               public IAdEventHandler<FullscreenAdShownEvent>,
                               public IAdEventHandler<FullscreenAdHiddenEvent> {
public:
    static void Describe(TypeBuilder<BannerController>& type);
    BannerController();
    ~BannerController() override;

    using AnyAdUnitController::Prepare;
    /// Loads nothing: a banner is loaded when the unit starts, and by `Show`.
    void Prepare(std::string placement) override;
    /// During a full-screen ad this does not keep the banner from coming back.
    void Hide() override;
    void Destroy() override;

    void OnAdEvent(const FullscreenAdShownEvent&) override;
    void OnAdEvent(const FullscreenAdHiddenEvent&) override;

private:
    AdResultPtr GetDefaultResult() const override;
    bool RefusesShow() const override { return false; }
    void ShowInternal(std::string placement) override;
    void HandleFinish(AdResultPtr result) override;

    void OnCoreInitialized();
    void CancelAndUnsubscribe();
    void OnFocusChanged(bool isFocused);
    void HideExcluding(const AdProviderPtr& kept);
    Task<> SwapTimer(std::string placement, CancellationToken token);
    Task<> ShowBannerAsync(std::string placement, CancellationToken token);
    void EventHandler(AdState state);

    int refreshTime = 0;
    bool destroyBannersOnFocusLost = false;
    /// A show was requested and has not been withdrawn.
    bool wasBannerShown = false;
    bool wasHiddenByFocusLoss = false;
    bool isFullscrenAdShown = false;
    /// Stops the running loop.
    CancellationSource cts;
};

}  // namespace sw::Halvex::Advertisements
