/*
 * Fills the type registry with the ad classes in two layers. `RegisterTypes` first has
 * `RegisterMediationTypes` add the service, result kinds, controllers and selectors, then adds the
 * AppLovin MAX providers and the business logic. The mediation layer can thus be registered by
 * itself, for use with other providers.
 */
#include "ads/register_types.h"

#include "ads/advertisements_service.h"
#include "ads/applovin_max/almax_banner_provider.h"
#include "ads/applovin_max/almax_fullscreen_providers.h"
#include "ads/business_logic/attribution_logic_service.h"
#include "ads/business_logic/business_logic_foldout.h"
#include "ads/business_logic/business_logic_service.h"
#include "ads/controllers/banner_controller.h"
#include "ads/controllers/fullscreen_controllers.h"
#include "ads/selectors/movra_selector.h"
#include "ads/selectors/simple_selectors.h"
#include "base/type_registry.h"

namespace sw::Halvex::Advertisements {

void RegisterTypes(TypeRegistry& registry) {
    RegisterMediationTypes(registry);
    // Where two providers serve the same kind of ad, the one registered earlier comes first in the
    // list handed to a selector.
    registry.Add<AlMaxInterstitialProvider, AlMaxRewardedProvider, AlMaxBannerProvider, AlmaxAppOpenProvider>();
    registry.Add<BusinessLogic::AttributionLogicService, BusinessLogic::BusinessLogicService,
                 BusinessLogic::BusinessLogicFoldout>();
}

void RegisterMediationTypes(TypeRegistry& registry) {
    registry.Add<AdvertisementsService>();
    registry.Add<IInterstitialAdResult, IRewardedAdResult, IBannerAdResult, IAppOpenAdResult>();
    registry.Add<InterstitialController, RewardedController, BannerController>();
    registry.Add<Selectors::FirstReadySelector, Selectors::CrossPromoFirstSelector, Selectors::CrossPromoLastSelector,
                 Selectors::MovraSelector>();
}

}  // namespace sw::Halvex::Advertisements
