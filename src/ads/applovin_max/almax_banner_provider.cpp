/*
 * Drives one banner through the mediation SDK, whose answers arrive later as events. Preparing
 * creates the banner hidden, and a load makes it ready. A show that comes too early is remembered
 * and carried out by `OnAdLoaded`; the latest call to show or hide decides what a load does.
 */
#include "ads/applovin_max/almax_banner_provider.h"

#include "ads/applovin_max/almax_config.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Advertisements {

void AlMaxBannerProvider::Describe(TypeBuilder<AlMaxBannerProvider>& type) {
    type.Base<IAdUnitProvider<IBannerAdResult>>();
}

AlMaxBannerProvider::AlMaxBannerProvider() : AlMaxProvider("[AlMAX Banner]", &AlmaxConfigNode::bannerId) {}

// A failed reload does not clear `bannerLoaded`, so a banner that loaded earlier can still be
// shown.
bool AlMaxBannerProvider::IsAdReady() const {
    return Sdk().IsInitialized() && bannerLoaded;
}

void AlMaxBannerProvider::PrepareInternal() {
    // This method subscribes itself below and runs again when the SDK is ready. Dropping the old
    // subscription first means that repeated calls leave at most one, and that none remains once
    // the banner is created.
    Sdk().initialized.UnsubscribeAll(this);
    if (!Sdk().IsInitialized()) {
        // The banner's controller never asks a second time.
        Sdk().initialized.Subscribe(this, &AlMaxBannerProvider::PrepareInternal);
        return;
    }
    Sdk().CreateBanner(adUnitId, Platform::BannerPosition::BottomCenter);
    // Keeps the banner out of sight until a show is asked for.
    Sdk().HideBanner(adUnitId);
}

void AlMaxBannerProvider::ShowInternal() {
    // Set before the readiness test, so that a show given up below still happens on load. It stays
    // set afterwards, which makes each reload of a shown banner pass through here again.
    showAfterLoad = true;
    hideRequested = false;
    if (!IsAdReady()) {
        Log::InfoFormat("{0} Banner showing queued already, aborting show (waiting for banner to load)", preamble);
        return;
    }
    Sdk().ShowBanner(adUnitId);
    // Filled in before the state changes, so that a listener of `Showing` already sees the
    // success.
    Result()->wasSuccess = true;
    SetState(AdState::Showing);
}

void AlMaxBannerProvider::Hide() {
    Log::InfoFormat("{0} Hiding banner", preamble);
    if (Sdk().IsInitialized()) Sdk().HideBanner(adUnitId);
    showAfterLoad = false;
    hideRequested = true;
    SetState(AdState::Hidden);
}

void AlMaxBannerProvider::Destroy() {
    Log::InfoFormat("{0} Destroying banner not implemented", preamble);
    Sdk().DestroyBanner(adUnitId);
    bannerLoaded = false;
}

Platform::MediationAdEvents& AlMaxBannerProvider::Events() const {
    return Sdk().banner;
}

void AlMaxBannerProvider::BindEvents() {
    Events().loaded.Subscribe(this, &AlMaxBannerProvider::OnAdLoaded);
    Events().loadFailed.Subscribe(this, &AlMaxBannerProvider::OnAdLoadFailed);
    Events().clicked.Subscribe(this, &AlMaxBannerProvider::OnAdClicked);
}

void AlMaxBannerProvider::OnAdLoaded(const std::string& id, const AdInfo& adInfo) {
    constexpr const char* operation = "OnAdLoaded";
    if (hideRequested) {
        Hide();
        // `Hide` has just set the flag again, so it must be cleared after the call; otherwise
        // every later load would end here too.
        hideRequested = false;
        return;
    }

    Log::InfoFormat("{0} {1} AdUnit = {2} {3}", preamble, operation, id, Expand(adInfo));
    bannerLoaded = true;
    expectedRevenue = adInfo.revenue;
    // Taken before `Ready` is announced. If a listener then shows the banner, `showAfterLoad` is
    // true but `wasQueued` is false, so neither branch below runs and the banner is not shown
    // twice.
    const bool wasQueued = showAfterLoad;
    // A reload in any other state, such as `Showing` or `Clicked`, does not go back to `Ready`.
    if (State() == AdState::PreInitialization || State() == AdState::Preparing || State() == AdState::PrepareFailed) {
        SetState(AdState::Ready);
    }

    // A listener of `Ready` may have shown or hidden the banner by now.
    if (!showAfterLoad) {
        Log::InfoFormat("{0} {1} Banner loaded, but hiding since show is not queued", preamble, operation);
        Sdk().HideBanner(adUnitId);
    } else if (wasQueued) {
        Log::InfoFormat("{0} {1} Showing banner on load as show was queued", preamble, operation);
        ShowInternal();
    }
}

// A queued show stays queued, so a later successful load still displays the banner.
void AlMaxBannerProvider::OnAdLoadFailed(const std::string& id, const Platform::MediationError& error) {
    Log::InfoFormat("{0} OnBannerLoadedFailed AdUnit = {1} {2}", preamble, id, Expand(error));
    SetState(AdState::PrepareFailed);
}

void AlMaxBannerProvider::OnAdClicked(const std::string& id, const AdInfo& adInfo) {
    Log::InfoFormat("{0} ClickOnBanner AdUnit = {1} {2}", preamble, id, Expand(adInfo));
    Result()->wasClicked = true;
    SetState(AdState::Clicked);
}

}  // namespace sw::Halvex::Advertisements
