/*
 * Creates an ad unit's providers and runs the pass that picks one and loads it. `PrepareInternal`
 * lets `Select` ask the selector, subscribes to the chosen provider, loads it if it is not ready,
 * and reports the outcome through `StateChangedHandler`, which derived classes supply. Selecting
 * and loading each work under a fresh token, and issuing one cancels the token before it, so an
 * overtaken pass stops at its next check. `Initialize` has to come first, since it fetches the
 * selector and the configuration that a pass uses.
 */
#include "ads/controllers/ad_unit_controller_base.h"

#include "ads/advertisements_config.h"
#include "ads/advertisements_service.h"
#include "ads/prepare_async.h"
#include "base/class_name.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex::Advertisements {
namespace {

constexpr const char* pass = "PrepareInternal";

}  // namespace

void AdUnitControllerBase::Initialize() {
    providers.clear();
    currentSelector = Core::GetService<AdvertisementsService>()->GetSelector(ResultKind());
    configNode = Core::GetConfigNode<AdvertisementsConfigNode>();

    const AdvertisementsAdUnitConfiguration unit = configNode->GetConfigForAdUnit(ResultKind());
    prepareOnFinished = unit.AutoPrepareOnFinished();
    retryPrepareOnFailed = unit.AutoPrepareOnPrepareFailed();
    providers = CreateProviders();
    if (unit.autoPrepare) DelayedPrepare("initialPlacement");
}

AdProviders AdUnitControllerBase::CreateProviders() const {
    AdProviders created;
    for (const Type* type : ReflectionUtility::GetInheritingTypes(ProviderInterface())) {
        if (type->Is<IDummyProvider>() && !configNode->useDummyProvidersOnDevice) continue;
        try {
            const auto provider = ReflectionUtility::CreateInstance(type).AsShared<IAdUnitProviderBase>();
            provider->Initialize();
            created.push_back(provider);
        } catch (const std::exception& error) {
            // The unit does without a source that cannot start.
            Log::ErrorFormat("[{0}:{1}] The provider {2} failed to start and is left out: {3}", logTag, Name(),
                             type->Name(), error);
        }
    }
    return created;
}

void AdUnitControllerBase::Deinitialize() {
    for (const AdProviderPtr& provider : providers) provider->Deinitialize();
    providers.clear();
    cancelTokenSource.Cancel();
    prepareOnFinished = false;
}

AdState AdUnitControllerBase::State() const {
    return currentProvider ? currentProvider->State() : AdState::Default;
}

Task<> AdUnitControllerBase::DelayedPrepare(std::string placement) {
    co_await NextFrame();
    // A show requested during that frame runs its own pass, which a second one started here would
    // cancel.
    if (!isShowPending && !isShowOpen && !isCurrentlyShowing) co_await PrepareInternal(placement, false);
}

Task<> AdUnitControllerBase::PrepareInternal(std::string placement, bool immediate) {
    // Silences the provider of the last pass. If the same one is chosen again,
    // `SetCurrentProvider` returns early and keeps the subscription, so without this call its
    // states would arrive twice.
    StopListening();
    if (providers.empty()) {
        Log::InfoFormat("[{0}:{1}:{2}] No providers were found.", logTag, Name(), pass);
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }

    currentPlacement = placement;
    if (!co_await Select(placement, immediate, RestartCancellation())) co_return;
    // A local copy, because `currentProvider` can change while this pass is suspended below.
    const AdProviderPtr provider = currentProvider;
    if (!provider) {
        StateChangedHandler(AdState::PrepareFailed);
        co_return;
    }
    Log::InfoFormat("[{0}:{1}:{2}] Selector {3} returned {4}, it's state is {5}.", logTag, Name(), pass, SelectorName(),
                    provider->Name(), provider->State());
    // Subscribed before loading, so that states raised during the load already reach the handler.
    providerSubscription = provider->stateChanged.Subscribe(this, &AdUnitControllerBase::StateChangedHandler);

    if (!provider->IsReady()) {
        const CancellationToken token = RestartCancellation();
        co_await Load(provider, placement, token);
        // A newer pass or `Deinitialize` has taken over, so the outcome of this load must not be
        // reported.
        if (token.IsCancelled()) co_return;
    }

    if (!provider->IsReady()) {
        Log::InfoFormat("[{0}:{1}:{2} Provider failed to get ready.", logTag, Name(), pass);
        // A provider that ended in `PrepareFailed` is taken to have reported it through the
        // subscription. Reporting it again would send a second failure and could schedule a second
        // retry.
        if (provider->State() != AdState::PrepareFailed) StateChangedHandler(AdState::PrepareFailed);
    } else if (!immediate) {
        StateChangedHandler(AdState::Ready);
    }
}

/// Makes the selector's choice, or none, the current provider. False when the pass was cancelled.
Task<bool> AdUnitControllerBase::Select(std::string placement, bool immediate, CancellationToken token) {
    AdProviderPtr selected;
    try {
        const AdState state = State();
        // Without a current provider `State()` is `Default`, so the first pass announces
        // `Preparing` too.
        if (state == AdState::PreInitialization || state == AdState::Finished || state == AdState::Default) {
            StateChangedHandler(AdState::Preparing);
        }
        selected = co_await currentSelector->SelectProvider(providers, placement, immediate, token);
        // A selector may return normally although its token was cancelled in the meantime; its
        // choice must not replace that of the newer pass.
        token.ThrowIfCancelled();
        if (!selected)
            Log::InfoFormat("[{0}:{1}:{2}] Selector {3} returned null.", logTag, Name(), pass, SelectorName());
    } catch (const CancelledError&) {
        Log::InfoFormat("[{0}:{1}:{2}] Prepare was cancelled, aborting", logTag, Name(), pass);
        co_return false;
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}:{2}] Selector {3} threw an exception {4}.", logTag, Name(), pass, SelectorName(),
                         error);
        // In a pass that is still valid, the error falls through with `selected` null. That clears
        // the current provider, and `PrepareInternal` then reports the failure.
        if (token.IsCancelled()) co_return false;
    }
    SetCurrentProvider(selected);
    co_return true;
}

Task<> AdUnitControllerBase::Load(AdProviderPtr provider, std::string placement, CancellationToken token) {
    Log::InfoFormat("[{0}:{1}:{2}] Provider was not ready, trying to prepare async.", logTag, Name(), pass);
    try {
        co_await PrepareAsync(provider, placement, token);
    } catch (const std::exception& error) {
        Log::ErrorFormat("[{0}:{1}:{2}] Provider {3} threw an exception on prepare {4}.", logTag, Name(), pass,
                         provider->Name(), error);
    }
    Log::InfoFormat("[{0}:{1}:{2}] Finished awaiting prepare, state is {3}, isReady={4}", logTag, Name(), pass,
                    provider->State(), provider->IsReady());
}

CancellationToken AdUnitControllerBase::RestartCancellation() {
    // The new source is in place before the old one is cancelled, so code that runs on the
    // cancellation and asks for a token gets a live one.
    std::exchange(cancelTokenSource, {}).Cancel();
    return cancelTokenSource.Token();
}

void AdUnitControllerBase::SendPrepareCallback(bool result) {
    // The list is taken out first, so a callback that asks for another prepare adds to a new list
    // and not to the one being walked.
    for (const PrepareCallback& callback : std::exchange(prepareCallbacks, {})) {
        Guarded([&] { callback(result); });
    }
    availabilityChanged.Raise(result);
}

AdResultPtr AdUnitControllerBase::GetFailedResult(std::string reason) const {
    AdResultPtr result = GetDefaultResult();
    result->wasSuccess = false;
    result->errorDescription = std::move(reason);
    return result;
}

void AdUnitControllerBase::SetCurrentProvider(AdProviderPtr provider) {
    if (provider == currentProvider) return;
    if (configNode->debugProviderStateChanges) {
        Log::InfoFormat("[{0}] Changing current provider to {1}", Name(), provider ? provider->Name() : "null");
    }
    // Has to precede the assignment, because it unsubscribes through the old `currentProvider`.
    StopListening();
    currentProvider = std::move(provider);
}

void AdUnitControllerBase::StopListening() {
    if (IsListening()) currentProvider->stateChanged.Unsubscribe(std::exchange(providerSubscription, {}));
}

std::string AdUnitControllerBase::Name() const {
    // `typeid` of the dereferenced object gives the most derived class, so the logs name the
    // concrete controller.
    return ClassName(typeid(*this));
}

std::string AdUnitControllerBase::SelectorName() const {
    return InstanceOf(currentSelector).type->Name();
}

}  // namespace sw::Halvex::Advertisements
