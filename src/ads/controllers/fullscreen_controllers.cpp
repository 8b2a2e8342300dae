/*
 * Passes the show and finish signals of interstitial and rewarded ads on as service-wide events,
 * which `BannerController` handles to pause its loop and take it up again. Both controllers use
 * the same two handlers and differ in the default result they build.
 */
#include "ads/controllers/fullscreen_controllers.h"

#include "ads/advertisements_service.h"
#include "framework/core/core.h"

namespace sw::Halvex::Advertisements {
namespace {

void OnAdShowing() {
    // Looked up at each call; while there is no service, the event is dropped.
    if (const auto service = Core::GetService<AdvertisementsService>()) service->RaiseEvent<FullscreenAdShownEvent>();
}

void OnAdFinished() {
    if (const auto service = Core::GetService<AdvertisementsService>()) service->RaiseEvent<FullscreenAdHiddenEvent>();
}

}  // namespace

void InterstitialController::Describe(TypeBuilder<InterstitialController>& type) {
    type.Base<AdUnitController>();
}

InterstitialController::InterstitialController() {
    willShow.Subscribe(&OnAdShowing);
    finished.Subscribe(&OnAdFinished);
}

AdResultPtr InterstitialController::GetDefaultResult() const {
    // Carries the placement that is current when the result is asked for.
    return std::make_shared<InterstitialAdResult>(currentPlacement);
}

void RewardedController::Describe(TypeBuilder<RewardedController>& type) {
    type.Base<AdUnitController>();
}

RewardedController::RewardedController() {
    willShow.Subscribe(&OnAdShowing);
    finished.Subscribe(&OnAdFinished);
}

AdResultPtr RewardedController::GetDefaultResult() const {
    return std::make_shared<RewardedAdResult>(currentPlacement);
}

}  // namespace sw::Halvex::Advertisements
