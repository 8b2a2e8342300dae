/*
 * Turns a provider's state events into one awaitable answer with a time limit. `PrepareAsync`
 * returns at once for a ready provider; otherwise `PrepareAndWait` attaches a `PrepareListener`,
 * starts the load and waits for the listener or the timer, whichever comes first. An exception on
 * the way is logged, and the provider's own readiness then decides the result.
 */
#include "ads/prepare_async.h"

#include "ads/advertisements_config.h"
#include "base/clock.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements {
namespace {

constexpr const char* operation = "PrepareAsync";

std::string TimeSinceStartup() {
    return Format("(time={0:F2}s)", Clock::RealTime());
}

/// Waits for the first state of a provider that is not `Preparing`.
class PrepareListener final : public Tracked {
public:
    PrepareListener(IAdUnitProviderBase& itsProvider, CancellationToken itsToken)
        : provider(itsProvider), token(std::move(itsToken)) {
        provider.stateChanged.Subscribe(this, &PrepareListener::OnProviderStateChanged);
    }

    Task<bool> BecameReady() const { return outcome.GetTask(); }

private:
    void OnProviderStateChanged(AdState state) {
        // `Preparing` says only that the load has begun, so the subscription stays for the state
        // that follows.
        if (state == AdState::Preparing) return;
        // Unsubscribing first makes the listener one-shot: the outcome is set once, and a later
        // state must not reach it.
        provider.stateChanged.UnsubscribeAll(this);
        // The waiter goes on inside the call that sets the outcome, and destroys this listener.
        const TaskSource<bool> source = outcome;
        if (token.IsCancelled()) {
            Log::InfoFormat("[Advertisements:{0}] Cancellation requested {1}, provider: {2}", "OnProviderStateChanged",
                            provider.ResultKind().Name(), provider.Name());
            source.SetCancelled();
            return;
        }
        try {
            source.SetResult(IsSuccess(state));
        } catch (const std::exception& error) {
            Log::ErrorFormat(
                "[AdvertisementsExtensions:OnProviderStateChanged] Exception in OnProviderStateChanged: {0}.", error);
            source.SetException(std::current_exception());
        }
    }

    bool IsSuccess(AdState state) const {
        // Readiness outweighs the reported state: `PrepareFailed` from a provider whose `IsReady`
        // is true still counts as success.
        if (state == AdState::Ready || provider.IsReady()) {
            Log::InfoFormat("[Advertisements:{0}] Prepare SUCCESS for {1}, provider: {2} is ready {3}", operation,
                            provider.ResultKind().Name(), provider.Name(), TimeSinceStartup());
            return true;
        }
        Log::InfoFormat(state == AdState::PrepareFailed
                            ? "[Advertisements:{0}] Prepare FAILED for {1}, state:{2} {3}."
                            : "[Advertisements:{0}] Prepare FAILED - didn't result with provider {1}  being ready, "
                              "state:{2}, returning null {3}.",
                        operation, provider.Name(), state, TimeSinceStartup());
        return false;
    }

    IAdUnitProviderBase& provider;
    CancellationToken token;
    TaskSource<bool> outcome;
};

Task<bool> PrepareAndWait(AdProviderPtr provider, std::string placement, int timeoutDelay, CancellationToken token) {
    // Subscribed before `Prepare`, because a state change inside that call would otherwise be
    // missed and the wait would run to the time-out.
    const PrepareListener listener(*provider, token);
    provider->Prepare(placement);

    // Built from the caller's token, so that a cancellation also ends the delay and wakes the wait
    // below when the provider stays silent.
    const CancellationSource timer(token);
    const Task<> timeout = DelayMs(timeoutDelay, timer.Token());
    const Task<bool> becameReady = listener.BecameReady();
    co_await WhenAny({becameReady, timeout});
    // Ends a delay that is still running once the provider has answered.
    timer.Cancel();

    if (token.IsCancelled()) {
        Log::InfoFormat("[Advertisements:{0}] Cancellation requested  {1}, provider: {2} {3}", operation,
                        provider->ResultKind().Name(), provider->Name(), TimeSinceStartup());
        co_return false;
    }
    if (becameReady.IsDone()) co_return becameReady.Result();
    // Covers a provider that is ready at the deadline without having reported a state.
    if (provider->IsReady()) co_return true;
    Log::InfoFormat("[Advertisements:{0}] Prepare TIMEOUT after {4} for {1}, provider: {2} {3}", operation,
                    provider->ResultKind().Name(), provider->Name(), TimeSinceStartup(), timeoutDelay);
    co_return false;
}

}  // namespace

Task<> DelayMs(int milliseconds, CancellationToken token) {
    if (milliseconds < -1) throw ArgumentError(Format("Cannot wait for {0} ms.", milliseconds));
    // The division must not be an integer one: 1500 becomes 1.5 s, and -1 becomes -0.001, still
    // negative, where integer division would give 0 and end the endless wait at once.
    return Delay(milliseconds / 1000.0, std::move(token));
}

Task<AdProviderPtr> AdvertisementsExtensions::PrepareAsync(AdProviderPtr provider, std::string placement,
                                                           CancellationToken token) {
    if (provider->IsReady()) co_return provider;

    const int timeoutDelay = Core::GetConfigNode<AdvertisementsConfigNode>()->timeoutPrepareAfterMs;
    Log::InfoFormat("[Advertisements:{0}] Calling Prepare on {1} {2}", operation, provider->Name(), TimeSinceStartup());
    try {
        co_return co_await PrepareAndWait(provider, placement, timeoutDelay, token) ? provider : nullptr;
    } catch (const std::exception& error) {
        Log::ErrorFormat("[Advertisements:PrepareAsync] Exception in PrepareAsync: {0}.", error);
    }
    co_return provider->IsReady() ? provider : nullptr;
}

}  // namespace sw::Halvex::Advertisements
