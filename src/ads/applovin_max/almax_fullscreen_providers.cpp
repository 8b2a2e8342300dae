/*
 * Drives the interstitial, rewarded and app open formats of the AppLovin MAX SDK through one
 * shared class, with a constant table of traits for each format. AlMaxProviderBase calls in from
 * above: its preparation binds the callbacks before it reaches PrepareInternal, and its show step
 * creates a result before it reaches ShowInternal. The SDK answers through the handlers bound
 * here, which write revenue, success and clicks into the provider or its current result and then
 * move the state. The rewarded class adds a handler for the reward, and the app open class a check
 * of the ad unit id.
 */
#include "ads/applovin_max/almax_fullscreen_providers.h"

#include "ads/applovin_max/almax_config.h"
#include "base/class_name.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements {

using Platform::FullscreenAdFormat;
using Platform::MediationError;

struct AlMaxFullscreenProviderBase::Traits {
    FullscreenAdFormat format;
    const char* preamble;
    // A pointer to member picks the setting that holds this format's ad unit id. ReadAdUnitId
    // applies it to the config node later, so constructing a provider needs no configuration.
    std::string AlmaxConfigNode::* idSetting;
    /// The format's name in the line about an ad that is not ready. Without one, the SDK is asked to show regardless.
    const char* notReadyName;

    // The callbacks' names in the log.
    const char* loaded;
    const char* loadFailed;
    const char* displayed;
    const char* displayFailed;
    const char* clicked;
    const char* hidden;
};

namespace {

constexpr AlMaxFullscreenProviderBase::Traits interstitialTraits{
    .format = FullscreenAdFormat::Interstitial,
    .preamble = "[AlMAX Interstitial]",
    .idSetting = &AlmaxConfigNode::interstitialId,
    .notReadyName = "interstitial",
    .loaded = "OnInterstitialLoadedEvent",
    .loadFailed = "OnInterstitialFailedEvent",
    .displayed = "OnInterstitialDisplayEvent",
    .displayFailed = "InterstitialFailedToDisplayEvent",
    .clicked = "OnInterstitialClickedEvent",
    .hidden = "OnInterstitialDismissedEvent",
};

// With a null notReadyName, ShowInternal skips its readiness check: a rewarded show goes straight
// to ShowAd, and ShowFailed is left to the displayFailed handler.
constexpr AlMaxFullscreenProviderBase::Traits rewardedTraits{
    .format = FullscreenAdFormat::Rewarded,
    .preamble = "[AlMAX Rewarded]",
    .idSetting = &AlmaxConfigNode::videoId,
    .notReadyName = nullptr,
    .loaded = "OnRewardedAdLoadedEvent",
    .loadFailed = "OnRewardedAdFailedEvent",
    .displayed = "OnRewardedAdDisplayedEvent",
    .displayFailed = "OnRewardedAdFailedToDisplayEvent",
    .clicked = "OnRewardedAdClickedEvent",
    .hidden = "OnRewardedAdDismissedEvent",
};

constexpr AlMaxFullscreenProviderBase::Traits appOpenTraits{
    .format = FullscreenAdFormat::AppOpen,
    .preamble = "[AlMAX AppOpen]",
    .idSetting = &AlmaxConfigNode::appOpenAdId,
    .notReadyName = "app open",
    .loaded = "OnAppOpenLoadedEvent",
    .loadFailed = "OnAppOpenLoadFailedEvent",
    .displayed = "OnAppOpenDisplayEvent",
    .displayFailed = "OnAppOpenFailedToDisplayEvent",
    .clicked = "OnAppOpenClickedEvent",
    .hidden = "OnAppOpenDismissedEvent",
};

}  // namespace

AlMaxFullscreenProviderBase::AlMaxFullscreenProviderBase(const Traits& itsTraits)
    : AlMaxProviderBase(itsTraits.preamble, itsTraits.idSetting), traits(itsTraits) {}

// The start of the SDK is tested first, so it is not asked about an ad before then and the answer
// is simply false.
bool AlMaxFullscreenProviderBase::IsAdReady() const {
    return Sdk().IsInitialized() && Sdk().IsAdReady(traits.format, adUnitId);
}

void AlMaxFullscreenProviderBase::PrepareInternal() {
    Sdk().LoadAd(traits.format, adUnitId);
}

void AlMaxFullscreenProviderBase::ShowInternal() {
    // StartShow may have requested a load just before this call. If that ad is not there yet, an
    // interstitial goes from WillShow to ShowFailed at once, while the load continues and can
    // still bring the state to Ready.
    if (traits.notReadyName && !IsAdReady()) {
        Log::InfoFormat("[{0}:ShowInternal] IronSource {1} is not ready while calling show!", ClassName(typeid(*this)),
                        traits.notReadyName);
        SetState(AdState::ShowFailed);
        return;
    }
    Sdk().ShowAd(traits.format, adUnitId, currentPlacement);
}

Platform::MediationAdEvents& AlMaxFullscreenProviderBase::Events() const {
    return Sdk().EventsOf(traits.format);
}

// Each handler records its data before it calls SetState, so the revenue or the result's flags are
// already up to date when the new state takes effect. Keep that order when adding a handler.
// Subscribing with `this` as the owner is what lets UnbindEvents remove them all.
void AlMaxFullscreenProviderBase::BindEvents() {
    Platform::MediationAdEvents& events = Events();
    events.loaded.Subscribe(this, [this](const std::string& id, const AdInfo& adInfo) {
        LogCallback(traits.loaded, id, Expand(adInfo));
        expectedRevenue = adInfo.revenue;
        SetState(AdState::Ready);
    });
    events.loadFailed.Subscribe(this, [this](const std::string& id, const MediationError& error) {
        LogCallback(traits.loadFailed, id, Expand(error));
        SetState(AdState::PrepareFailed);
    });
    events.displayed.Subscribe(this, [this](const std::string& id, const AdInfo& adInfo) {
        LogCallback(traits.displayed, id, Expand(adInfo));
        // Result() creates a result if no show has started on this provider, so the write is valid
        // even for a callback that StartShow did not lead to.
        Result()->wasSuccess = true;
        SetState(AdState::Showing);
    });
    events.displayFailed.Subscribe(
        this, [this](const std::string& id, const MediationError& error, const AdInfo& adInfo) {
            // The line for a rewarded ad carries the ad's details, the other formats' line carries
            // the error.
            const bool isRewarded = traits.format == FullscreenAdFormat::Rewarded;
            LogCallback(traits.displayFailed, id, isRewarded ? Expand(adInfo) : Expand(error));
            SetState(AdState::ShowFailed);
        });
    events.clicked.Subscribe(this, [this](const std::string& id, const AdInfo& adInfo) {
        LogCallback(traits.clicked, id, Expand(adInfo));
        Result()->wasClicked = true;
        SetState(AdState::Clicked);
    });
    events.hidden.Subscribe(this, [this](const std::string& id, const AdInfo& adInfo) {
        LogCallback(traits.hidden, id, Expand(adInfo));
        SetState(AdState::Finished);
    });
}

void AlMaxFullscreenProviderBase::LogCallback(const char* callback, const std::string& id,
                                              const std::string& details) const {
    Log::InfoFormat("{0} {1} AdUnit = {2} {3}", preamble, callback, id, details);
}

void AlMaxInterstitialProvider::Describe(TypeBuilder<AlMaxInterstitialProvider>& type) {
    type.Base<IAdUnitProvider<IInterstitialAdResult>>();
}

AlMaxInterstitialProvider::AlMaxInterstitialProvider() : AlMaxProvider(interstitialTraits) {}

void AlMaxRewardedProvider::Describe(TypeBuilder<AlMaxRewardedProvider>& type) {
    type.Base<IAdUnitProvider<IRewardedAdResult>>();
}

AlMaxRewardedProvider::AlMaxRewardedProvider() : AlMaxProvider(rewardedTraits) {}

void AlMaxRewardedProvider::BindEvents() {
    // The shared handlers must still be bound, or a rewarded ad would never become Ready or
    // Finished.
    AlMaxProvider::BindEvents();
    Events().rewardReceived.Subscribe(this, &AlMaxRewardedProvider::OnRewardReceived);
}

void AlMaxRewardedProvider::OnRewardReceived(const std::string& id, const Platform::MediationReward& reward,
                                             const AdInfo& adInfo) {
    Log::InfoFormat("{0} OnRewardedAdReceivedRewardEvent AdUnit = {1}  Label={2} {3}", preamble, id, reward.label,
                    Expand(adInfo));
    // The typed CurrentResult is used because the flag belongs to the rewarded result. The state
    // stays as it is: the reward is only a mark on the result, and the hidden handler ends the
    // show.
    CurrentResult()->wasRewarded = true;
}

void AlmaxAppOpenProvider::Describe(TypeBuilder<AlmaxAppOpenProvider>& type) {
    type.Base<IAdUnitProvider<IAppOpenAdResult>>();
}

AlmaxAppOpenProvider::AlmaxAppOpenProvider() : AlMaxProvider(appOpenTraits) {}

void AlmaxAppOpenProvider::PrepareInternal() {
    // The id is empty until Initialize has read it, and stays so if the config has none; no load
    // is requested in either case.
    if (adUnitId.empty()) {
        Log::ErrorFormat("{0} AppOpenId is not set! Please check your Almax Provider config.", preamble);
        return;
    }
    AlMaxProvider::PrepareInternal();
}

}  // namespace sw::Halvex::Advertisements
