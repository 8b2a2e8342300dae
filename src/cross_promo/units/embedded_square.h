#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "cross_promo/service/ad_unit_controller_base.h"
#include "cross_promo/units/displayed_ad_info.h"

namespace sw {
class SceneObject;
class Texture;
class VideoPlayer;
}  // namespace sw

// The square that plays promoted games' videos inside the game's own interface.
namespace sw::Halvex::CrossPromo {

/// Plays one creative after another into a texture that the game displays: at each video's end (or after a click,
/// as configured) it takes the next ad of its placement into the same object, raises `shown` again and counts a new
/// impression. It ends when hidden, also when no next ad is there; then it refuses further use.
class EmbeddedSquare final : public Tracked, public IAd, public std::enable_shared_from_this<EmbeddedSquare> {
public:
    /// Told when the square hides, so that the caller can hide what displays it.
    using HideHandler = std::function<void(EmbeddedSquare&)>;

    EmbeddedSquare(std::string itsAssetUrl, bool itsIsVideo, std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo);

    /// The record itself, not a copy: it changes with each creative.
    AdInfoPtr DisplayedAdInfo() const override { return currentlyDisplayedAdInfo; }
    /// Not supported: reports the error through the exception policy and shows nothing.
    void Show() override;
    /// Plays into `targetTexture` through a video surface on `host`. Off the main thread, it is queued to it.
    void Show(std::shared_ptr<Texture> targetTexture, Ref<SceneObject> host,
              HideHandler hideElementDisplayingAdHandler);
    /// Ignored while an earlier click is pending.
    void Click() override;
    void Hide() override;
    void Destroy() override { Hide(); }
    /// Only with `AutoExecuteImpression` off: otherwise each show has counted its own.
    void Impress() override;
    void AddTrackingParam(std::string key, std::string value) override;

    /// Switches to the next creative now; hides when there is none.
    void Next();
    /// Switches after `seconds`; at once for zero or less. `Hide` cancels the switch.
    void DelayedNext(float seconds);

    const std::string& AssetUrl() const { return assetUrl; }
    bool IsVideo() const { return isVideo; }
    bool IsDestroyed() const { return isDestroyed; }
    bool IsClickPending() const { return currentClickTask.has_value(); }
    const Ref<sw::VideoPlayer>& VideoPlayer() const { return videoPlayer; }

    bool AutoExecuteImpression = true;
    /// Move on when a video ends.
    bool AutoDisplayNextCreation = true;
    /// When not moving on, loop the video; with both off the square hides at the video's end.
    bool LoopCreationInManualMode = true;

private:
    /// Reports the disposed error when it is not.
    bool CanBeUsed() const;
    void InnerShow();
    void ExecuteImpression();
    void OnVideoEnded(sw::VideoPlayer&);
    void OnVideoFailed(sw::VideoPlayer&, const std::string& message);
    void NoAd();
    Task<> SwitchAfter(double seconds, CancellationToken token);
    Task<> WaitForClick(Task<bool> click);

    std::string assetUrl;
    bool isVideo;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> currentlyDisplayedAdInfo;
    bool isDestroyed = false;
    Ref<sw::VideoPlayer> videoPlayer;
    Ref<SceneObject> hostObject;
    std::shared_ptr<Texture> renderTexture;
    HideHandler hideElementDisplayingAd;
    std::optional<Task<bool>> currentClickTask;
    CancellationSource delayedNext;
};

/// Makes the squares of the unit; it keeps no table of them and hears no plug-in events.
class EmbeddedSquareController final : public CrossPromoAdUnitControllerBase {
public:
    AdUnit SupportedAdUnit() const override { return AdUnit::EmbeddedSquare; }
    std::string DefaultPlacement() const override;
    /// A square of the next ad with a downloaded video; null when there is none.
    AdPtr GetAdForPlacement(const std::string& placement) override;
};

}  // namespace sw::Halvex::CrossPromo
