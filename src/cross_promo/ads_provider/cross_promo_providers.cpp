/*
 * Runs an ad through its life for the four providers. `StartPrepare` takes an ad at once if the
 * service has one, or else starts a coroutine that polls until it does. `ShowAd` takes an ad anew,
 * subscribes to its events and shows it; the handlers then record the outcome in `currentResult`
 * and move the state on. `currentPlacement` steers both the polling and the choice of ad. The
 * banner provider also keeps `shownAd`, since hiding a banner clears `currentAd` before the banner
 * is destroyed.
 */
#include "cross_promo/ads_provider/cross_promo_providers.h"

#include "base/class_name.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/fullscreen_units.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements::CrossPromoProvider {
namespace {

using CrossPromo::CrossPromoService;

constexpr double initializationPollSeconds = 0.02;

// Can come back empty, which is why the callers test it before use.
Ref<CrossPromoService> Service() {
    return Core::GetService<CrossPromoService>();
}

}  // namespace

std::string CrossPromoProviderCore::ClassName() const {
    // `*this` is polymorphic, so the log lines of this shared code carry the name of the concrete
    // provider.
    return sw::ClassName(typeid(*this));
}

void CrossPromoProviderCore::AddTrackingParameter(std::string key, std::string value) {
    // A repeated key replaces the earlier value. The parameters wait for the next show that has an
    // ad; a show without one leaves them in place.
    trackingParams[key] = std::move(value);
}

bool CrossPromoProviderCore::IsAdReady() const {
    const Ref<CrossPromoService> service = Service();
    if (!service) {
        Log::Error("[Advertisements:CrossPromoProvider] No Cross-Promotion service found.");
        return false;
    }
    // Without a placement, or with an empty one, any ad of the unit counts.
    if (!currentPlacement || currentPlacement->empty()) return service->IsAdAvailable(Unit());
    return service->IsAdAvailable(Unit(), *currentPlacement);
}

// Created on first use, so a handler can record an outcome whichever event comes first. The
// reference is to the member itself and turns null when `currentResult` is reset; copy the pointer
// to keep the result.
const AdResultPtr& CrossPromoProviderCore::Result() {
    if (!currentResult) {
        Log::InfoFormat("[{0}] Creating result", ClassName());
        currentResult = CreateResult(currentPlacement.value_or(""));
    }
    return currentResult;
}

// Must run while `currentAd` still points to the old ad; once the pointer is replaced, that ad
// would go on calling this provider.
void CrossPromoProviderCore::Unsubscribe() {
    if (!currentAd) return;
    for (EventBase* event : std::initializer_list<EventBase*>{&currentAd->shown, &currentAd->showFailed,
                                                              &currentAd->clicked, &currentAd->hidden}) {
        event->UnsubscribeAll(this);
    }
}

bool CrossPromoProviderCore::GetAndSubscribeAd() {
    Unsubscribe();
    // Let go of the ad before asking for the next, so that the unit can drop it if nobody else holds it.
    currentAd = nullptr;
    const Ref<CrossPromoService> service = Service();
    currentAd = service ? service->GetAd(Unit(), currentPlacement.value_or("")) : nullptr;
    Log::InfoFormat("[{0}] Getting and subscribing ad. New ad exists ? {1}", ClassName(), currentAd != nullptr);
    if (!currentAd) return false;
    currentAd->shown.Subscribe(this, &CrossPromoProviderCore::OnAdShownHandler);
    currentAd->showFailed.Subscribe(this, &CrossPromoProviderCore::OnFailedToShowHandler);
    currentAd->clicked.Subscribe(this, &CrossPromoProviderCore::OnClickedHandler);
    currentAd->hidden.Subscribe(this, &CrossPromoProviderCore::OnHiddenHandler);
    return true;
}

void CrossPromoProviderCore::StartPrepare(const std::string& placement) {
    const Ref<CrossPromoService> service = Service();
    if (!service) {
        Log::Error("[" + ClassName() + ":Prepare] No cross promo service sound, aborting");
        return;
    }
    // `exchange` returns the old flag, so only the first call since the flag was cleared fetches
    // the queues. The flag is shared by the instances of one provider class.
    if (!std::exchange(DownloadStarted(), true)) service->PrepareQueues();
    if (State() == AdState::PreInitialization) SetState(AdState::Preparing);
    Log::Info("[" + ClassName() + ":Prepare] placement : " + placement);
    if (currentPlacement && *currentPlacement != placement) {
        Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed", ClassName(), "Prepare");
    }
    // Set before the check below, because `IsAdReady` reads it.
    currentPlacement = placement;
    if (IsAdReady()) {
        // Being available and being handed out are separate questions to the service, so `GetAd`
        // may still return nothing.
        SetState(GetAndSubscribeAd() ? AdState::Ready : AdState::PrepareFailed);
        return;
    }
    // Made once and kept, so that repeated calls do not pile up subscriptions. The handlers
    // capture a copy of the source, not the member.
    if (!token) {
        token.emplace();
        const CancellationSource source = *token;
        Core::deinitialized.Subscribe(this, [source] { source.Cancel(); });
        if (const Ref<IComponentHostService> host = Core::GetService<IComponentHostService>()) {
            host->applicationQuit.Subscribe(this, [source] { source.Cancel(); });
        }
    }
    // One wait runs at a time. It reads `currentPlacement` afresh on each pass, so a new placement
    // given meanwhile is picked up by the wait already running.
    if (waitTask.IsDone()) {
        StartWaitTask();
    } else {
        Log::Info("[" + ClassName() + ":" + ClassName() + ":Prepare] Wait for Ad task was not null (still waiting).");
    }
}

Task<> CrossPromoProviderCore::StartWaitTask() {
    Log::Info("[" + ClassName() + ":" + ClassName() + ":StartWaitTask] Starting task.");
    // Stored before it is awaited, so that `StartPrepare` can see that a wait is under way.
    waitTask = WaitForAdReady();
    try {
        // The caller drops the task of this coroutine, so an exception has to be caught and logged
        // here or nobody would see it.
        co_await waitTask;
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}] exception: {2}", ClassName(), "StartWaitTask", error.what());
    }
    // Back to the empty task that the provider began with, which lets the next `StartPrepare`
    // start a wait.
    waitTask = {};
}

Task<> CrossPromoProviderCore::WaitForAdReady() {
    // `StartPrepare` fills `token` before it starts the wait; this line relies on that.
    const CancellationToken cancellation = token->Token();
    while (!Core::IsInitialized() && !cancellation.IsCancelled()) {
        co_await Sleep(initializationPollSeconds, cancellation);
    }
    if (!cancellation.IsCancelled()) {
        Log::InfoFormat("[{0}:{1}] Starting wait for ad, state is {2}, isReady={3}", ClassName(), "WaitForAdReady",
                        State(), IsAdReady());
        SetState(AdState::Preparing);
    }
    // The first check comes without a delay. Only the second and fourth passes log, so a long wait
    // does not flood the log.
    for (int pass = 0; !cancellation.IsCancelled() && !IsAdReady(); ++pass) {
        if (pass == 1 || pass == 3) Log::Info("[" + ClassName() + ":WaitForAdReady] Waiting for ad.");
        // 500 / 1000.0 is half a second; dividing by the integer 1000 would give 0 and no pause.
        co_await Sleep(retryDelay / 1000.0, cancellation);
    }
    if (cancellation.IsCancelled()) {
        Log::Info("[" + ClassName() + ":WaitForAdReady] Cancellation requested");
        // Leaves the state as it was: a cancelled wait is not a failure.
        co_return;
    }
    if (GetAndSubscribeAd()) {
        Log::InfoFormat("[{0}:{1}] WaitForAdReady completed, ad is ready. isReady= {2}", ClassName(), ClassName(),
                        IsAdReady());
        SetState(AdState::Ready);
    } else {
        SetState(AdState::PrepareFailed);
    }
}

void CrossPromoProviderCore::ShowAd(const std::string& placement) {
    if (currentPlacement && *currentPlacement != placement) {
        Log::InfoFormat("[{0}:{1}] CrossPromo Placement changed : was {2} new {3}", ClassName(), "Show",
                        *currentPlacement, placement);
    }
    currentPlacement = placement;
    Log::InfoFormat("[{0}:{1}] CrossPromo showing ad", ClassName(), "Show");
    // Each show reports into a new result; whoever holds the one from the last show keeps it
    // unchanged.
    currentResult = nullptr;
    // Replaces the ad that preparing had subscribed to, so the events that follow come from the ad
    // shown here.
    const bool hasAd = GetAndSubscribeAd();
    if (!placement.empty()) {
        currentPlacement = placement;
        Result()->placement = placement;
    }
    if (!hasAd) {
        Log::Error("[" + ClassName() + ":" + ClassName() + ":Show] No ad to show");
        SetState(AdState::ShowFailed);
        return;
    }
    // Set before `Show`, because the ad may report during that call, and a later `WillShow` would
    // overwrite the state set by its handler.
    SetState(AdState::WillShow);
    // Keeps the ad alive through its own `Show`: a handler called from there may clear
    // `currentAd`.
    const std::shared_ptr<CrossPromo::IAd> ad = currentAd;
    for (const auto& [key, value] : trackingParams) ad->AddTrackingParam(key, value);
    trackingParams = {};
    ad->Show();
}

void CrossPromoProviderCore::OnAdShownHandler() {
    Result()->wasSuccess = true;
    Log::Info("[" + ClassName() + ":" + ClassName() + ":OnAdShownHandler] ");
    SetState(AdState::Showing);
}

void CrossPromoProviderCore::OnClickedHandler() {
    Result()->wasClicked = true;
    SetState(AdState::Clicked);
}

void CrossPromoProviderCore::OnHiddenHandler() {
    // An ad that was hidden counts as shown, even if no shown event came before.
    Result()->wasSuccess = true;
    // Before the pointer is cleared, since `Unsubscribe` works on `currentAd`.
    Unsubscribe();
    currentAd = nullptr;
    SetState(AdState::Finished);
}

void CrossPromoProviderCore::OnFailedToShowHandler() {
    const AdResultPtr& result = Result();
    result->wasSuccess = false;
    result->errorDescription = "[" + ClassName() + "] Failed to show Ad";
    Log::Info("[" + ClassName() + ":" + ClassName() + ":OnFailedToShowHandler] ");
    Unsubscribe();
    // Whoever reacts to this state can still read the error; the result is dropped only
    // afterwards, so that the next one starts empty.
    SetState(AdState::ShowFailed);
    currentResult = nullptr;
}

void CrossPromoInterstitialProvider::Describe(TypeBuilder<CrossPromoInterstitialProvider>& type) {
    type.Base<IAdUnitProvider<IInterstitialAdResult>, ICrossPromoProvider>();
}

void CrossPromoRewardedProvider::Describe(TypeBuilder<CrossPromoRewardedProvider>& type) {
    type.Base<IAdUnitProvider<IRewardedAdResult>, ICrossPromoProvider>();
}

void CrossPromoRewardedProvider::OnHiddenHandler() {
    // The reward is read first, because the base handler lets go of the ad and announces
    // `Finished`, by which time the result must be complete. Without an ad the cast gives null and
    // no reward is set.
    if (const auto* rewarded = dynamic_cast<const CrossPromo::Rewarded*>(currentAd.get())) {
        if (auto* result = dynamic_cast<IRewardedAdResult*>(Result().get()))
            result->wasRewarded = rewarded->GrantReward();
    }
    CrossPromoProviderCore::OnHiddenHandler();
}

void CrossPromoBannerProvider::Describe(TypeBuilder<CrossPromoBannerProvider>& type) {
    type.Base<IAdUnitProvider<IBannerAdResult>, ICrossPromoProvider>();
}

void CrossPromoBannerProvider::ShowAd(const std::string& placement) {
    // Every show takes a new banner from the service, and the plug-in holds one banner at a time: the one shown
    // before (still up, or only hidden, which drops it from `currentAd`) is unloaded first, or it is left behind
    // and the plug-in overrides it.
    if (const std::shared_ptr<CrossPromo::IAd> previous = std::exchange(shownAd, nullptr)) previous->Destroy();
    // Cleared before the show, so that a report arriving during it is not lost.
    bannerReportedShown = false;
    CrossPromoProviderCore::ShowAd(placement);
    shownAd = currentAd;
    // A banner that its ad refused at once (under a full-screen ad) has failed, and stays failed.
    if (!currentAd || State() != AdState::WillShow) return;
    // A banner counts as showing as soon as its ad accepts the call, without waiting for the
    // plug-in's report.
    Result()->wasSuccess = true;
    // A hide asked of an earlier banner must not carry over to this one.
    hideRequested = false;
    SetState(AdState::Showing);
}

void CrossPromoBannerProvider::OnAdShownHandler() {
    bannerReportedShown = true;
    CrossPromoProviderCore::OnAdShownHandler();
    // A hide requested before this report is repeated now that the banner is up.
    if (hideRequested) Hide();
}

void CrossPromoBannerProvider::Hide() {
    Log::InfoFormat("[{0}] Hiding banner (current ad exists? {1})", ClassName(), currentAd != nullptr);
    // The ad's report of the hide clears `currentAd` while `Hide` is still running, so a copy
    // holds the ad until the end of this method.
    const std::shared_ptr<CrossPromo::IAd> hiding = currentAd;
    if (hiding) hiding->Hide();
    hideRequested = true;
    // The banner reports its hide at once, and the provider lets go of it. One that the plug-in is still loading
    // would appear when it has loaded: it is hidden again then.
    if (hiding && !bannerReportedShown) {
        // Subscribed only after the hide, whose handler removes all subscriptions of this provider
        // and would take this one too. The capture is a bare pointer, because a shared one stored
        // in the ad's own event would keep the ad alive forever.
        hiding->shown.Subscribe(this, [this, banner = hiding.get()] {
            banner->shown.UnsubscribeAll(this);
            banner->Hide();
        });
    }
}

void CrossPromoBannerProvider::Destroy() {
    Log::InfoFormat("[{0}] Destroying banner (current ad exists? {1})", ClassName(), currentAd != nullptr);
    // A hidden banner is no longer the current ad, yet the plug-in still holds it.
    if (const std::shared_ptr<CrossPromo::IAd> shown = std::exchange(shownAd, nullptr)) shown->Destroy();
}

// Needs no handlers of its own: the base template supplies the unit and the result class, and the
// shared code does the rest.
void CrossPromoMoreGamesProvider::Describe(TypeBuilder<CrossPromoMoreGamesProvider>& type) {
    type.Base<IAdUnitProvider<CrossPromo::AdvertisementsProvider::IMoreGamesAdResult>, ICrossPromoProvider>();
}

}  // namespace sw::Halvex::Advertisements::CrossPromoProvider
