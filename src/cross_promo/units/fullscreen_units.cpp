/*
 * Shows web pages full screen as interstitial or rewarded ads and follows each one until it is
 * hidden. A controller takes ready data from a placement's queue, makes an ad under a fresh
 * identifier and keeps it in its table. `Show` hands the plug-in that identifier, the page and a
 * JSON contents map. Events come back with the identifier through the class-wide handler to
 * `Dispatch`, which looks up the ad and calls it. Clicks and impressions go on to the
 * cross-promotion service.
 */
#include "cross_promo/units/fullscreen_units.h"

#include "base/format.h"
#include "base/guid.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/web_view_bridge.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex::CrossPromo {
namespace {

// Looked up anew at each use, and each caller handles null: clicks throw into their own catch,
// impressions are dropped, the default placement is empty.
Ref<CrossPromoService> Service() {
    return Core::GetService<CrossPromoService>();
}

}  // namespace

// Placeholders must fit the arguments at the log calls: `showLog` gets identifier, host page and
// contents, `createdLog` a one-based index and the count, the click errors the exception's text.
const FullscreenTraits interstitialTraits{
    .unit = AdUnit::Interstitial,
    .name = "interstitial",
    .pluginClass = webViewInterstitialClass,
    .showMethod = "ShowInterstitial",
    .showLog = "[CP] Show interstitial with id {0}. Host asset {1}. Contents:{2}.",
    .createdLog = "[CP] Created interstitial ad with content at index {0} out of {1}.",
    .unsetControllerError = "[CP] Interstitial event received, but the controller is not set!",
    .storesClickFirst = false,
    .clickError = "[CP] Exception during click: {0}.",
    .splitClickError = "[CP] Exception during click: {0}",
};

// `storesClickFirst` governs the plain click only; a split click raises `clicked` first in both
// formats.
const FullscreenTraits rewardedTraits{
    .unit = AdUnit::Rewarded,
    .name = "rewarded",
    .pluginClass = webViewRewardedClass,
    .showMethod = "ShowRewarded",
    .showLog = "[CP] Show rewarded with id {0}. Host asset {1}. Contents:{2}.",
    .createdLog = "[CP] Created rewarded ad with content at index {0} out of {1}.",
    .unsetControllerError = "[CP] Rewarded event received, but the controller is not set!",
    .storesClickFirst = true,
    .clickError = "[CP] Exception during click: {0}",
    .splitClickError = "[CP] Exception during click: {0}.",
};

WebViewFullscreenAd::WebViewFullscreenAd(const FullscreenTraits& itsTraits, std::string itsIdentifier,
                                         std::string itsHostPath, std::optional<std::string> itsContentPath,
                                         std::shared_ptr<CrossPromo::DisplayedAdInfo> itsInfo)
    : traits(itsTraits),
      identifier(std::move(itsIdentifier)),
      localHostAssetUrl(std::move(itsHostPath)),
      localContentAssetUrl(std::move(itsContentPath)),
      currentlyDisplayedAdInfo(std::move(itsInfo)) {}

// Because the service gets such a copy, the click coroutines write `alreadyClicked` to the member
// themselves.
AdInfoPtr WebViewFullscreenAd::DisplayedAdInfo() const {
    return std::make_shared<CrossPromo::DisplayedAdInfo>(*currentlyDisplayedAdInfo);
}

// An ad without a video gets two entries, one with a video three.
std::string WebViewFullscreenAd::ContentsJson() const {
    OrderedMap<std::string, std::string> contents;
    if (localContentAssetUrl) contents["$asset_path_0$"] = FileUri(*localContentAssetUrl);
    contents[CrossPromoConfigNode::VideoPauseJsCallString] = "\n";
    contents["$platform_name$"] = PlatformNameForPage();
    return Serialization::Json::SerializeToString(contents);
}

void WebViewFullscreenAd::Show() {
    if (isDestroyed) {
        // The `return` still ends the show when the exception policy reports the error without
        // throwing.
        Exceptions::Throw(InvalidOperationError(disposedAdError));
        return;
    }
    const std::string contents = ContentsJson();
    Log::InfoFormat(traits.showLog, identifier, localHostAssetUrl, contents);
    if (currentlyDisplayedAdInfo->isMoreGames) {
        Log::Info("[CP] MORE GAMES AS INTERSTITIAL DETECTED name = " + currentlyDisplayedAdInfo->promotedAppName);
    }
    try {
        // These calls only start the show: `shown` is raised later, from the plug-in's "shown"
        // event.
        const Platform::PluginClass plugin(traits.pluginClass);
        plugin.Call(traits.showMethod, identifier, localHostAssetUrl, contents);
        // The target is a static function, so the listener holds neither ad nor controller; an
        // event finds them through the class-wide pointer and the identifier.
        plugin.Call("SetAdEventListener",
                    AndroidCallbackHandler::Create(traits.unit == AdUnit::Rewarded
                                                       ? &CrossPromoRewardedController::HandleAdEvent
                                                       : &CrossPromoInterstitialController::HandleAdEvent));
    } catch (const std::exception& error) {
        // Without an event the provider would wait for the show for ever.
        Log::ErrorFormat("[CP] Could not show the {0}: {1}", traits.name, error.what());
        showFailed.Raise();
    }
}

// `Click` drops the task, so nobody could receive an exception from it; errors end in the log
// here.
Task<> WebViewFullscreenAd::ClickAsync() {
    try {
        const Ref<CrossPromoService> service = Service();
        if (!service) throw InvalidOperationError("The cross-promotion service is not running.");
        const bool handled = co_await service->ExecuteClickAsync(traits.unit, DisplayedAdInfo());
        // Just one of the two assignments runs. When a first click is handled, a rewarded ad's
        // `clicked` listener already finds true in the ad's record, an interstitial's listener
        // still finds the old value.
        if (traits.storesClickFirst) currentlyDisplayedAdInfo->alreadyClicked = handled;
        clicked.Raise();
        if (!traits.storesClickFirst) currentlyDisplayedAdInfo->alreadyClicked = handled;
    } catch (const std::exception& error) {
        Log::ErrorFormat(traits.clickError, error.what());
    }
}

// A click on one app of the page: the service also gets that app's id and endpoints, and the id is
// remembered beside the ad's own flag.
Task<> WebViewFullscreenAd::SplitClickAsync(std::string appId, std::vector<std::string> clickEndpoints) {
    try {
        const Ref<CrossPromoService> service = Service();
        if (!service) throw InvalidOperationError("The cross-promotion service is not running.");
        const bool handled = co_await service->ExecuteClickAsync(traits.unit, DisplayedAdInfo(), appId, clickEndpoints);
        clicked.Raise();
        currentlyDisplayedAdInfo->alreadyClicked = handled;
        // Entered whatever `handled` says, but not when the service threw.
        currentlyDisplayedAdInfo->AlreadyClickedSplit().insert(appId);
    } catch (const std::exception& error) {
        if (traits.unit == AdUnit::Rewarded) {
            Log::ErrorFormat(traits.splitClickError, error.what());
        } else {
            Log::WarningFormat(traits.splitClickError, error.what());
        }
    }
}

// The flag is set before the service is looked up, so a call without a running service also uses
// up the ad's one impression.
void WebViewFullscreenAd::Impress() {
    if (std::exchange(impressionTracked, true)) return;
    if (const Ref<CrossPromoService> service = Service()) service->ExecuteImpression(traits.unit, DisplayedAdInfo());
}

// Stands outside the once-per-ad flag: a page that reports three items makes three service calls,
// besides the ad's own impression.
void WebViewFullscreenAd::Impress(std::string, std::vector<std::string> impressionEndpoints) {
    if (const Ref<CrossPromoService> service = Service()) {
        service->ExecuteImpression(DisplayedAdInfo(), std::move(impressionEndpoints), true);
    }
}

void WebViewFullscreenAd::AddTrackingParam(std::string key, std::string value) {
    if (const auto tracking = currentlyDisplayedAdInfo->TrackingEvents()) {
        tracking->AddParameter(std::move(key), std::move(value));
    }
}

// A failed show counts no impression. A successful one counts it before `shown`, so a listener
// that calls `Impress` again adds nothing. `self` keeps the ad alive while listeners run.
void WebViewFullscreenAd::OnAdExecuted(bool success) {
    const auto self = shared_from_this();
    if (!success) return showFailed.Raise();
    Impress();
    shown.Raise();
}

// `isDestroyed` stays false until `FinishHide`, which runs one frame later, or at once when there
// is no component host to run the routine.
void WebViewFullscreenAd::Hide() {
    if (const Ref<IComponentHostService> host = Core::GetService<IComponentHostService>()) {
        host->StartRoutine(HideNextFrame(shared_from_this()));
    } else {
        FinishHide();
    }
}

// Static, with the pointer taken by value, so that the coroutine itself owns the ad across the
// wait. `FinishHide` is virtual: a rewarded ad ends in its own version.
Task<> WebViewFullscreenAd::HideNextFrame(std::shared_ptr<WebViewFullscreenAd> self) {
    co_await NextFrame();
    self->FinishHide();
}

// `hidden` comes before the flag, so listeners still see `IsDestroyed()` false; the rewarded
// version does it the other way round.
void WebViewFullscreenAd::FinishHide() {
    // Its listeners may let go of it.
    const auto self = shared_from_this();
    hidden.Raise();
    isDestroyed = true;
}

Interstitial::Interstitial(std::string identifier, std::string hostPath, std::optional<std::string> contentPath,
                           std::shared_ptr<CrossPromo::DisplayedAdInfo> info)
    : WebViewFullscreenAd(interstitialTraits, std::move(identifier), std::move(hostPath), std::move(contentPath),
                          std::move(info)) {}

Rewarded::Rewarded(std::string identifier, std::string hostPath, std::optional<std::string> contentPath,
                   std::shared_ptr<CrossPromo::DisplayedAdInfo> info)
    : WebViewFullscreenAd(rewardedTraits, std::move(identifier), std::move(hostPath), std::move(contentPath),
                          std::move(info)) {}

void Rewarded::HideWithResult(bool reward) {
    // Kept apart from `grantReward`, so that `GrantReward()` does not change before the hide is
    // finished.
    pendingReward = reward;
    // The qualified call is needed: a plain `Hide()` would reach `Rewarded::Hide`, which calls
    // this method again without end.
    WebViewFullscreenAd::Hide();
}

// State first, events after: listeners of both events find the ad destroyed and `GrantReward()` up
// to date.
void Rewarded::FinishHide() {
    const auto self = shared_from_this();
    isDestroyed = true;
    grantReward = pendingReward;
    hiddenWithResult.Raise(grantReward);
    hidden.Raise();
}

std::string WebViewFullscreenController::DefaultPlacement() const {
    const Ref<CrossPromoService> service = Service();
    const AdUnitConfiguration* configuration = service ? service->GetAdUnitConfiguration(traits.unit) : nullptr;
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

// Null when the unit is unavailable, the placement has no queue, or the queue has nothing ready;
// only the rewarded format logs the last two.
AdPtr WebViewFullscreenController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    const bool isRewarded = traits.unit == AdUnit::Rewarded;
    if (!queue) {
        if (isRewarded) Log::InfoFormat("[CP] No waterfall queue for {0}.", placement);
        return nullptr;
    }
    if (isRewarded) Log::InfoFormat("[CP] Queue size for {0} is {1}.", placement, queue->Size());
    const AdDataPtr data = queue->GetNextReadyQueueElement(true, false);
    if (!data) {
        if (isRewarded) Log::InfoFormat("[CP] GetNextReadyQueueElement returned null, placement = {0}.", placement);
        return nullptr;
    }
    const AssetPtr html = data->CurrentHtmlAsset();
    const AssetPtr video = data->CurrentVideoAsset();
    // A missing page becomes an empty host path, a missing video an empty optional, which leaves
    // the asset entry out of the contents map.
    auto ad =
        CreateAd(NewGuid(), html ? html->LocalUri : std::string(),
                 video ? std::optional(video->LocalUri) : std::nullopt, DisplayedAdInfo::FromAdData(data, placement));
    // Events find the ad only through this table, which also shares ownership of it until the
    // "hidden" event.
    activeAds[ad->Identifier()] = ad;
    // Index 0 of three contents is logged as 1 out of 3.
    Log::InfoFormat(traits.createdLog, data->ContentIndex + 1, data->contents.size());
    return ad;
}

// `event` brings its own article, as in "a 'clicked'", because it is put into the sentence as it
// stands. The returned pointer keeps the ad alive even if its entry is erased.
std::shared_ptr<WebViewFullscreenAd> WebViewFullscreenController::LiveAd(const std::string& adId,
                                                                         const char* event) const {
    const auto found = activeAds.find(adId);
    if (found != activeAds.end()) return found->second;
    Log::WarningFormat("Received {0} event for {1} which is no longer available.", event, traits.name);
    return nullptr;
}

void WebViewFullscreenController::OnAdClicked(const std::string& adId, const std::optional<std::string>& rawData) {
    const auto ad = LiveAd(adId, "a 'clicked'");
    if (!ad) return;
    // No data, empty data or the bare word "click" means the whole ad; other data must be JSON
    // that names one app and its links.
    if (!rawData || rawData->empty() || *rawData == "click") return ad->Click();
    try {
        const auto click = Serialization::Json::DeserializeFromString<WebEventData>(*rawData);
        ad->Click(click.platformId, click.links);
    } catch (const std::exception& error) {
        Log::WarningFormat("[CP] Unreadable click of {0} {1}: {2}", traits.name, adId, error.what());
    }
}

void WebViewFullscreenController::OnAdHidden(const std::string& adId, bool grantReward) {
    if (const auto ad = LiveAd(adId, "a 'hidden'")) {
        // Only a rewarded ad can take the decision; an interstitial is hidden without it.
        if (auto* rewarded = dynamic_cast<Rewarded*>(ad.get())) {
            rewarded->HideWithResult(grantReward);
        } else {
            ad->Hide();
        }
        // The ad may still be waiting for its next frame; the hide routine owns it by then.
        activeAds.erase(adId);
        isCurrentlyDisplayingFullscreenAd = false;
    }
    // Runs for an unknown identifier too, and for every queue, not just that of the ad's
    // placement.
    for (const auto& [placement, queue] : queues) queue->QueueNextAdForDownload();
}

void WebViewFullscreenController::OnAdImpress(const std::string& adId, const std::optional<std::string>& rawData) {
    const auto ad = LiveAd(adId, traits.unit == AdUnit::Rewarded ? "a 'impress'" : "an 'impression'");
    // The ad's own impression is counted in `OnAdExecuted`, so an event without data has nothing
    // to add.
    if (!ad || !rawData) return;
    try {
        const auto impression = Serialization::Json::DeserializeFromString<WebAppImpressEvent>(*rawData);
        for (const WebEventData& item : impression.data) ad->Impress(item.platformId, item.links);
    } catch (const std::exception& error) {
        Log::WarningFormat("[CP] Unreadable impression of {0} {1}: {2}", traits.name, adId, error.what());
    }
}

void WebViewFullscreenController::OnAdExecuted(const std::string& adId, bool success) {
    const auto ad = LiveAd(adId, "an 'executed'");
    if (!ad) return;
    ad->OnAdExecuted(success);
    // Set after the ad's listeners have run: during `shown` the controller still reports the
    // earlier state.
    isCurrentlyDisplayingFullscreenAd = success;
}

// Event names must match exactly. Missing data reads as false: a "hidden" event then grants no
// reward, and a "shown" event counts as a failed show.
bool WebViewFullscreenController::Dispatch(const std::string& adId, const std::string& eventId,
                                           const std::optional<std::string>& data) {
    if (eventId == "click") {
        OnAdClicked(adId, data);
    } else if (eventId == "hidden" || (eventId == "OnAdHidden" && traits.unit == AdUnit::Rewarded)) {
        OnAdHidden(adId, traits.unit == AdUnit::Rewarded && ParseEventBool(data));
    } else if (eventId == "impression") {
        OnAdImpress(adId, data);
    } else if (eventId == "shown") {
        OnAdExecuted(adId, ParseEventBool(data));
    } else {
        LogUnknownEvent(adId, eventId, data);
        return false;
    }
    return true;
}

void WebViewFullscreenController::LogUnknownEvent(const std::string& adId, const std::string& eventId,
                                                  const std::optional<std::string>& data) {
    Log::ErrorFormat("[CP] Unrecognised ad event {0} for ad {1} with data {2}", eventId, adId, data.value_or("(null)"));
}

// The traits come separately because without a current controller there is none to take the error
// text from.
void WebViewFullscreenController::DispatchTo(WebViewFullscreenController* current, const FullscreenTraits& unitTraits,
                                             const std::string& adId, const std::string& eventId,
                                             const std::optional<std::string>& data) {
    if (!current) return Log::Error(unitTraits.unsetControllerError);
    current->Dispatch(adId, eventId, data);
}

}  // namespace sw::Halvex::CrossPromo
