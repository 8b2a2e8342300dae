/*
 * Decides whether the next ad comes from mediation or from cross promotion. `Initialize` has to
 * run first, as it supplies the ad kind and the settings. `SelectProvider` takes one provider of
 * each sort, `ChooseOrder` ranks them by the impression counters, and `RunCycles` prepares them in
 * that order until one is ready or the retries run out. `OnFinished` updates the counters from the
 * ads shown, and so shapes the next choice. A `Selection` carries what belongs to one call;
 * counters and settings are shared between calls.
 */
#include "ads/selectors/movra_selector.h"

#include "ads/advertisements_config.h"
#include "ads/prepare_async.h"
#include "ads/selectors/simple_selectors.h"
#include "base/clock.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements::Selectors {
namespace {

// Revenue comes per impression, the threshold per thousand: 0.002 becomes a cpm of 2.
constexpr double impressionsPerCpm = 1000;

std::string TimeSinceStartup() {
    return Format("Time since startup {0:F3}s", Clock::RealTime());
}

/// Tells attribution why cross promotion filled the next ad.
void Tag(IAdUnitProviderBase& crossPromo, const char* reason) {
    // The reference cast throws `std::bad_cast` for a provider that is not an
    // `ICrossPromoProvider`.
    dynamic_cast<ICrossPromoProvider&>(crossPromo).AddTrackingParameter("af_sub3", reason);
}

}  // namespace

void MovraSelector::Describe(TypeBuilder<MovraSelector>& type) {
    type.Name(defaultSelector).Base<ISelector>();
}

void MovraSelector::Initialize(const Type& itsResultKind) {
    resultKind = &itsResultKind;
    configNode = Core::GetConfigNode<MovraSelectorConfigNode>();
    // The importer and `adUnitConfig` below share one record, so values that arrive after this
    // method still take effect.
    if (configNode->importFirebaseConfig) importer.ImportConfig(*configNode, *resultKind);

    if (resultKind->Is<IInterstitialAdResult>() || resultKind->Is<IRewardedAdResult>() ||
        resultKind->Is<IBannerAdResult>()) {
        logPreamble += ":" + AdUnitNameOf(*resultKind) + "]";
    }
    adUnitConfig = configNode->RecordFor(*resultKind);
    if (!adUnitConfig) {
        Log::InfoFormat("[MovraSelector] No configuration found for {0}, creating default", resultKind->Name());
        adUnitConfig = std::make_shared<MovraSelectorAdUnitConfig>();
    }
}

Task<AdProviderPtr> MovraSelector::SelectProvider(AdProviders providers, std::string placement, bool immediate,
                                                  CancellationToken token) {
    if (providers.empty()) {
        Log::InfoFormat("{0} No providers found, returning null.", logPreamble);
        return CompletedTask(AdProviderPtr());
    }
    Log::InfoFormat("{0} Selecting from {1} providers, {2}", logPreamble, providers.size(), TimeSinceStartup());
    const Selection selection{FirstMediation(providers), FirstCrossPromo(providers), placement, immediate, token};
    // With one sort of provider there is nothing to weigh: it gets a single preparation, without
    // retries, tracking tags or the wait for remote values.
    if (!selection.nonCrossPromo) {
        Log::WarningFormat("{0} No mediation provider found for result {1}", logPreamble, resultKind->Name());
        return PrepareAsync(selection.crossPromo, placement, token);
    }
    if (!selection.crossPromo) {
        Log::WarningFormat("{0} No cross promo provider found for result {1}", logPreamble, resultKind->Name());
        return PrepareAsync(selection.nonCrossPromo, placement, token);
    }
    return SelectBetweenBoth(selection);
}

// Takes the selection by value, because `SelectProvider` may return while this coroutine is
// suspended, and its local is then gone.
Task<AdProviderPtr> MovraSelector::SelectBetweenBoth(Selection selection) {
    if (IsCrossPromoDisabled()) {
        // Mediation gets its attempts before the remote values are awaited. If all fail, the flow
        // goes on, since the import may still allow cross promotion.
        for (int attempt = 0; attempt < adUnitConfig->retryCount; ++attempt) {
            if (co_await PrepareOrTimeout(selection.nonCrossPromo, selection)) co_return selection.nonCrossPromo;
        }
        Log::InfoFormat(
            "{0} Cross-Promo interval is set to -1, but we failed to prepare non-crosspromo after {1} retries. ",
            logPreamble, adUnitConfig->retryCount);
    }

    // The first choice loads while the remote values are on their way.
    ChooseOrder(selection);
    selection.selectedProvider->Prepare(selection.placement);
    co_await WaitForImport(selection.token);
    // Asked again because the import may have changed the interval. The order chosen above is
    // kept; a new interval other than -1 affects the ranking from the next selection on.
    if (IsCrossPromoDisabled()) co_return co_await RetryMediationLoop(selection);

    // The order of the operands matters: cross promotion is loaded here only after the mediation
    // ad proved too cheap. If that load fails, the cheap ad stays in the running.
    if (PaysTooLittle(selection) && co_await PrepareOrTimeout(selection.crossPromo, selection)) {
        Tag(*selection.crossPromo, "ecpm-fill");
        co_return selection.crossPromo;
    }
    AddCpTrackingParameters(selection);
    if (selection.immediate) {
        if (const AdProviderPtr ready = ReadyNow(selection)) co_return ready;
    }
    co_return co_await RunCycles(selection);
}

bool MovraSelector::IsCrossPromoDisabled() const {
    return adUnitConfig->cpAdInterval == MovraSelectorAdUnitConfig::crossPromoDisabled;
}

void MovraSelector::ChooseOrder(Selection& selection) const {
    // With an interval of 3 and a limit of 2, three mediation impressions and one cross promotion
    // put cross promotion first. Once that is shown, the counters stand at 0 and 2, `2 < 2` fails,
    // and mediation goes first from then on.
    const int maxNumber = adUnitConfig->crossPromoMaxNumber;
    selection.crossPromoMaxImpressionsNotReached = maxNumber < 1 || crossPromoAdCounter < maxNumber;
    selection.crossPromoNoFillOnly = adUnitConfig->cpAdInterval == MovraSelectorAdUnitConfig::crossPromoAsFallback;

    // The special intervals 0 and -1 have to be excluded explicitly: any impression count is `>=`
    // both, and cross promotion would count as due each time.
    const bool isCrossPromoDue = !selection.crossPromoNoFillOnly && !IsCrossPromoDisabled() &&
                                 nonCrossPromoAdCounter >= adUnitConfig->cpAdInterval &&
                                 selection.crossPromoMaxImpressionsNotReached;
    selection.selectedProvider = isCrossPromoDue ? selection.crossPromo : selection.nonCrossPromo;
    selection.fallbackProvider = isCrossPromoDue ? selection.nonCrossPromo : selection.crossPromo;
}

Task<> MovraSelector::WaitForImport(CancellationToken token) {
    // The wait ends without an error at the deadline, 10 s for 10000 ms, or on cancellation; the
    // import itself goes on and may write its values later.
    const double deadline = Clock::RealTime() + configNode->firebaseConfigWaitTimeoutMs / 1000.0;
    co_await WaitUntil(
        [&] { return token.IsCancelled() || !importer.IsWaitingForFirebaseConfig() || Clock::RealTime() >= deadline; });
}

// Does not turn to cross promotion. After the last failure it gives the mediation provider all the
// same, so a result that is not null does not prove a ready ad; null comes only from a
// cancellation.
Task<AdProviderPtr> MovraSelector::RetryMediationLoop(Selection selection) {
    Log::InfoFormat("{0} CrossPromo is disabled {1}", logPreamble, TimeSinceStartup());
    const AdProviderPtr mediation = selection.nonCrossPromo;
    for (int cycle = 1; cycle <= adUnitConfig->retryCount; ++cycle) {
        if (IsCancelled(selection)) co_return nullptr;
        Log::InfoFormat(
            "{0} (CrossPromo is disabled)  starting cycle {1} of {2} preferred provider is {3} {4} immediate={5}",
            logPreamble, cycle, adUnitConfig->retryCount, mediation->Name(), TimeSinceStartup(), selection.immediate);
        if (co_await PrepareOrTimeout(mediation, selection)) co_return mediation;
    }
    Log::InfoFormat(
        "{0} (CrossPromo is disabled) Prepare has failed, but we still return mediation, as Cross-Promo is "
        "disbled {1}",
        logPreamble, TimeSinceStartup());
    co_return mediation;
}

bool MovraSelector::PaysTooLittle(const Selection& selection) const {
    const double threshold = adUnitConfig->revenueThreshold;
    if (threshold <= 0) return false;
    const double cpm = selection.selectedProvider->ExpectedRevenue() * impressionsPerCpm;
    Log::InfoFormat("{0} Ad expected revenue (cpm) is {1}, compared to set revenue threshold {2}.", logPreamble, cpm,
                    threshold);
    // Only mediation is measured. With a threshold of 3, a cpm of 2 is too little, and a cpm of
    // exactly 3 passes.
    const bool paysTooLittle = selection.selectedProvider == selection.nonCrossPromo && cpm < threshold;
    if (paysTooLittle) {
        Log::InfoFormat(
            "{0} Ad expected revenue (cpm) is below revenue threshold for {1}, it will now fallback to "
            "another provider.",
            logPreamble, selection.selectedProvider->Name());
    }
    return paysTooLittle;
}

// With interval 0 and a mediation ad already shown, the reason is "no-fill"; with interval 3
// reached after three such ads it is "internal-fill". The tag is set before `RunCycles` loads
// cross promotion, and also when mediation wins in the end.
void MovraSelector::AddCpTrackingParameters(const Selection& selection) const {
    const bool isCrossPromoFirst = selection.selectedProvider == selection.crossPromo;
    if (!firstNonCpFired && isCrossPromoFirst) {
        Tag(*selection.crossPromo, "pre-fill");
    } else if (firstNonCpFired && selection.crossPromoNoFillOnly) {
        Tag(*selection.crossPromo, "no-fill");
    } else {
        Tag(*selection.crossPromo, "internal-fill");
    }
}

// Loads nothing, and keeps to the ranking when both are ready.
AdProviderPtr MovraSelector::ReadyNow(const Selection& selection) const {
    if (selection.selectedProvider->IsReady()) return selection.selectedProvider;
    if (selection.fallbackProvider->IsReady()) {
        Log::InfoFormat("{0} Immediate call is true, and fallback provider is ready, returning fallback provider: {1}",
                        logPreamble, TimeSinceStartup());
        return selection.fallbackProvider;
    }
    Log::InfoFormat(
        "{0} Immediate call is true, but fallback provider is not ready, proceeding with normal procedure: {1}",
        logPreamble, TimeSinceStartup());
    return nullptr;
}

Task<AdProviderPtr> MovraSelector::RunCycles(Selection selection) {
    // With 3 retries, a time-out of 15000 ms and a pause of 100 ms, a fruitless run takes up to
    // about 3 * (2 * 15000 + 100) = 90300 ms. The pause also follows the last cycle.
    for (int cycle = 1; cycle <= adUnitConfig->retryCount; ++cycle) {
        if (IsCancelled(selection)) co_return nullptr;
        Log::InfoFormat("{0} starting cycle {1} of {2} preferred provider is {3} {4} immediate={5}", logPreamble, cycle,
                        adUnitConfig->retryCount, selection.selectedProvider->Name(), TimeSinceStartup(),
                        selection.immediate);
        if (const AdProviderPtr prepared = co_await RunCycle(selection)) co_return prepared;
        co_await DelayMs(configNode->waitBeforeRetry, selection.token);
    }
    Log::InfoFormat("{0} Selector failed to find a provider after {1} retries, {2}", logPreamble,
                    adUnitConfig->retryCount, TimeSinceStartup());
    co_return nullptr;
}

Task<AdProviderPtr> MovraSelector::RunCycle(Selection selection) {
    const AdProviderPtr selected = selection.selectedProvider;
    const AdProviderPtr fallback = selection.fallbackProvider;
    if (co_await PrepareOrTimeout(selected, selection)) {
        const auto* cap = dynamic_cast<const IPlacementCap*>(selected.get());
        // A provider without `IPlacementCap` counts as uncapped.
        if (!cap || !cap->IsCapped(selection.placement)) co_return selected;
        Log::InfoFormat("{0} Mediation cap reached for {1}, trying callback", logPreamble, selected->Name());
        // The capped provider is ready, so it remains the answer if the fallback cannot be loaded.
        co_return co_await PrepareOrTimeout(fallback, selection) ? fallback : selected;
    }

    Log::InfoFormat("{0} Selected provider was not ready, {1}, trying fallback provider", logPreamble,
                    TimeSinceStartup());
    const bool fallsBackToMediation = fallback == selection.nonCrossPromo;
    // The impression limit also bars cross promotion as a fallback; mediation as a fallback is not
    // subject to it.
    if (!selection.crossPromoMaxImpressionsNotReached && !fallsBackToMediation) co_return nullptr;
    Log::InfoFormat(
        "{0} conditions crossPromoMaxImpressionsNotReached={1} crossPromoPossibleFirst={2} "
        "firstNonCpFired={3} fallbackProvider == nonCrossPromo {4}",
        logPreamble, selection.crossPromoMaxImpressionsNotReached, MovraSelectorAdUnitConfig::crossPromoPossibleFirst,
        firstNonCpFired, fallsBackToMediation);
    if (!co_await PrepareOrTimeout(fallback, selection)) co_return nullptr;
    Log::InfoFormat("{0} Selector returns fallback provider {1}, fallback provider ready: {2}.", logPreamble,
                    TimeSinceStartup(), fallback->IsReady());
    co_return fallback;
}

bool MovraSelector::IsCancelled(const Selection& selection) const {
    if (!selection.token.IsCancelled()) return false;
    Log::InfoFormat("{0} Cancellation requested, returning null {1}", logPreamble, TimeSinceStartup());
    return true;
}

Task<bool> MovraSelector::PrepareOrTimeout(AdProviderPtr provider, Selection selection) {
    if (selection.token.IsCancelled()) {
        Log::InfoFormat("{0} Cancellation requested", logPreamble);
        co_return false;
    }
    try {
        const CancellationSource timer(selection.token);
        const Task<> timeout = DelayMs(adUnitConfig->mediationTimeout, timer.Token());
        // Gets the caller's token, not the timer's, so the time-out does not cancel the load,
        // which can be ready for a later cycle. `PrepareAsync` has a limit of its own, and the
        // shorter of the two ends the wait.
        const Task<AdProviderPtr> preparation = PrepareAsync(provider, selection.placement, selection.token);
        co_await WhenAny({preparation, timeout});
        timer.Cancel();

        if (preparation.IsFaulted()) {
            Log::InfoFormat("{0} Provider prepare task faulted: {1}", logPreamble, MessageOf(preparation.Exception()));
            co_return false;
        }
        if (preparation.IsDone()) co_return provider->IsReady();
        Log::InfoFormat("{0} PrepareOrTimeout: Timeout occured after {1} ms for {2} isReady={3}, provider task {4} ",
                        logPreamble, adUnitConfig->mediationTimeout, provider->Name(), provider->IsReady(), "Running");
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} Exception in PrepareOrTimeout: {1}. {2}", logPreamble, error, TimeSinceStartup());
    }
    co_return false;
}

void MovraSelector::OnFinished(const IAdResult& result) {
    Log::InfoFormat("{0} Selector got Finished signal, result was success: {1}, {2}", logPreamble, result.wasSuccess,
                    TimeSinceStartup());
    // A failed show leaves the counters alone and brings cross promotion no closer.
    if (!result.wasSuccess) return;

    // A result without a provider type counts as mediation.
    if (result.providerType && result.providerType->Is<ICrossPromoProvider>()) {
        // The increment sits in the log argument: dropping the log call would stop the count on
        // which the impression limit rests.
        Log::InfoFormat("{0}  Selector discovered successful Cross-Promo impression (total of {1})", logPreamble,
                        ++crossPromoAdCounter);
        nonCrossPromoAdCounter = 0;
        return;
    }
    ++nonCrossPromoAdCounter;
    // `std::exchange` gives the old value, so the message is logged once, while the flag stays set
    // for the tracking reasons.
    if (!std::exchange(firstNonCpFired, true)) {
        Log::InfoFormat("{0} Selector discovered first successful non-Cross-Promo impression (nr {1})", logPreamble,
                        nonCrossPromoAdCounter);
    }
}

}  // namespace sw::Halvex::Advertisements::Selectors
