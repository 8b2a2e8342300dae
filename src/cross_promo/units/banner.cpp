/*
 * Hands web-view banners to the Android plug-in and routes the plug-in's events back to them. The
 * controller filters the ad data, makes a banner per request and keeps it in a map under a fresh
 * identifier. Show passes that identifier to the plug-in, whose answer comes through the static
 * HandleAdEvent, which looks the banner up again. An entry therefore has to stay in the map from
 * the show until the "unloaded" event. The plug-in, its listener and the controller pointer are
 * shared by the whole process.
 */
#include "cross_promo/units/banner.h"

#include "base/guid.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/web_view_bridge.h"
#include "framework/core/core.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex::CrossPromo {
namespace {

// The dot has to come after the last slash, so a dot in a folder or host name does not count.
// "cdn/v1.mp4/page" gives false and "cdn/a.mp4" true. The match is exact: "a.MP4" and "a.mp4?x=1"
// give false.
bool IsMp4(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    const std::size_t dot = url.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) && url.substr(dot) == ".mp4";
}

// Judged by the remote address; content without a video asset is not an mp4.
bool IsMp4Content(const Content& content) {
    const AssetPtr video = content.VideoAsset();
    return video && IsMp4(video->RemoteUri);
}

Ref<CrossPromoService> Service() {
    return Core::GetService<CrossPromoService>();
}

/// Told once per process, when the first banner is made.
void InitializePlugin() {
    // If the call throws, the static stays uninitialized and the next banner tries again.
    static const bool initialized = [] {
        Platform::PluginClass(webViewBannerClass).Call("Initialize");
        return true;
    }();
    (void)initialized;
}

}  // namespace

Banner::Banner(std::string itsIdentifier, std::string itsHostPath, std::string itsContentPath,
               std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo)
    : identifier(std::move(itsIdentifier)),
      localHostAssetUrl(std::move(itsHostPath)),
      localContentAssetUrl(std::move(itsContentPath)),
      currentlyDisplayedAdInfo(std::move(itsInfo)) {
    InitializePlugin();
}

// Gives out a copy, so flags set on it do not reach the banner. The tracking events inside are
// shared, so a parameter added later still counts for copies already given out. The banner's own
// info must not be null.
AdInfoPtr Banner::DisplayedAdInfo() const {
    return std::make_shared<CrossPromo::DisplayedAdInfo>(*currentlyDisplayedAdInfo);
}

void Banner::Show() {
    if (isDestroyed) {
        Exceptions::Throw(InvalidOperationError(disposedAdError));
        return;
    }
    // Without a service the full-screen check is skipped and the show goes on.
    const Ref<CrossPromoService> service = Service();
    if (service && service->IsFullscreenAdCurrentlyDisplayed()) {
        Log::Warning(
            "[CP] Attempted to show a banner on top of a fullscreen ad. Cannot show a banner over the "
            "fullscreen ad.");
        // A refusal does not destroy the banner, so a later Show may succeed.
        showFailed.Raise();
        return;
    }
    OrderedMap<std::string, std::string> contents;
    contents["$asset_path_0$"] = "file://" + localContentAssetUrl;
    const std::string json = Serialization::Json::SerializeToString(contents);
    Log::InfoFormat("[CP] Show banner with id {0}. Host asset {1}. Contents:{2}.", identifier, localHostAssetUrl, json);
    try {
        const Platform::PluginClass plugin(webViewBannerClass);
        // The one listener of the process, kept for good.
        static const Platform::PluginObject callbackHandler = [&] {
            // Runs at the first show that gets this far. If it throws, the static stays unset,
            // this show fails through the catch below, and the next one tries again.
            Platform::PluginObject made = AndroidCallbackHandler::Create(&CrossPromoBannerController::HandleAdEvent);
            plugin.Call("SetAdEventListener", made);
            return made;
        }();
        (void)callbackHandler;
        // Set ahead of the call, so the controller keeps the banner in its map from here on, even
        // if the call throws. Success is not reported here: shown waits for the plug-in's "shown"
        // event.
        reachedPlugin = true;
        plugin.Call("ShowBanner", identifier, localHostAssetUrl, json);
    } catch (const std::exception& error) {
        // Without an event the provider would wait for the show for ever.
        Log::ErrorFormat("[CP] Could not show the banner: {0}", error.what());
        showFailed.Raise();
    }
}

void Banner::Hide() {
    Log::Info("[CP] Hide banner");
    Platform::PluginClass(webViewBannerClass).Call("HideBanner");
    // Raised here and not on the plug-in's "hidden" event, which is merely logged; raising it
    // there too would tell listeners twice.
    hidden.Raise();
}

// Leaves the controller's map alone: the entry goes when the plug-in reports the unloading.
void Banner::Destroy() {
    isDestroyed = true;
    Platform::PluginClass(webViewBannerClass).Call("UnloadBanner");
}

void Banner::OnBannerExecuted(bool success) {
    // Keeps the banner alive to the end, since a listener or the unloading may drop the other
    // references.
    const auto self = shared_from_this();
    if (success) {
        // The impression goes out before the listeners of shown run.
        Impress();
        shown.Raise();
        return;
    }
    // Listeners hear of the failure while the banner is not yet marked as destroyed. Unlike a
    // refusal in Show, this failure is final.
    showFailed.Raise();
    Destroy();
}

Task<> Banner::ClickAsync() {
    try {
        Log::Info("CP Banner has been clicked.");
        const Ref<CrossPromoService> service = Service();
        // Caught below, so a missing service ends in the log and clicked is not raised.
        if (!service) throw InvalidOperationError("The cross-promotion service is not running.");
        // The service works on a copy of the info, so the result is written back to the banner's
        // own. If the call throws, the flag keeps its old value.
        currentlyDisplayedAdInfo->alreadyClicked =
            co_await service->ExecuteClickAsync(AdUnit::Banner, DisplayedAdInfo());
        clicked.Raise();
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Exception during click: {0}.", error.what());
    }
}

void Banner::Impress() {
    // At most one impression per banner: Show, Hide and Show again can raise shown twice but
    // report once. The mark lives in the banner because the service receives a copy of the info.
    if (std::exchange(impressionTracked, true)) return;
    if (const Ref<CrossPromoService> service = Service()) service->ExecuteImpression(AdUnit::Banner, DisplayedAdInfo());
}

void Banner::AddTrackingParam(std::string key, std::string value) {
    if (const auto tracking = currentlyDisplayedAdInfo->TrackingEvents()) {
        tracking->AddParameter(std::move(key), std::move(value));
    }
}

CrossPromoBannerController::~CrossPromoBannerController() {
    // Clears the pointer if it is still this controller's. If B was initialized after A, the end
    // of A must not cut B off from its events.
    if (controller == this) controller = nullptr;
}

void CrossPromoBannerController::Deinitialize() {
    if (controller == this) controller = nullptr;
}

std::string CrossPromoBannerController::DefaultPlacement() const {
    const Ref<CrossPromoService> service = Service();
    const AdUnitConfiguration* configuration = service ? service->GetAdUnitConfiguration(AdUnit::Banner) : nullptr;
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

// Must filter before the base class call, since the base sees nothing but the result. An entry
// with contents loses its mp4 ones and is dropped if none remain: {a.mp4, b.html} stays with
// b.html, {a.mp4} goes. An entry without contents is judged by its video address and stays if it
// has none.
void CrossPromoBannerController::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    std::vector<WaterfallEntry> kept;
    // Copied by value, because the erasing below must not touch the caller's entries.
    for (WaterfallEntry entry : entries) {
        if (!entry.contents.empty()) {
            std::erase_if(entry.contents, IsMp4Content);
            if (entry.contents.empty()) continue;
        } else if (const auto video = entry.contentAssetsUrl.find(Content::VideoAssetKey);
                   video != entry.contentAssetsUrl.end() && IsMp4(video->second)) {
            continue;
        }
        kept.push_back(std::move(entry));
    }
    CrossPromoAdUnitControllerBase::SetWaterfallsData(kept);
}

AdPtr CrossPromoBannerController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) return nullptr;
    const AdDataPtr data = queue->GetNextReadyQueueElement(true, true);
    if (!data) return nullptr;
    // A banner is made for every request, also while preparing, and most of those made so are never shown.
    std::erase_if(banners, [](const auto& entry) {
        // A count of one means that the map is the last holder. A banner that reached the plug-in
        // stays, as its events still have to find it.
        const bool unused = !entry.second->ReachedPlugin() && entry.second.use_count() == 1;
        if (unused) Log::InfoFormat("[CP] Remove banner from banners. Id: {0}.", entry.first);
        return unused;
    });
    auto banner = std::make_shared<Banner>(NewGuid(), data->localHostAssetUrl(), data->localContentAssetUrl(),
                                           DisplayedAdInfo::FromAdData(data, placement));
    banners[banner->Identifier()] = banner;
    Log::InfoFormat("[CP] Add banner id to banners. Id: {0}.", banner->Identifier());
    // The index is logged from one: ContentIndex 0 of 3 reads "1 out of 3".
    Log::InfoFormat("[CP] Created banner ad with content at index {0} out of {1}.", data->ContentIndex + 1,
                    data->contents.size());
    return banner;
}

// Returns a shared pointer, so the banner outlives its map entry while an event is handled. An
// unknown identifier gives null.
std::shared_ptr<Banner> CrossPromoBannerController::Find(const std::string& adId) const {
    const auto found = banners.find(adId);
    return found == banners.end() ? nullptr : found->second;
}

void CrossPromoBannerController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                               const std::optional<std::string>& data) {
    // The listener outlives any controller, so the current one is looked up at each event.
    if (!controller) return Log::Error("[CP] Banner event received, but the controller is not set!");
    Log::InfoFormat("[CP] Native callback from banner ad. adId: {0}, eventId: {1}, data: {2}.", adId, eventId,
                    data.value_or(""));
    if (eventId == "click") {
        controller->OnAdClicked(adId);
    } else if (eventId == "hidden") {
        controller->OnAdHidden(adId);
    } else if (eventId == "override") {
        controller->OnAdOverriden(adId);
    } else if (eventId == "unloaded") {
        controller->OnBannerUnloaded(adId);
    } else if (eventId == "shown") {
        controller->OnAdExecuted(adId, ParseEventBool(data));
    } else {
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for banner with id {1} and data: {2}.", eventId, adId,
                         data.value_or(""));
    }
}

void CrossPromoBannerController::OnAdClicked(const std::string& bannerId) {
    const std::shared_ptr<Banner> banner = Find(bannerId);
    if (!banner) return Log::ErrorFormat("[CP] Couldn't match banner on click event! Id: {0}.", bannerId);
    banner->Click();
}

void CrossPromoBannerController::OnAdHidden(const std::string& bannerId) {
    Log::InfoFormat("[CP] Banner with id {0} hidden.", bannerId);
}

void CrossPromoBannerController::OnAdOverriden(const std::string& bannerId) {
    const std::shared_ptr<Banner> banner = Find(bannerId);
    if (!banner) return Log::WarningFormat("[CP] Couldn't match banner on overriden event! Id: {0}.", bannerId);
    Log::Warning("[CP] You've shown another banner w/o properly destroying previous banner.");
    // Destroy is not used here: its UnloadBanner call carries no identifier to tell the old banner
    // from the new one.
    banner->MarkDestroyed();
}

void CrossPromoBannerController::OnBannerUnloaded(const std::string& bannerId) {
    if (!Find(bannerId)) return Log::WarningFormat("[CP] Couldn't match banner on unload event! Id: {0}.", bannerId);
    Log::InfoFormat("[CP] Remove banner from banners. Id: {0}.", bannerId);
    banners.erase(bannerId);
}

void CrossPromoBannerController::OnAdExecuted(const std::string& bannerId, bool success) {
    const std::shared_ptr<Banner> banner = Find(bannerId);
    if (!banner) return Log::ErrorFormat("[CP] Couldn't match banner on shown event! Id: {0}.", bannerId);
    banner->OnBannerExecuted(success);
}

}  // namespace sw::Halvex::CrossPromo
