/*
 * Narrows the service's general controller lookup to the interfaces that callers of three common
 * kinds want.
 */
#include "ads/ad_service.h"

#include "framework/core/service_declaration.h"

namespace sw::Halvex::Advertisements {

void IAdvertisementsService::Describe(TypeBuilder<IAdvertisementsService>& type) {
    DescribeService(type);
}

namespace AdvertisementsServiceExtensions {

// The template call looks the controller up by the result interface and casts it to
// `IAdUnitController<IInterstitialAdResult>`; the second cast goes on to the kind's own interface.
Ref<IInterstitialController> GetInterstitialController(IAdvertisementsService& service) {
    return service.GetAdUnitController<IInterstitialAdResult>().As<IInterstitialController>();
}

Ref<IRewardedController> GetRewardedController(IAdvertisementsService& service) {
    return service.GetAdUnitController<IRewardedAdResult>().As<IRewardedController>();
}

Ref<IBannerController> GetBannerController(IAdvertisementsService& service) {
    return service.GetAdUnitController<IBannerAdResult>().As<IBannerController>();
}

}  // namespace AdvertisementsServiceExtensions
}  // namespace sw::Halvex::Advertisements
