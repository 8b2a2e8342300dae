/*
 * Fits the more-games page into ad mediation: it names the ad unit, finds its controller by result
 * type, and lets full-screen ad events suspend and resume the page through one shared flag.
 */
#include "cross_promo/ads_provider/more_games_types.h"

#include "ads/ad_service.h"

namespace sw::Halvex::CrossPromo::AdvertisementsProvider {

using namespace Advertisements;

void IMoreGamesAdResult::Describe(TypeBuilder<IMoreGamesAdResult>& type) {
    type.Base<IAdResult>().Mark(adUnitNameMark, "CrossPromoMoreGames");
}

namespace MoreGames {

void MoreGamesController::Describe(TypeBuilder<MoreGamesController>& type) {
    type.Base<AdUnitController>();
}

void MoreGamesController::OnAdEvent(const FullscreenAdShownEvent&) {
    // Read before Hide, so it records the state the page had when the other ad came up; the hidden
    // event relies on it.
    wasShown = State() == AdState::Showing;
    if (!wasShown) return;
    // A provider that cannot be hidden is left alone.
    if (auto* hideable = dynamic_cast<IHideableAdProvider*>(CurrentProvider().get())) hideable->Hide();
}

void MoreGamesController::OnAdEvent(const FullscreenAdHiddenEvent&) {
    if (wasShown) Show(currentPlacement);
}

AdResultPtr MoreGamesController::GetDefaultResult() const {
    return std::make_shared<MoreGamesResult>(currentPlacement);
}

}  // namespace MoreGames

Ref<ICrossPromoMoreGamesController> MoreGamesAdvertisementServiceExtensions::GetCrossPromoMoreGamesController(
    IAdvertisementsService& service) {
    return service.GetAdUnitController(TypeOf<IMoreGamesAdResult>()).As<ICrossPromoMoreGamesController>();
}

}  // namespace sw::Halvex::CrossPromo::AdvertisementsProvider
