#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"
#include "base/task.h"
#include "cross_promo/icons/gif_decoder.h"
#include "cross_promo/service/ad_unit_controller_base.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "engine/render/picture_budget.h"

namespace sw::Halvex {
class IComponentHostService;
}

namespace sw::Halvex::CrossPromo {

class InteractiveIconsController;

/// Loads an icon's picture: the still image always, which decides whether the icon shows, and for a ".gif" file its
/// frames, decoded on a worker thread and then cycled on the main loop.
class IconDisplay final : public Tracked {
public:
    static constexpr int MaxFramesCount = 60;

    IconDisplay(IComponentHostService* itsHost, std::string itsId, std::string itsAssetPath,
                std::function<void(bool)> shownCallback);
    ~IconDisplay();
    IconDisplay(const IconDisplay&) = delete;
    IconDisplay& operator=(const IconDisplay&) = delete;

    bool IsReady() const { return Tex != nullptr || !frames.empty(); }
    const std::string& Id() const { return id; }
    /// Stops both loads and the cycling, and lets go of the textures.
    void Dispose();

    std::vector<DisplayFrame> frames;
    std::shared_ptr<Texture> Tex;

    /// What the decoding job on the work pool hands back: the frames before the end or a fault.
    struct DecodedFrames {
        std::vector<GifImage> images;
        /// Of the images, taken over by their textures.
        PictureBudget::Reservation reservation;
        /// Why decoding stopped early, when it did.
        std::string fault;
        long long milliseconds = 0;
    };
    /// The decoding job: each frame is reserved before it is copied out, and it stops at the next frame once
    /// `stopped` is set. Any thread.
    static DecodedFrames DecodeFrames(const std::string& bytes, const std::atomic<bool>& stopped);

private:
    Task<> LoadStill(std::function<void(bool)> shownCallback);
    Task<> LoadGif();
    Task<> CycleFrames();

    std::string id;
    std::string assetPath;
    IComponentHostService* host = nullptr;
    /// Set when the display is disposed, so that the decoding job stops at its next frame.
    std::shared_ptr<std::atomic<bool>> stopLoading = std::make_shared<std::atomic<bool>>(false);
    Task<> stillRoutine;
    Task<> gifRoutine;
    Task<> cycleRoutine;
    bool isDisposed = false;
};

/// A small promoted-game icon that the game places in its own interface.
class InteractiveIcon final : public Tracked, public IAd, public std::enable_shared_from_this<InteractiveIcon> {
public:
    InteractiveIcon(std::string itsId, std::string itsAsset, std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo,
                    InteractiveIconsController* itsController);
    ~InteractiveIcon() override;

    AdInfoPtr DisplayedAdInfo() const override;
    void Show() override;
    void Click() override { ClickAsync(); }
    void Hide() override;
    void Destroy() override;
    void Impress() override;
    void AddTrackingParam(std::string key, std::string value) override;

    const std::string& Id() const { return id; }
    const std::string& Asset() const { return asset; }
    /// Null until the picture has loaded.
    std::shared_ptr<Texture> Tex() const;
    bool IsReady() const { return Tex() != nullptr; }
    bool IsVisible() const { return isVisible; }
    bool IsUnloaded() const { return isUnloaded; }
    IconDisplay* Display() const { return iconDisplay.get(); }
    /// The promoted app, for the controller.
    const CrossPromo::DisplayedAdInfo& Info() const { return *adInfo; }

private:
    Task<> ClickAsync();
    void OnDisplayed(bool success);

    std::string id;
    std::string asset;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> adInfo;
    std::unique_ptr<IconDisplay> iconDisplay;
    bool impressionTracked = false;
    Ref<InteractiveIconsController> controller;
    bool isVisible = false;
    bool isUnloaded = false;
};

/// Makes one icon per request and never keeps two live icons for the same promoted game.
class InteractiveIconsController final : public Tracked, public CrossPromoAdUnitControllerBase {
public:
    void Initialize() override {}
    AdUnit SupportedAdUnit() const override { return AdUnit::InteractiveIcon; }
    std::string DefaultPlacement() const override;
    /// Tries each ad of the queue at most once; each request also moves the queue on.
    AdPtr GetAdForPlacement(const std::string& placement) override;
    void OnAdUnloaded(const std::string& adId);

    const std::map<std::string, std::shared_ptr<InteractiveIcon>>& Icons() const { return icons; }

private:
    bool IsPromoted(const std::string& appId) const;

    std::map<std::string, std::shared_ptr<InteractiveIcon>> icons;
};

}  // namespace sw::Halvex::CrossPromo
