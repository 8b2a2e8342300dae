#include "support/ads/ads_run.h"

#include "ads/register_types.h"
#include "support/engine/ui.h"
#include "support/framework/services_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::Advertisements;

constexpr const char* closeButton = "AdCloseButton";

void Expect(FunctionRef<bool()> condition, const char* failure) {
    if (!RunUntil(condition)) throw Error(failure);
}

}  // namespace

void StartAdServices(std::string_view configOverrides) {
    RegisterTypes(TypeRegistry::Global());
    StartServices(configOverrides);
}

void WaitForAds() {
    // Both must be ready in the same frame; the banner is not waited for.
    Expect([] { return InterstitialAds().IsReady() && RewardedAds().IsReady(); }, "The ads did not become ready.");
}

void StartAds(std::string_view configOverrides) {
    StartAdServices(configOverrides);
    WaitForAds();
}

Sandbox::MediationStandIn& Mediation() {
    return StartSandbox().Get<Sandbox::MediationStandIn>();
}

// Needs StartAdServices first. The service is looked up on each call and dereferenced directly, as
// are the controllers below.
IAdvertisementsService& AdService() {
    return *Halvex::Core::GetService<IAdvertisementsService>();
}

IInterstitialController& InterstitialAds() {
    return *AdvertisementsServiceExtensions::GetInterstitialController(AdService());
}

IRewardedController& RewardedAds() {
    return *AdvertisementsServiceExtensions::GetRewardedController(AdService());
}

IBannerController& BannerAds() {
    return *AdvertisementsServiceExtensions::GetBannerController(AdService());
}

void WaitForFullscreenAd() {
    Expect([] { return Mediation().IsFullscreenAdUp(); }, "No full-screen ad appeared.");
}

void WatchAd() {
    WaitForFullscreenAd();
    // A close button that works from the start would end the ad early, so the full time is sat
    // out, with two frames to spare. Otherwise SkipAd waits until the button appears.
    if (CanTap(closeButton)) Seconds(Sandbox::MediationStandIn::rewardedSeconds + 2 * frameSeconds);
    SkipAd();
}

void SkipAd() {
    WaitForFullscreenAd();
    Expect([] { return CanTap(closeButton); }, "The ad cannot be closed.");
    Tap(closeButton);
}

}  // namespace sw::test
