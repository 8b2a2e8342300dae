/*
 * Runs the steps that the mediation providers have in common: reading the ad unit id, binding
 * callbacks once, preparing and showing. A preparation goes through AlmaxInitializer, which calls
 * back when loading may begin, and only then are the events bound and the format's own
 * PrepareInternal called. A show prepares first if the state is not Ready, then makes a fresh
 * result and hands over to ShowInternal. Paid impressions take a separate path to the
 * advertisement service.
 */
#include "ads/applovin_max/almax_provider_base.h"

#include "ads/ad_service.h"
#include "ads/applovin_max/almax_config.h"
#include "ads/applovin_max/almax_initializer.h"
#include "base/class_name.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "platform/sdk.h"

namespace sw::Halvex::Advertisements {
namespace {

void ReportImpression(const std::string&, const Platform::MediationAdInfo& ad) {
    const auto service = Core::GetService<IAdvertisementsService>();
    if (!service) return;
    service->adImpression.Raise(AdImpressionInfo(AlMaxProviderBase::mediationName, ad.placement, ad.revenue,
                                                 ad.networkName, ad.adFormat, ad.adUnitId));
}

}  // namespace

void AlMaxProviderBase::ReadAdUnitId() {
    adUnitId = (*Core::GetConfigNode<AlmaxConfigNode>()).*idSetting;
}

void AlMaxProviderBase::UnbindEvents() {
    // If nothing was bound, there is nothing to remove, but the exchange still leaves the flag
    // true, which blocks any later binding. FindSdk covers the case where no mediation SDK exists.
    if (!std::exchange(eventBindingComplete, true) || !Platform::FindSdk<Platform::MediationSdk>()) return;
    Platform::MediationAdEvents& events = Events();
    for (EventBase* event : std::initializer_list<EventBase*>{
             &events.loaded, &events.loadFailed, &events.displayed, &events.displayFailed, &events.clicked,
             &events.revenuePaid, &events.rewardReceived, &events.hidden, &Sdk().initialized}) {
        event->UnsubscribeAll(this);
    }
}

void AlMaxProviderBase::StartPrepare(const std::string& placement) {
    Log::InfoFormat("[{0}]: prepare starting (state {1})", ClassName(typeid(*this)), State());
    // An empty placement keeps the previous one.
    if (!placement.empty()) currentPlacement = placement;
    if (IsAdReady()) {
        Log::InfoFormat("{0}: Prepare not starting (already in state {1})", preamble, State());
        // The ad may have been loaded for a provider from before a restart of the framework.
        BindEventsOnce();
        return;
    }
    SetState(AdState::Preparing);
    Log::InfoFormat("{0}: prepare starting", preamble);
    // The callback can wait in the initializer's static queue for a long time, hence the
    // WhileAlive wrapper around a lambda that captures `this`.
    AlmaxInitializer::EnsureInitialization(WhileAlive(this, [this] { OnSdkStarted(); }));
}

void AlMaxProviderBase::BindEventsOnce() {
    if (std::exchange(eventBindingComplete, true)) return;
    Events().revenuePaid.Subscribe(this, &ReportImpression);
    BindEvents();
}

void AlMaxProviderBase::OnSdkStarted() {
    // Binding comes before the load request, so that its loaded or failed callback finds a
    // handler.
    BindEventsOnce();
    PrepareInternal();
}

void AlMaxProviderBase::StartShow(const std::string& placement) {
    Log::InfoFormat("{0}: {1} show starting (state {2})", preamble, "Show", State());
    if (!placement.empty()) currentPlacement = placement;
    // A new provider can find an ad that is already loaded: StartPrepare then just binds the
    // events, and the show below goes ahead with that ad.
    if (State() != AdState::Ready) StartPrepare(currentPlacement);
    // Replaced before the state changes, so that once the state is WillShow the current result
    // belongs to this show and not to the last one.
    currentResult = CreateResult(currentPlacement);
    SetState(AdState::WillShow);
    ShowInternal();
}

const AdResultPtr& AlMaxProviderBase::Result() {
    if (!currentResult) currentResult = CreateResult(currentPlacement);
    return currentResult;
}

Platform::MediationSdk& AlMaxProviderBase::Sdk() {
    return Platform::Sdk<Platform::MediationSdk>();
}

std::string AlMaxProviderBase::Expand(const AdInfo& adInfo) {
    return Format("adUnitId {3} networkName {4} creativeIdentifier {0} placement {1} revenue {2}", adInfo.creativeId,
                  adInfo.placement, adInfo.revenue, adInfo.adUnitId, adInfo.networkName);
}

std::string AlMaxProviderBase::Expand(const Platform::MediationError& error) {
    return Format("Code={0} Message={1} AdLoadFailureInfo={2} MediatedNetworkErrorMessage= {3} errorInfo.ToString(){4}",
                  error.code, error.message, error.loadFailureInfo, error.networkErrorMessage, error);
}

}  // namespace sw::Halvex::Advertisements
