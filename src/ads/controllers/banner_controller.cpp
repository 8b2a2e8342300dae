/*
 * Shows banners in a loop that selects, prepares and shows a provider, waits for the refresh time
 * and starts over. `ShowInternal` starts the loop in `SwapTimer` with a fresh token, and hiding,
 * destroying, quitting or deinitializing cancels it. Full-screen ads and the loss of focus hide
 * the banner, and `wasBannerShown` and `wasHiddenByFocusLoss` remember whether to bring it back. A
 * turn of the loop ends with a `Finished` state, and so with a result, whether or not a banner was
 * shown.
 */
#include "ads/controllers/banner_controller.h"

#include "ads/advertisements_config.h"
#include "ads/prepare_async.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements {
namespace {

constexpr const char* logPreamble = "[Advertisements:BannerController]";

/// Calls the operation on each provider that has the capability. One that fails does not stop the others.
template <class Capability>
void AskEach(AdProviders providers, void (Capability::*operation)(), const char* failure) {
    // Walks its own copy, so an operation that leads to a change in the controller's list does not
    // disturb the loop.
    for (const AdProviderPtr& provider : providers) {
        try {
            if (auto* capable = dynamic_cast<Capability*>(provider.get())) (capable->*operation)();
        } catch (const std::exception& error) {
            Log::InfoFormat(failure, logPreamble, provider->Name(), error);
        }
    }
}

}  // namespace

void BannerController::Describe(TypeBuilder<BannerController>& type) {
    type.Base<AdUnitController>();
}

BannerController::BannerController() {
    const auto config = Core::GetConfigNode<AdvertisementsConfigNode>();
    refreshTime = config->bannerRefreshTimeMs;
    destroyBannersOnFocusLost = config->destroyBannersOnFocusLost;
    // The subscriptions need the host service, so a controller made before the core is ready waits
    // for its event.
    if (Core::IsInitialized()) {
        OnCoreInitialized();
    } else {
        Core::initializationSucceeded.Subscribe(this, &BannerController::OnCoreInitialized);
    }
    Core::deinitialized.Subscribe(this, &BannerController::CancelAndUnsubscribe);
}

BannerController::~BannerController() {
    EndLife();
    cts.Cancel();
}

void BannerController::OnCoreInitialized() {
    const auto host = Core::GetService<IComponentHostService>();
    if (!host) return;
    host->applicationQuit.Subscribe(this, &BannerController::CancelAndUnsubscribe);
    if (destroyBannersOnFocusLost) host->applicationFocus.Subscribe(this, &BannerController::OnFocusChanged);
}

void BannerController::CancelAndUnsubscribe() {
    if (const auto host = Core::GetService<IComponentHostService>()) {
        host->applicationQuit.UnsubscribeAll(this);
        host->applicationFocus.UnsubscribeAll(this);
    }
    cts.Cancel();
}

AdResultPtr BannerController::GetDefaultResult() const {
    return std::make_shared<BannerAdResult>(currentPlacement);
}

void BannerController::Prepare(std::string placement) {
    // The swap loop prepares its provider on each turn, so a prepare request only has to record
    // the placement.
    currentPlacement = std::move(placement);
}

void BannerController::ShowInternal(std::string placement) {
    // Set before the full-screen check, so that a show refused there is remembered and starts when
    // the full-screen ad is hidden.
    wasBannerShown = true;
    isCurrentlyShowing = true;
    if (isFullscrenAdShown) {
        Log::Info(
            "[Advertisements:BannerController:ShowInternal] Not showing banner because isFullscreenAdShown is true");
        return;
    }
    // From here on the loop's `EventHandler` forwards the provider's states.
    StopListening();
    // An earlier loop holds the old token and ends at its next check, so a repeated show does not
    // keep two loops going.
    std::exchange(cts, {}).Cancel();
    SwapTimer(std::move(placement), cts.Token());
}

void BannerController::Hide() {
    if (!isFullscrenAdShown) wasBannerShown = false;
    wasHiddenByFocusLoss = false;
    isCurrentlyShowing = false;
    // First, since a cycle that waits for a provider goes on when that is hidden.
    cts.Cancel();
    HideExcluding(nullptr);
}

void BannerController::HideExcluding(const AdProviderPtr& kept) {
    // `Hide` passes null, which matches no provider, so nothing is left out.
    AdProviders others = providers;
    std::erase(others, kept);
    AskEach(std::move(others), &IHideableAdProvider::Hide, "[{0}] Exception while hiding {1}: {2}");
}

void BannerController::Destroy() {
    cts.Cancel();
    AskEach(providers, &IDestroyableAdProvider::Destroy, "[{0}] Exception while destroying {1}: {2}");
    wasBannerShown = false;
    wasHiddenByFocusLoss = false;
    isCurrentlyShowing = false;
}

void BannerController::OnAdEvent(const FullscreenAdShownEvent&) {
    // Has to be set before `Hide`, which would otherwise clear `wasBannerShown`, and the banner
    // would not return after the full-screen ad.
    isFullscrenAdShown = true;
    Hide();
}

void BannerController::OnAdEvent(const FullscreenAdHiddenEvent&) {
    isFullscrenAdShown = false;
    if (wasBannerShown) ShowInternal(currentPlacement);
}

void BannerController::OnFocusChanged(bool isFocused) {
    if (!isFocused) {
        // Worked out before `Hide` clears both flags. The old value counts too, so a second loss
        // of focus in a row does not forget the banner. One held back by a full-screen ad does not
        // count, as the end of that ad brings it back.
        const bool wasUp = wasHiddenByFocusLoss || (isCurrentlyShowing && !isFullscrenAdShown);
        Hide();
        wasHiddenByFocusLoss = wasUp;
    } else if (std::exchange(wasHiddenByFocusLoss, false) &&
               (State() == AdState::Showing || State() == AdState::Hidden)) {
        Log::Info("[Advertisements:BannerController] Showing banner again");
        // `State()` is `Default` without a provider, so passing the check above also means that
        // `currentProvider` is set.
        currentProvider->Show(currentPlacement);
    }
}

// Unlike the base class's version, this keeps the current provider and the showing flag and
// schedules no prepare: the banner stays on screen between turns, and the loop does the
// refreshing.
void BannerController::HandleFinish(AdResultPtr result) {
    StopListening();
    SendResult(CompleteResult(std::move(result)));
}

Task<> BannerController::SwapTimer(std::string placement, CancellationToken token) {
    constexpr const char* operation = "SwapTimer";
    while (!token.IsCancelled()) {
        try {
            Log::InfoFormat("{0} {1} Calling {2}", logPreamble, operation, "ShowBannerAsync");
            co_await ShowBannerAsync(placement, token);
        } catch (const CancelledError&) {
            // The banner was hidden in the middle of a selection, which is no failure.
            Log::InfoFormat("{0} {1} was cancelled", logPreamble, operation);
        } catch (const std::exception& error) {
            Log::ErrorFormat("{0} Exception while performing {1} in {2}: {3}", logPreamble, "ShowInternal", operation,
                             error);
        }
        // Reached after success, cancellation and error alike, so callbacks waiting for this show
        // get their answer on the first turn.
        StateChangedHandler(AdState::Finished);

        Log::InfoFormat("{0} {1} Starting delay of {2} ms", logPreamble, operation, refreshTime);
        // Without any wait the loop would never give the frame back.
        co_await DelayMs(refreshTime == 0 ? 1 : refreshTime);
    }
    Log::InfoFormat("{0} {1} Swap timer cancelled", logPreamble, operation);
}

Task<> BannerController::ShowBannerAsync(std::string placement, CancellationToken token) {
    constexpr const char* operation = "ShowBannerAsync";
    const AdProviderPtr provider = co_await currentSelector->SelectProvider(providers, placement, false, token);
    if (!provider) {
        Log::InfoFormat("[{0}:{1}] Current provider is null (returned from selector {2}), cannot show.", logTag,
                        operation, SelectorName());
        co_return;
    }
    co_await PrepareAsync(provider, placement, token);
    Log::InfoFormat("[{0}:{1}] Selector {2} returned {3}, isReady = {4}", logTag, operation, SelectorName(),
                    provider->Name(), provider->IsReady());
    // The banner may have been hidden while the provider was loading; without this check it would
    // appear after that.
    if (token.IsCancelled()) co_return;

    SetCurrentProvider(provider);
    // The same provider may be chosen on several turns, and without this it would report each
    // state more than once.
    provider->stateChanged.Unsubscribe(this, &BannerController::EventHandler);
    provider->stateChanged.Subscribe(this, &BannerController::EventHandler);
    Log::InfoFormat("[{0}:{1}] Calling Show() using provider '{2}'.", logTag, operation, provider->Name());
    try {
        provider->Show(placement);
        // The others are hidden only once the new banner's `Show` has returned, so the old one
        // stays up if that call throws.
        HideExcluding(provider);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}:{2}] Exception while showing {3}.", logTag, Name(), "ShowInternal", error);
    }
}

void BannerController::EventHandler(AdState state) {
    using enum AdState;
    // The remaining states are held back. The loop reports `Finished` itself, and a forwarded
    // `PrepareFailed` could set off the base class's retry.
    if (state == WillShow || state == Showing || state == ShowFailed || state == Clicked) StateChangedHandler(state);
}

}  // namespace sw::Halvex::Advertisements
