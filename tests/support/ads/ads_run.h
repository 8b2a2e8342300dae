#pragma once

#include <string_view>

#include "ads/ad_service.h"
#include "sandbox/mediation/mediation_stand_in.h"
#include "support/engine_run.h"

// Ad mediation over the sandbox's stand-in. For a start without fill, call `SetSwitch("ads no-fill")` first.
namespace sw::test {

/// The packaged framework with its services and ad mediation, consent given, and no ad waited for.
void StartAdServices(std::string_view configOverrides = {});
/// Runs frames until the interstitial and the rewarded ad are ready. Throws if they never are.
void WaitForAds();
/// Both of the above.
void StartAds(std::string_view configOverrides = {});

Sandbox::MediationStandIn& Mediation();
Halvex::Advertisements::IAdvertisementsService& AdService();
Halvex::Advertisements::IInterstitialController& InterstitialAds();
Halvex::Advertisements::IRewardedController& RewardedAds();
Halvex::Advertisements::IBannerController& BannerAds();

// Each waits for a full-screen ad to appear, and throws if none does.
void WaitForFullscreenAd();
/// Sits the countdown out and closes the ad.
void WatchAd();
/// Closes the ad as soon as it allows, so that a rewarded one gives no reward.
void SkipAd();

}  // namespace sw::test
