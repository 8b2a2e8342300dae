/*
 * Plays a video ad on a texture that the caller supplies. Show keeps the texture, the host and the
 * hide handler and moves to the main thread, where InnerShow sets up one video player. Next
 * fetches another ad for the same placement and plays it in that player, after a video's end or a
 * click. An unplayable video or a lack of ads leads to Hide, which ends the square for good:
 * unlike a banner, it cannot be shown again.
 */
#include "cross_promo/units/embedded_square.h"

#include <limits>

#include "base/format.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "engine/render/texture.h"
#include "engine/render/video_player.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex::CrossPromo {
namespace {

Ref<CrossPromoService> Service() {
    return Core::GetService<CrossPromoService>();
}

}  // namespace

EmbeddedSquare::EmbeddedSquare(std::string itsAssetUrl, bool itsIsVideo,
                               std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo)
    : assetUrl(std::move(itsAssetUrl)), isVideo(itsIsVideo), currentlyDisplayedAdInfo(std::move(itsInfo)) {}

// Reports use after Hide through Exceptions::Throw. Callers still have to heed the false result,
// for when that call returns.
bool EmbeddedSquare::CanBeUsed() const {
    if (!isDestroyed) return true;
    Exceptions::Throw(InvalidOperationError(disposedAdError));
    return false;
}

void EmbeddedSquare::Show() {
    Exceptions::Throw(NotSupportedError(
        "The method Show() is not supported for the embedded square. Show the ad with Show(targetTexture, host, "
        "hideElementDisplayingAdHandler)."));
}

void EmbeddedSquare::Show(std::shared_ptr<Texture> targetTexture, Ref<SceneObject> host,
                          HideHandler hideElementDisplayingAdHandler) {
    if (!CanBeUsed()) return showFailed.Raise();
    // Checked before anything is stored, so a refused call leaves the square as it was. The first
    // missing argument in this order is the one named.
    for (const auto& [missing, name] : {std::pair(!hideElementDisplayingAdHandler, "hideElementDisplayingAdHandler"),
                                        std::pair(!host, "host"), std::pair(!targetTexture, "targetTexture")}) {
        if (missing) return Exceptions::Throw(ArgumentError(Format("Value cannot be null. (Parameter '{0}')", name)));
    }
    renderTexture = std::move(targetTexture);
    hostObject = std::move(host);
    hideElementDisplayingAd = std::move(hideElementDisplayingAdHandler);
    if (MainLoop::IsCurrentThread()) return InnerShow();
    // The captured pointer keeps the square alive until its turn comes.
    MainLoop::Post([self = shared_from_this()] { self->InnerShow(); });
}

void EmbeddedSquare::InnerShow() {
    // A square hidden before its queued show came round stays hidden.
    if (isDestroyed) return;
    // Made once and used again by Next and repeated shows, so the error handler is subscribed once
    // as well.
    if (!videoPlayer) {
        videoPlayer = hostObject->AddComponent<sw::VideoPlayer>();
        videoPlayer->errorReceived.Subscribe(this, &EmbeddedSquare::OnVideoFailed);
    }
    sw::VideoPlayer& player = *videoPlayer;
    player.targetTexture = renderTexture;
    // Removed first so that a show before the video's end does not leave two subscriptions, which
    // would report one end twice.
    player.loopPointReached.Unsubscribe(this, &EmbeddedSquare::OnVideoEnded);
    player.loopPointReached.Subscribe(this, &EmbeddedSquare::OnVideoEnded);
    // Showing the next ad wins over looping, since a looping player would replay the same video.
    player.isLooping = AutoDisplayNextCreation ? false : LoopCreationInManualMode;
    player.url = assetUrl;
    player.Play();
    // Raised for each video, also for those that Next brings in.
    shown.Raise();
    Log::Info("[CP] Show embedded square with promoted app id " + currentlyDisplayedAdInfo->PromotedAppId() + ".");
    if (AutoExecuteImpression) ExecuteImpression();
}

void EmbeddedSquare::ExecuteImpression() {
    if (const Ref<CrossPromoService> service = Service()) {
        // Passes the square's own info, not a copy as the banner does.
        service->ExecuteImpression(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo);
    }
}

// With automatic display on, the next ad follows. With it off, the video either loops, and nothing
// is done here, or the square closes. The subscription is dropped first; InnerShow makes a new
// one.
void EmbeddedSquare::OnVideoEnded(sw::VideoPlayer& player) {
    player.loopPointReached.Unsubscribe(this, &EmbeddedSquare::OnVideoEnded);
    if (AutoDisplayNextCreation) {
        Next();
    } else if (!LoopCreationInManualMode) {
        NoAd();
    }
}

void EmbeddedSquare::OnVideoFailed(sw::VideoPlayer&, const std::string& message) {
    // A creative that cannot be played would leave the square dark for good.
    Log::WarningFormat("[CP] The embedded square cannot play its video: {0}", message);
    Hide();
}

// Needs an earlier Show, as InnerShow uses the host and texture stored there. Having no service
// and having no ad are treated alike: the square hides.
void EmbeddedSquare::Next() {
    Log::Info("[CP] Attempt to create the next ad in Embedded square.");
    if (!CanBeUsed()) return showFailed.Raise();
    const Ref<CrossPromoService> service = Service();
    const auto next = service ? std::dynamic_pointer_cast<EmbeddedSquare>(service->GetAd(
                                    AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo->PlacementIdentifier()))
                              : nullptr;
    if (!next) return NoAd();
    // The fetched square is a mere carrier: its content moves here and it is dropped. This square
    // keeps its player, texture and listeners. Tracking parameters added for the previous ad stay
    // with that ad's info.
    assetUrl = next->assetUrl;
    isVideo = next->isVideo;
    currentlyDisplayedAdInfo = next->currentlyDisplayedAdInfo;
    InnerShow();
}

void EmbeddedSquare::NoAd() {
    Log::Info("[CP] No ad is available for embedded square.");
    Hide();
}

void EmbeddedSquare::DelayedNext(float seconds) {
    if (seconds < 0) Log::Warning("[CP] Delay has been set to be less than 0!");
    // Zero and negative delays switch at once, the negative ones after a warning.
    if (seconds < std::numeric_limits<float>::denorm_min()) return Next();
    // Cuts to whole milliseconds: 1.2345 s becomes 1234 ms and waits 1.234 s.
    const auto milliseconds = static_cast<int>(seconds * 1000);
    SwitchAfter(milliseconds / 1000.0, delayedNext.Token());
}

Task<> EmbeddedSquare::SwitchAfter(double seconds, CancellationToken token) {
    try {
        co_await Delay(seconds, token);
    } catch (const CancelledError&) {
        // Hide cancels the token; the pending switch then ends quietly, without reaching Next,
        // which would complain of a destroyed square.
        co_return;
    } catch (const std::exception&) {
        Exceptions::Throw(std::current_exception());
        co_return;
    }
    Next();
}

void EmbeddedSquare::Click() {
    // A click while an earlier one is still being handled is ignored; WaitForClick opens the way
    // again.
    if (!CanBeUsed() || currentClickTask) return;
    try {
        const Ref<CrossPromoService> service = Service();
        if (service) currentClickTask = service->ExecuteClickAsync(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo);
        const std::shared_ptr<CrossPromoConfigNode> config = Core::GetConfigNode<CrossPromoConfigNode>();
        // If Throw returns, the click goes on with the fallbacks below: next video, no delay.
        if (!config) {
            Exceptions::Throw(
                Error("Object reference not set to an instance of an object: there is no \"CrossPromo\" node."));
        }
        if (currentClickTask) WaitForClick(*currentClickTask);
        // Raised without waiting for the click's result, unlike the banner, which raises it
        // afterwards. It is also raised when there is no service.
        clicked.Raise();
        const EmbeddedSquareBehaviourOnClick behaviour = config ? config->embeddedSquareConfiguration.behaviourOnClick
                                                                : EmbeddedSquareBehaviourOnClick::ShowNextVideo;
        const float delay = config ? config->embeddedSquareConfiguration.nextVideoDelay : 0;
        switch (behaviour) {
            case EmbeddedSquareBehaviourOnClick::DoNothing: break;
            // The switch follows this click, not the next one.
            case EmbeddedSquareBehaviourOnClick::ShowNextVideo: DelayedNext(delay); break;
            case EmbeddedSquareBehaviourOnClick::Hide: Hide(); break;
            // Reached if the configured number matches none of the cases; the square then stays as
            // it is.
            default:
                Exceptions::Throw(ArgumentError(
                    "Specified argument was out of the range of valid values. (Parameter 'behaviourOnClick')"));
        }
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Exception during click.\n{0}", error.what());
    }
}

// Takes the task by value, because the reset at the end empties the member while this coroutine
// still has its own.
Task<> EmbeddedSquare::WaitForClick(Task<bool> click) {
    try {
        currentlyDisplayedAdInfo->alreadyClicked = co_await click;
    } catch (const std::exception& error) {
        Log::WarningFormat("[CP] Waiting for click task failed: {0}.", error.what());
    }
    // A failed click lets the next one through too.
    currentClickTask.reset();
}

void EmbeddedSquare::Hide() {
    if (!CanBeUsed()) return;
    // The hide handler or a listener may drop the last outside reference while this method still
    // runs.
    const auto self = shared_from_this();
    // Set before any callback, so that a call to Hide or Next from within one is turned away and
    // does not run the teardown again.
    isDestroyed = true;
    delayedNext.Cancel();
    if (videoPlayer) {
        // Unsubscribed before stopping, so the player cannot call back into a square that is
        // closing.
        videoPlayer->loopPointReached.Unsubscribe(this, &EmbeddedSquare::OnVideoEnded);
        videoPlayer->errorReceived.Unsubscribe(this, &EmbeddedSquare::OnVideoFailed);
        videoPlayer->Stop();
        videoPlayer->Destroy();
    }
    videoPlayer = nullptr;
    // Called while the host and texture are still held. It is empty if the square was never shown.
    if (hideElementDisplayingAd) hideElementDisplayingAd(*this);
    hostObject = nullptr;
    renderTexture = nullptr;
    hidden.Raise();
    // Listeners hear of the hiding once and are then released.
    hidden.Clear();
    hideElementDisplayingAd = nullptr;
    Log::Info("[CP] Hiding embedded square.");
}

void EmbeddedSquare::Impress() {
    if (!CanBeUsed()) return;
    // For manual mode: with AutoExecuteImpression on, InnerShow has already reported the
    // impression, and a second report would count it twice.
    if (!AutoExecuteImpression) ExecuteImpression();
}

// Applies to the ad now shown and is dropped if its info has no tracking object.
void EmbeddedSquare::AddTrackingParam(std::string key, std::string value) {
    if (const auto tracking = currentlyDisplayedAdInfo->TrackingEvents()) {
        tracking->AddParameter(std::move(key), std::move(value));
    }
}

// Empty if the service or its configuration for this ad unit is missing.
std::string EmbeddedSquareController::DefaultPlacement() const {
    const Ref<CrossPromoService> service = Service();
    const AdUnitConfiguration* configuration =
        service ? service->GetAdUnitConfiguration(AdUnit::EmbeddedSquare) : nullptr;
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

AdPtr EmbeddedSquareController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) return nullptr;
    const AdDataPtr data = queue->GetNextReadyQueueElement(false, true);
    if (!data) return nullptr;
    Log::InfoFormat("[CP] Created embedded square ad with content at index {0} out of {1}.", data->ContentIndex + 1,
                    data->contents.size());
    const AssetPtr video = data->CurrentVideoAsset();
    // The controller keeps no reference, so the square lives as long as its caller or a queued
    // show holds it. The player gets the local copy of the video, not the remote address.
    return std::make_shared<EmbeddedSquare>(video ? video->LocalUri : std::string(), true,
                                            DisplayedAdInfo::FromAdData(data, placement));
}

}  // namespace sw::Halvex::CrossPromo
