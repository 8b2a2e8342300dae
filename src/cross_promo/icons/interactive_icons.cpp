/*
 * Turns ready ads from a placement's queue into icons, loads their pictures, and reports
 * impressions and clicks to the cross-promotion service. The controller shares ownership of each
 * icon it makes through a map keyed by a fresh id; an entry stays until the icon's `Destroy`, and
 * until then its app counts as promoted. `Show` gives the icon a new display, whose still picture
 * reports back through `OnDisplayed`, where visibility and the impression are settled. A ".gif"
 * file is also decoded on the work pool, and its frames then replace the display's `Tex` one after
 * another on the main loop.
 */
#include "cross_promo/icons/interactive_icons.h"

#include <utility>

#include "base/clock.h"
#include "base/error.h"
#include "base/format.h"
#include "base/guid.h"
#include "base/url.h"
#include "base/work_pool.h"
#include "cross_promo/service/ad_data.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "engine/backend/image_codec.h"
#include "engine/net/http.h"
#include "engine/render/picture_budget.h"
#include "engine/render/texture.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {
namespace {

Ref<CrossPromoService> Service() {
    return Core::GetService<CrossPromoService>();
}

/// Reads one of the project's own cached files.
Task<HttpResponse> ReadLocalFile(std::string path) {
    HttpRequest request;
    request.url = FileUrl(path);
    request.allowFiles = true;
    return Http::Send(std::move(request));
}

}  // namespace

IconDisplay::IconDisplay(IComponentHostService* itsHost, std::string itsId, std::string itsAssetPath,
                         std::function<void(bool)> shownCallback)
    : id(std::move(itsId)), assetPath(std::move(itsAssetPath)), host(itsHost) {
    frames.reserve(MaxFramesCount);
    // Without a host nothing is loaded and the callback is not called, so the icon raises neither
    // `shown` nor `showFailed`.
    if (!host) return;
    // The suffix test is case-sensitive. Both routines read the same file, and the still picture
    // does not wait for the frames.
    if (assetPath.ends_with(".gif")) gifRoutine = host->StartRoutine(LoadGif());
    stillRoutine = host->StartRoutine(LoadStill(std::move(shownCallback)));
}

IconDisplay::~IconDisplay() {
    Dispose();
}

void IconDisplay::Dispose() {
    // The destructor calls this again after an explicit `Dispose`, and the exchange turns the
    // second call into a no-op. The flag set next is shared with the decoding job, which can still
    // read it after this display is gone.
    if (std::exchange(isDisposed, true)) return;
    *stopLoading = true;
    if (host) {
        for (Task<>* routine : {&cycleRoutine, &gifRoutine, &stillRoutine}) {
            if (*routine && !routine->IsDone()) host->StopRoutine(*routine);
        }
    }
    Tex = nullptr;
    frames.clear();
}

Task<> IconDisplay::LoadStill(std::function<void(bool)> shownCallback) {
    const HttpResponse response = co_await ReadLocalFile(assetPath);
    std::shared_ptr<Texture> texture;
    if (response.Succeeded()) {
        try {
            texture = PictureBudget::Decode(response.body);
        } catch (const FormatError& error) {
            Log::WarningFormat("[CP] Icon picture {0} cannot be shown: {1}", assetPath, error.what());
        }
    }
    // Set before the callback, so that whoever hears of the success already finds the picture. A
    // failed read or a `FormatError` leaves it null and reports false.
    Tex = texture;
    if (shownCallback) shownCallback(texture != nullptr);
}

IconDisplay::DecodedFrames IconDisplay::DecodeFrames(const std::string& bytes, const std::atomic<bool>& stopped) {
    const double started = Clock::RealTime();
    DecodedFrames decoded;
    // A starting capacity, not a limit: a longer animation still has all its frames decoded.
    decoded.images.reserve(MaxFramesCount);
    // The canvases are reserved before the decoder makes them, and each frame before it is copied out.
    try {
        decoded.reservation = PictureBudget::ReserveFile(bytes);
        // A frame that restores the canvas before it is drawn on a second one.
        decoded.reservation.Grow(ImageCodec::Measure(bytes));
        GifDecoder decoder(bytes);
        while (!stopped) {
            const GifImage* image = decoder.NextImage();
            if (!image) break;
            // The decoder overwrites its image on the next call, hence the clone. Should growing
            // the reservation throw, this frame is left out and the ones already copied stay in
            // the result.
            decoded.reservation.Grow({image->width, image->height});
            decoded.images.push_back(image->Clone());
        }
    } catch (const std::exception& error) {
        // The frames before the fault are still shown.
        decoded.fault = error.what();
    }
    // Seconds to whole milliseconds, the fraction dropped: 0.2507 s becomes 250.
    decoded.milliseconds = static_cast<long long>((Clock::RealTime() - started) * 1000);
    return decoded;
}

Task<> IconDisplay::LoadGif() {
    const HttpResponse response = co_await ReadLocalFile(assetPath);
    if (!response.Succeeded()) co_return;
    // The job gets its own copy of the bytes and a share of the stop flag, and nothing that points
    // to this display, which may be destroyed while the job runs.
    DecodedFrames decoded = co_await RunOnWorkPool(
        [stopped = stopLoading, bytes = response.body] { return DecodeFrames(bytes, *stopped); });
    if (!decoded.fault.empty()) {
        Log::WarningFormat("[CP] Gif decoding stopped: {0}", decoded.fault);
    } else if (!*stopLoading) {
        Log::InfoFormat("Gif loaded in {0}ms.", decoded.milliseconds);
    }
    // Textures are made here and not in the job because `CreateTexture` belongs to the main loop.
    // After a fault this still runs with the frames decoded before it.
    for (const GifImage& image : decoded.images) {
        frames.push_back({image.delayInMilliseconds, decoded.reservation.Keep(image.CreateTexture())});
    }
    if (host && !isDisposed) cycleRoutine = host->StartRoutine(CycleFrames());
}

// The still picture stands in for frame 0 during the first delay. With delays of 100 and 200 ms
// and game frames of 0.03 s, frame 1 comes at 0.12 s and frame 0 at 0.33 s: the next delay counts
// from the actual change, so any overrun adds up. `Dispose` must stop this routine before clearing
// `frames`, since an entry is read right after the wait, before the loop tests for emptiness
// again.
Task<> IconDisplay::CycleFrames() {
    if (frames.empty()) co_return;
    double runningTime = 0;
    double lastChange = 0;
    std::size_t index = 0;
    while (!frames.empty()) {
        co_await NextFrame();
        runningTime += Clock::DeltaTime();
        if (runningTime - lastChange > frames[index].delayInMilliseconds / 1000.0) {
            lastChange = runningTime;
            // Wraps to the first frame, so the animation repeats without end; a single frame
            // follows itself.
            index = (index + 1) % frames.size();
            Tex = frames[index].texture;
        }
    }
}

InteractiveIcon::InteractiveIcon(std::string itsId, std::string itsAsset,
                                 std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo,
                                 InteractiveIconsController* itsController)
    : id(std::move(itsId)), asset(std::move(itsAsset)), adInfo(std::move(itsInfo)), controller(itsController) {}

InteractiveIcon::~InteractiveIcon() = default;

// Hands out a copy, so callers cannot alter the record that the icon keeps for its tracking.
AdInfoPtr InteractiveIcon::DisplayedAdInfo() const {
    return std::make_shared<CrossPromo::DisplayedAdInfo>(*adInfo);
}

std::shared_ptr<Texture> InteractiveIcon::Tex() const {
    return iconDisplay && iconDisplay->IsReady() ? iconDisplay->Tex : nullptr;
}

// Showing again starts over: the old display is stopped and its picture dropped before a new one
// loads the same asset.
void InteractiveIcon::Show() {
    if (iconDisplay) iconDisplay->Dispose();
    iconDisplay = std::make_unique<IconDisplay>(Core::GetService<IComponentHostService>().Get(), id, asset,
                                                WhileAlive(this, [this](bool success) { OnDisplayed(success); }));
}

void InteractiveIcon::OnDisplayed(bool success) {
    isVisible = success;
    if (success) {
        Impress();
        shown.Raise();
    } else {
        showFailed.Raise();
    }
}

void InteractiveIcon::Impress() {
    // The flag is set before the service is looked up, so an icon reports at most one impression
    // however often it is shown, and an attempt made without a service is not repeated.
    if (std::exchange(impressionTracked, true)) return;
    if (const Ref<CrossPromoService> service = Service()) {
        service->ExecuteImpression(AdUnit::InteractiveIcon, DisplayedAdInfo(), false);
    }
}

Task<> InteractiveIcon::ClickAsync() {
    // The tracking finishes even when the icon is destroyed meanwhile, so it keeps what it needs.
    const std::shared_ptr<CrossPromo::DisplayedAdInfo> info = adInfo;
    const std::string iconId = id;
    const Ref<InteractiveIcon> self = this;
    co_await Spawn([info, iconId, self]() -> Task<> {
        try {
            Log::InfoFormat("CP Interactive icon {0} has been clicked.", iconId);
            const Ref<CrossPromoService> service = Service();
            if (!service) throw InvalidOperationError("The cross-promotion service is not running.");
            // The service gets a copy, while the result goes into the record shared with the icon.
            // The throw above ends in the same handler as a failed request, so both are only
            // logged and `clicked` is not raised.
            info->alreadyClicked = co_await service->ExecuteClickAsync(
                AdUnit::InteractiveIcon, std::make_shared<CrossPromo::DisplayedAdInfo>(*info));
            if (self) self->clicked.Raise();
        } catch (const std::exception& error) {
            Log::WarningFormat("[CP] Exception during click: {0}.", error.what());
        }
    });
}

// Only the flag and the event change; the display keeps its picture and the controller keeps the
// icon.
void InteractiveIcon::Hide() {
    if (!isVisible) return;
    isVisible = false;
    hidden.Raise();
}

void InteractiveIcon::Destroy() {
    isVisible = false;
    isUnloaded = true;
    // The controller's map may hold the last other reference, so without this one the icon could
    // be deleted before its display is disposed. The icon must be owned by a `shared_ptr`, or this
    // throws.
    const std::shared_ptr<InteractiveIcon> keep = shared_from_this();
    if (controller) controller->OnAdUnloaded(id);
    if (iconDisplay) iconDisplay->Dispose();
}

void InteractiveIcon::AddTrackingParam(std::string key, std::string value) {
    if (const auto tracking = adInfo->TrackingEvents()) tracking->AddParameter(std::move(key), std::move(value));
}

std::string InteractiveIconsController::DefaultPlacement() const {
    const Ref<CrossPromoService> service = Service();
    const AdUnitConfiguration* configuration =
        service ? service->GetAdUnitConfiguration(AdUnit::InteractiveIcon) : nullptr;
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

bool InteractiveIconsController::IsPromoted(const std::string& appId) const {
    for (const auto& [iconId, icon] : icons) {
        if (icon->Info().PromotedAppId() == appId) return true;
    }
    return false;
}

// Passes over apps that already have a live icon. With three ads in the queue and the first two
// promoted, the third is taken at `tried` 3; were it promoted too, 3 >= 3 would end the search
// with null.
AdPtr InteractiveIconsController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) return nullptr;
    AdDataPtr ad = queue->GetNextReadyQueueElement(false, true);
    if (!ad) return nullptr;
    // Each ad at most once: a repeated id or an ad that rotated onto an undownloaded variant must not keep the loop
    // going.
    for (int tried = 1;; ++tried) {
        if (!IsPromoted(ad->internalIdentifier)) {
            const std::string iconId = NewGuid();
            const AssetPtr video = ad->CurrentVideoAsset();
            const std::string path = video ? video->LocalUri : std::string();
            auto icon =
                std::make_shared<InteractiveIcon>(iconId, path, DisplayedAdInfo::FromAdData(ad, placement), this);
            // Registered before it is returned, so the next request already sees this app as
            // promoted.
            icons[iconId] = icon;
            Log::InfoFormat("[CP] Add icon id to icons. Id: {0} Uri: {1}.", iconId, path);
            AdvanceQueue(placement);
            Log::InfoFormat("[CP] Created interactive icon ad with content at index {0} out of {1}.",
                            ad->ContentIndex + 1, ad->contents.size());
            return icon;
        }
        if (tried >= queue->Size()) return nullptr;
        AdvanceQueue(placement);
        ad = queue->GetNextReadyQueueElement(false, true);
        if (!ad) return nullptr;
    }
}

void InteractiveIconsController::OnAdUnloaded(const std::string& adId) {
    Log::InfoFormat("[CP] Icon with id {0} has been unloaded.", adId);
    // `adId` can be a reference to the icon's own id, which stays valid through the erase because
    // `Destroy` holds the icon.
    icons.erase(adId);
}

}  // namespace sw::Halvex::CrossPromo
