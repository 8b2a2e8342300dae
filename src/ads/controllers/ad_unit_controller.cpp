/*
 * Runs the prepare and show cycle of an ad unit on top of the base class's selection pass. A show
 * goes through `ShowAsync`, which runs a pass or waits for one, and then `ShowInternal`, which
 * calls the provider; from there the provider's states come back through `StateChangedHandler`.
 * Failed and finished shows meet in `HandleFinish`, which drops the provider, answers the queued
 * callbacks and schedules what follows. The pending, open and showing flags decide which requests
 * are accepted in the meantime.
 */
#include "ads/controllers/ad_unit_controller.h"

#include <algorithm>

#include "ads/prepare_async.h"
#include "base/clock.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements {

bool AnyAdUnitController::IsReady() const {
    if (currentProvider) return currentProvider->IsReady();
    // Polled every frame, so the text is built only for a log that shows it.
    Log::Info([this] {
        return Format(
            "[{0}] isReady returning false, as there is no provider (Selector not called? Or Prepare() not "
            "called with auto prepare off, or no providers)",
            Name());
    });
    return false;
}

void AnyAdUnitController::Prepare(std::string placement) {
    // `isShowOpen` covers the gap between the call to the provider's `Show` and its `Showing`
    // state, when `isCurrentlyShowing` is still false.
    if (isCurrentlyShowing || isShowOpen) {
        Log::InfoFormat("[{0}:{1}:Prepare] Prepare was called while showing, is not allowed", logTag, Name());
        return;
    }
    currentPlacement = placement;
    if (prepareTask.IsDone()) {
        prepareTask = RunPrepare(std::move(placement));
    } else {
        Log::InfoFormat("[{0}:{1}:Prepare] Prepare() was already running, doing nothing", logTag, Name());
    }
}

void AnyAdUnitController::Prepare(PrepareCallback callback, std::string placement) {
    if (callback) prepareCallbacks.push_back(std::move(callback));
    // A ready provider answers at once, without a new pass. Otherwise the callback stays queued,
    // even if the call below refuses or finds a pass running, until a prepare outcome is sent.
    if (currentProvider && currentProvider->IsReady()) {
        SendPrepareCallback(true);
    } else {
        Prepare(std::move(placement));
    }
}

// Nobody awaits this task: `Prepare` only stores it and `ShowAsync` polls `IsDone`, so an error
// has to be caught and logged here.
Task<> AnyAdUnitController::RunPrepare(std::string placement) {
    try {
        co_await PrepareInternal(placement, false);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}]: Exception while preparing:{2}.", logTag, Name(), error);
    }
}

void AnyAdUnitController::ShowAny(AnyResultCallback callback, std::string placement) {
    if (callback) Log::InfoFormat("[{0}:{1}] Received Show with callback", logTag, Name());
    if (RefusesShow()) {
        Log::InfoFormat("[{0}:{1}:Show] Show was called while showing, is not allowed", logTag, Name());
        // The refused caller is answered directly, which leaves the callbacks queued for the open
        // show untouched.
        const AdResultPtr result = GetFailedResult("Another ad is being shown");
        result->placement = std::move(placement);
        if (callback) callback(result);
        return;
    }

    if (callback) resultCallbacks.push_back(std::move(callback));
    currentPlacement = placement;
    // While a show is still selecting, the callback queued above is answered with that show's
    // result, and no second pass starts.
    if (!isShowPending) ShowAsync(std::move(placement));
}

Task<> AnyAdUnitController::ShowAsync(std::string placement) {
    isShowPending = true;
    if (prepareTask.IsDone()) {
        try {
            prepareTask = PrepareInternal(placement, true);
            co_await prepareTask;
        } catch (const std::exception& error) {
            Log::ErrorFormat("[{0}:{1}:{2}]: Exception while preparing {3}.", logTag, Name(), "Show", error);
        }
    } else {
        // A prepare that is already running is waited for, because a new pass would cancel it.
        co_await WaitUntil([this] { return prepareTask.IsDone(); });
    }
    isShowPending = false;

    // Left over from an earlier pass, and its states would never be heard.
    if (!IsListening()) SetCurrentProvider(nullptr);
    // A request that joined during the wait may have changed `currentPlacement`; the show keeps
    // the placement it started with.
    currentPlacement = placement;
    ShowInternal(placement);
}

void AnyAdUnitController::ShowInternal(std::string placement) {
    constexpr const char* operation = "ShowInternal";
    const AdProviderPtr provider = currentProvider;
    if (!provider) {
        Log::InfoFormat("[{0}:{1}:{2}] Current provider is null (returned from selector {3}), cannot show.", logTag,
                        Name(), operation, SelectorName());
        HandleShowFailed("No provider available");
        return;
    }

    Log::InfoFormat("[{0}:{1}:{2}] Calling Show() using provider '{3}'.", logTag, Name(), operation, provider->Name());
    isShowOpen = true;
    // The number identifies this show, so that a watcher left from an earlier one sees in `IsOpen`
    // that its own show is over.
    const int show = ++showCount;
    // Kept to tell, if `Show` throws, whether the provider has made a new result or still holds
    // the previous one.
    const AdResultPtr earlierResult = provider->AnyCurrentResult();
    try {
        willShow.Raise();
        provider->Show(placement);
        WatchDisplay(show);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}:{2}] Exception while showing {3}.", logTag, Name(), operation, error);
        // The provider may have reported a failure or a finish before it threw, and then the
        // caller already has its answer.
        if (!IsOpen(show)) return;
        // The result of the provider's last show may hold a reward.
        if (provider->AnyCurrentResult() == earlierResult) SetCurrentProvider(nullptr);
        HandleShowFailed(error.what());
    }
}

Task<> AnyAdUnitController::WatchDisplay(int show) {
    // Counts frames' time only: an ad may suspend the application before it reports that it is displayed.
    double waited = 0;
    while (IsOpen(show) && !isCurrentlyShowing) {
        if (waited >= displayTimeoutSeconds) {
            HandleShowFailed("Show timed out");
            break;
        }
        co_await NextFrame();
        waited += std::min<double>(Clock::UnscaledDeltaTime(), Clock::maxFrameSeconds);
    }
}

void AnyAdUnitController::StateChangedHandler(AdState newState) {
    Guarded([&] { stateChanged.Raise(newState); });
    switch (newState) {
        case AdState::Preparing:
            if (!isCurrentlyShowing) preparing.Raise();
            break;
        case AdState::PrepareFailed: OnPrepareFailed(); break;
        case AdState::Ready:
            // A success ends the backoff, so the next delay is 500 ms again.
            retryDelayInterval = shortestRetryDelayMs;
            if (isCurrentlyShowing) {
                // Held back until the ad is over; `RunDelayedExecutions` sends it one frame after
                // the result.
                isReadyDeferred = true;
            } else {
                OnReady();
            }
            break;
        case AdState::Showing:
            isCurrentlyShowing = true;
            showing.Raise();
            break;
        case AdState::ShowFailed: HandleShowFailed("Show Failed"); break;
        case AdState::Clicked: clicked.Raise(); break;
        case AdState::Finished: HandleFinish(currentProvider ? currentProvider->AnyCurrentResult() : nullptr); break;
        default: break;
    }
}

void AnyAdUnitController::OnPrepareFailed() {
    prepareFailed.Raise();
    SendPrepareCallback(false);
    // `Deinitialize` cancels the source and clears the providers, so no further retry is scheduled
    // after it.
    if (retryPrepareOnFailed && !cancelTokenSource.IsCancelled() && !providers.empty()) {
        DelayedPrepareCall(currentPlacement);
    }
}

void AnyAdUnitController::OnReady() {
    SendPrepareCallback(true);
    ready.Raise();
}

void AnyAdUnitController::HandleShowFailed(const std::string& reason) {
    isCurrentlyShowing = false;
    // Until the result is out, a listener's new show would be taken for this one.
    const bool wasOpen = std::exchange(isShowOpen, true);
    Guarded([&] { showFailed.Raise(); });
    isShowOpen = wasOpen;

    AdResultPtr result = currentProvider ? currentProvider->AnyCurrentResult() : nullptr;
    if (result) {
        result->wasSuccess = false;
        // Appended, so that text the provider has already put there stays in front.
        result->errorDescription += reason + " Provider was: " + currentProvider->Name();
    } else {
        Log::InfoFormat("[{0}:{1}] Show failed with reason: {2}", logTag, Name(), reason);
        result = GetFailedResult(reason);
    }
    HandleFinish(result);
}

void AnyAdUnitController::HandleFinish(AdResultPtr result) {
    // The flags are cleared and the provider is dropped before the result goes out, so a callback
    // can start the next show at once and this cleanup cannot undo it. `CompleteResult` comes
    // before the drop because it reads the provider's type.
    isCurrentlyShowing = false;
    isShowOpen = false;
    result = CompleteResult(std::move(result));
    Log::InfoFormat("[{0}:{1}] Finished state reached with result :{2}", logTag, Name(), *result);
    SetCurrentProvider(nullptr);
    SendResult(result);
    RunDelayedExecutions();
}

AdResultPtr AnyAdUnitController::CompleteResult(AdResultPtr result) const {
    if (!result) result = GetDefaultResult();
    if (currentProvider) result->providerType = InstanceOf(currentProvider).type;
    return result;
}

void AnyAdUnitController::SendResult(const AdResultPtr& result) {
    // Taken first: a callback that a listener adds belongs to the next show.
    const std::vector<AnyResultCallback> callbacks = std::exchange(resultCallbacks, {});
    Guarded([&] { currentSelector->OnFinished(*result); });
    Guarded([&] { InvokeFinished(result); });
    Guarded([&] { anyFinished.Raise(result); });
    for (const AnyResultCallback& callback : callbacks) {
        Guarded([&] { callback(result); });
    }
    Guarded([&] { stateChanged.Raise(AdState::Finished); });
}

// `HandleFinish` starts this without waiting. A deferred ready goes out one frame after the
// result, and the next automatic prepare is scheduled one frame after that.
Task<> AnyAdUnitController::RunDelayedExecutions() {
    try {
        co_await NextFrame();
        if (std::exchange(isReadyDeferred, false)) OnReady();
        co_await NextFrame();
        if (prepareOnFinished && !cancelTokenSource.IsCancelled()) DelayedPrepareCall(currentPlacement);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}:{2}] Exception while executing delayed events {3}", logTag, Name(),
                         "RunDelayedExecutions", error);
    }
}

Task<> AnyAdUnitController::DelayedPrepareCall(std::string placement) {
    co_await DelayMs(retryDelayInterval);
    // The delays run 500, 1000, 2000 ms and so on. At 128000 the double would be 256000, above the
    // bound of 240000, so the delay stays at 128000 until a `Ready` state resets it.
    const int doubled = retryDelayInterval * 2;
    if (doubled > retryDelayBoundMs) {
        Log::InfoFormat("[{0}:{1}] Retrying prepare after {2} ms.", logTag, Name(), retryDelayInterval);
    } else {
        Log::InfoFormat("[{0}:{1}] Retrying prepare after {2} ms, increasing time to {3}", logTag, Name(),
                        retryDelayInterval, doubled);
        retryDelayInterval = doubled;
    }
    // If a show has opened during the delay, `Prepare` refuses this call, so a late retry does not
    // disturb it.
    Prepare(placement);
}

}  // namespace sw::Halvex::Advertisements
