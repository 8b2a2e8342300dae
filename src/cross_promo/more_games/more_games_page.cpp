/*
 * Downloads a page of games for each show, hands it to a web view plug-in, and turns the events
 * that come back into ad events, clicks and impressions. A MoreGames ad is a thin handle: showing
 * it goes to the current controller, which passes the page's path and ContentJson to the plug-in
 * and registers HandleAdEvent. That static method reaches the controller again through the shared
 * pointer. Initialize has to run first, and SetMoreGamesData has to supply an address before
 * GetAdForPlacement gives an ad. A second show is turned away until the page hides or fails.
 */
#include "cross_promo/more_games/more_games_page.h"

#include "base/format.h"
#include "base/guid.h"
#include "base/text.h"
#include "cross_promo/network/ad_filters.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "cross_promo/units/web_view_bridge.h"
#include "framework/assets/assets.h"
#include "framework/core/core.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {
namespace {

constexpr const char* preamble = MoreGamesPageController::LogPreamble;

// The same id goes into both fields, so a filter finds it whichever of the two it reads.
AdFilterArgs ArgsFor(const std::string& id) {
    AdFilterArgs args;
    args.bundleId = id;
    args.numericId = id;
    return args;
}

}  // namespace

void MoreGamesResponse::Describe(TypeBuilder<MoreGamesResponse>& type) {
    type.Field("htmlUrl", &MoreGamesResponse::htmlUrl);
    type.Field("clickTargets", &MoreGamesResponse::clickTargets);
    type.Field("analytics", &MoreGamesResponse::analytics);
}

// OnClick reads the event's JSON into this type; afterwards only platformId is used, as the key
// into adInfos.
void MoreGamesClickCallbackData::Describe(TypeBuilder<MoreGamesClickCallbackData>& type) {
    type.Field("type", &MoreGamesClickCallbackData::type);
    type.Field("platformId", &MoreGamesClickCallbackData::platformId);
}

void MoreGamesImpressionCallbackData::Describe(TypeBuilder<MoreGamesImpressionCallbackData>& type) {
    type.Field("type", &MoreGamesImpressionCallbackData::type);
    type.Field("platformIds", &MoreGamesImpressionCallbackData::platformIds);
}

MoreGames::MoreGames() : uid(NewGuid()) {}

AdInfoPtr MoreGames::DisplayedAdInfo() const {
    Log::Warning("More Games do not support DisplayedAdInfo.");
    // An empty object rather than null, so a caller may read it without a check.
    return std::make_shared<CrossPromo::DisplayedAdInfo>();
}

void MoreGames::AddTrackingParam(std::string, std::string) {
    Log::Warning("More Games do not support additional parameters.");
}

// Failures end as showFailed, not as an exception, because Show drops the task and nobody could
// catch one. A failed download doesn't reach this catch: ShowMoreGames handles it and raises
// showFailed through the ad.
Task<> MoreGames::ShowAsync() {
    if (isDestroyed) {
        Log::Warning("More Games ad is already destroyed, cannot reuse");
        co_return;
    }
    const auto self = shared_from_this();
    try {
        MoreGamesPageController* page = MoreGamesPageController::Current();
        if (!page) throw InvalidOperationError("The more-games controller is not running.");
        co_await page->ShowMoreGames();
    } catch (const std::exception& error) {
        Log::WarningFormat("MoreGames Exception during show: {0}", error.what());
        showFailed.Raise();
    }
}

void MoreGames::InvokeHidden() {
    // Keeps the ad alive while handlers run, since one of them may drop the last other reference.
    // It requires the ad to be owned by a shared_ptr, as GetAdForPlacement makes it.
    const auto self = shared_from_this();
    Log::InfoFormat("MoreGames invoking hidden {0}", uid);
    hidden.Raise();
}

void MoreGames::InvokeShown() {
    const auto self = shared_from_this();
    Log::InfoFormat("MoreGames invoking shown {0}", uid);
    shown.Raise();
}

void MoreGames::InvokeShowFailed() {
    const auto self = shared_from_this();
    Log::InfoFormat("MoreGames invoking show failed {0}", uid);
    showFailed.Raise();
}

bool MoreGames::IsDownloaded() const {
    const MoreGamesPageController* page = MoreGamesPageController::Current();
    return page && page->IsDownloaded();
}

MoreGamesPageController::~MoreGamesPageController() {
    // Clears the pointer only if it is still this controller, so a later one that has taken over
    // stays current.
    if (controller == this) controller = nullptr;
}

void MoreGamesPageController::Initialize() {
    controller = this;
    service = Core::GetService<CrossPromoService>();
}

void MoreGamesPageController::Deinitialize() {
    if (controller == this) controller = nullptr;
    isCurrentlyDisplayingFullscreenAd = false;
}

// The placement is ignored: every caller gets the same ad until it is destroyed or the page hides,
// and null while there is no content address.
AdPtr MoreGamesPageController::GetAdForPlacement(const std::string&) {
    if (contentUrl.empty()) return nullptr;
    if (!currentAd || currentAd->IsDestroyed()) currentAd = std::make_shared<MoreGames>();
    return currentAd;
}

void MoreGamesPageController::SetMoreGamesData(std::string newContentUrl,
                                               OrderedMap<std::string, AdInfoPtr> newAdInfos) {
    // An empty address leaves the earlier address and game records in place together.
    if (newContentUrl.empty()) return Log::ErrorFormat("{0} Empty content url!", preamble);
    contentUrl = std::move(newContentUrl);
    adInfos = std::move(newAdInfos);
}

// A game counts as installed when the service refuses to show it. If "a" and "b" are refused, the
// key's value is "a, b". Without a service the key is still written, with an empty list.
std::string MoreGamesPageController::ContentJson() const {
    std::vector<std::string> installed;
    for (const auto& [id, info] : adInfos) {
        if (service && !service->CanShowAd(ArgsFor(id))) installed.push_back(id);
    }
    OrderedMap<std::string, std::string> content;
    content[WhitelistKey] = Join(installed, ", ");
    return Serialization::Json::SerializeToString(content);
}

Task<> MoreGamesPageController::ShowMoreGames() {
    if (isDisplaying) {
        Log::WarningFormat(
            "{0} The More Games ad is already being displayed. Calling {1} method while it is displayed "
            "won't do anything.",
            preamble, "ShowMoreGames");
        co_return;
    }
    // IsDownloaded is false from here until this show's download succeeds.
    hostHtmlLocalPath.clear();
    isDisplaying = true;
    // The callbacks and the timer each hold their own copy, so one that fires after this method
    // has ended still has a valid holder.
    const TaskSource<std::string> holder;
    // Without an assets service no download starts, and the timer below ends the wait.
    if (const Ref<IAssetsService> assets = Core::GetService<IAssetsService>()) {
        assets->DownloadTemporaryResource(
            Replace(contentUrl, "http://", "https://"), 1, {},
            [holder](const IAssetFileDownloadRequest& done) { holder.SetResult(done.destinationPath.string()); },
            [holder](const IAssetFileDownloadRequest& done) {
                holder.SetException(std::make_exception_ptr(
                    Error(Format("Download failed: {0} (HTTP {1})", done.error, done.statusCode))));
            });
    }
    // Bounds the wait: a download that hasn't answered within downloadTimeoutSeconds ends as a
    // cancellation, caught apart from real errors below.
    Spawn(this, [holder]() -> Task<> {
        co_await Delay(downloadTimeoutSeconds);
        holder.SetCancelled();
    });
    try {
        hostHtmlLocalPath = co_await holder.GetTask();
        const std::string content = ContentJson();
        Log::InfoFormat("{0} Opening MoreGames, about to Call native, path={1}.", preamble, hostHtmlLocalPath);
        Log::InfoFormat("{0} Transfer content {1}.", preamble, content);
        // The ad is checked after the wait because it may have changed meanwhile. The throw lands
        // in the catch below, which also resets isDisplaying.
        if (!currentAd) throw InvalidOperationError("There is no more-games ad to show.");
        const Platform::PluginClass plugin(webViewMoreGamesClass);
        plugin.Call("ShowMoreGames", currentAd->Uid(), hostHtmlLocalPath, content);
        plugin.Call("SetAdEventListener", AndroidCallbackHandler::Create(&MoreGamesPageController::HandleAdEvent));
        // isDisplaying stays true past this return; OnHidden or a failed OnShown clears it.
        co_return;
    } catch (const CancelledError&) {
        Log::WarningFormat("{0} Download timed out after {1}s", preamble, downloadTimeoutSeconds);
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Download error: {1}", preamble, error.what());
    }
    if (currentAd) currentAd->InvokeShowFailed();
    isDisplaying = false;
}

void MoreGamesPageController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                            const std::optional<std::string>& data) {
    // An event that arrives after Deinitialize is dropped.
    if (!controller) return;
    const std::string text = data.value_or("");
    Log::InfoFormat("{0} More Games callback eventId:{1} data:{2}  adId:{3}.", preamble, eventId, text, adId);
    if (eventId == "click") {
        controller->OnClick(data);
    } else if (eventId == "hidden") {
        controller->OnHidden();
    } else if (eventId == "impression") {
        controller->OnImpression(data);
    } else if (eventId == "shown") {
        // Case and outer spaces don't matter: " True " is read as "true". Other text, such as "1"
        // or missing data, is logged and changes no state.
        const std::string value = ToLower(Trim(text));
        if (value != "true" && value != "false") {
            return Log::ErrorFormat("{0} Shown error parsing parameter {1}.", preamble, text);
        }
        controller->OnShown(value == "true");
    } else {
        Log::ErrorFormat("{0} Unrecognised event {1} for more games {2} with data {3}", preamble, eventId, adId, text);
    }
}

void MoreGamesPageController::OnShown(bool success) {
    Log::InfoFormat("{0} More Games shown with result of {1}.", preamble, success);
    if (success) {
        if (currentAd) currentAd->InvokeShown();
        isCurrentlyDisplayingFullscreenAd = true;
        return;
    }
    // A failed show keeps currentAd, so the same ad can be shown again.
    if (currentAd) currentAd->InvokeShowFailed();
    isDisplaying = false;
    isCurrentlyDisplayingFullscreenAd = false;
}

void MoreGamesPageController::OnHidden() {
    isDisplaying = false;
    Log::InfoFormat("{0} OnHidden isTemporaryHide={1}.", preamble, false);
    // The ad is taken out of currentAd before its handlers run, so a handler that asks for an ad
    // gets a new one, not the one about to be destroyed.
    if (const std::shared_ptr<MoreGames> ad = std::exchange(currentAd, nullptr)) {
        ad->InvokeHidden();
        ad->Destroy();
    }
    isCurrentlyDisplayingFullscreenAd = false;
}

void MoreGamesPageController::OnClick(const std::optional<std::string>& data) {
    Log::InfoFormat("{0} Registered click {1}.", preamble, data.value_or(""));
    std::optional<MoreGamesClickCallbackData> click;
    try {
        if (data && !IsBlank(*data))
            click = Serialization::Json::DeserializeFromString<MoreGamesClickCallbackData>(*data);
    } catch (const std::exception& error) {
        Log::InfoFormat("{0} Unreadable click: {1}", preamble, error.what());
    }
    // Missing, blank and unreadable data all end here, with no click raised.
    if (!click) return Log::ErrorFormat("{0} error deserializing callback data {1}.", preamble, data.value_or(""));
    // Not awaited: the ad's own click event is raised without waiting for the target, and also
    // when the id is unknown.
    HandleClick(click->platformId);
    if (currentAd) currentAd->InvokeClick();
}

// The id is taken by value because the caller's parsed data is gone once OnClick returns, while
// this may still be waiting.
Task<> MoreGamesPageController::HandleClick(std::string productId) {
    const auto found = adInfos.find(productId);
    if (found == adInfos.end()) {
        Log::ErrorFormat("{0} Could not find click target for {1}.", preamble, productId);
        co_return;
    }
    const AdInfoPtr record = found->second;
    const std::shared_ptr<IAdFilter> filter = service ? service->AdFilter() : nullptr;
    // Installed means that a filter exists and denies that the app is missing; with no filter the
    // game is marked as not installed.
    record->SetIsInstalled(filter && !filter->IsTargetAppNotInstalled(ArgsFor(productId)));
    try {
        Log::InfoFormat("{0} Will await HandleClick {1}.", preamble, productId);
        if (!clickTarget) throw InvalidOperationError("There is no click target.");
        // A local copy keeps the target alive through the wait, even if SetClickTarget replaces
        // it.
        const std::shared_ptr<IClickTarget> target = clickTarget;
        if (co_await target->ExecuteClick(AdUnit::MoreGames, record)) record->SetAlreadyClicked(true);
        // Stored by key because SetMoreGamesData may have replaced the map during the wait, which
        // would leave the iterator invalid.
        adInfos[productId] = record;
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Exception of type {1} message {2} when calling HandleClickTracking for product {3}.",
                         preamble, typeid(error).name(), error.what(), productId);
    }
}

void MoreGamesPageController::OnImpression(const std::optional<std::string>& data) {
    Log::InfoFormat("{0} Registered impression {1}.", preamble, data.value_or(""));
    std::optional<MoreGamesImpressionCallbackData> impression;
    try {
        if (data && !IsBlank(*data)) {
            impression = Serialization::Json::DeserializeFromString<MoreGamesImpressionCallbackData>(*data);
        }
    } catch (const std::exception& error) {
        Log::InfoFormat("{0} Unreadable impression: {1}", preamble, error.what());
    }
    if (!impression) {
        return Log::ErrorFormat("{0} Encountered error deserializing callback data {1}.", preamble, data.value_or(""));
    }
    HandleImpressions(impression->platformIds);
}

void MoreGamesPageController::HandleImpressions(const std::vector<std::string>& ids) {
    // The check for an empty list is needed because front() on an empty vector is undefined.
    Log::InfoFormat("{0} Impression data count = {1} first item {2}.", preamble, ids.size(),
                    ids.empty() ? std::string() : ids.front());
    for (const std::string& id : ids) {
        // The try sits inside the loop so that one failing game doesn't stop the rest.
        try {
            const auto found = adInfos.find(id);
            if (found == adInfos.end()) {
                Log::ErrorFormat("{0} Could not find analytics data for {1}.", preamble, id);
                continue;
            }
            const AdInfoPtr record = found->second;
            // Counts a game once per record: for the ids "a", "a" the second is skipped.
            if (record->AlreadyImpressed()) continue;
            if (service) service->ExecuteImpression(record, record->Impressions(), false);
            // Set after the call, so an impression that throws stays unmarked and is tried again
            // at the next event.
            record->SetAlreadyImpressed(true);
        } catch (const std::exception& error) {
            Log::ErrorFormat("{0} Exception of type {1} message {2} when calling HandleImpressionTracking {3}.",
                             preamble, typeid(error).name(), error.what(), id);
        }
    }
}

}  // namespace sw::Halvex::CrossPromo
