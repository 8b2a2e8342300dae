#pragma once

#include "ads/ad_controller.h"
#include "ads/ad_impression.h"
#include "framework/core/service.h"

namespace sw::Halvex::Advertisements {

class IAdvertisementsService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IAdvertisementsService>& type);

    /// Absent for a kind without a controller. Starts the service if the framework has not yet.
    virtual Ref<IAdUnitControllerBase> GetAdUnitController(const Type& resultKind) = 0;
    template <class T>
    Ref<IAdUnitController<T>> GetAdUnitController() {
        return GetAdUnitController(TypeOf<T>()).template As<IAdUnitController<T>>();
    }
    template <class T>
    Ref<IAdUnitController<T>> GetController() {
        return GetAdUnitController<T>();
    }

    Event<const IAdImpressionInfo&> adImpression;
    /// True when an interstitial or rewarded ad is about to show, false when a show has ended, even one without an ad.
    Event<bool> fullscreenAdShown;
};

/// Absent when the service has no such controller.
namespace AdvertisementsServiceExtensions {

Ref<IInterstitialController> GetInterstitialController(IAdvertisementsService& service);
Ref<IRewardedController> GetRewardedController(IAdvertisementsService& service);
Ref<IBannerController> GetBannerController(IAdvertisementsService& service);

}  // namespace AdvertisementsServiceExtensions
}  // namespace sw::Halvex::Advertisements
