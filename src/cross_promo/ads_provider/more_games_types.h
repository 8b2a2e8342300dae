#pragma once

#include <memory>

#include "ads/ad_controller.h"
#include "ads/ad_result.h"
#include "ads/controllers/ad_unit_controller.h"

namespace sw::Halvex::Advertisements {
class IAdvertisementsService;
}

// The more-games page as one more kind of ad of ad mediation.
namespace sw::Halvex::CrossPromo::AdvertisementsProvider {

class IMoreGamesAdResult : public virtual Advertisements::IAdResult {
public:
    static void Describe(TypeBuilder<IMoreGamesAdResult>& type);
};

class MoreGamesResult final : public Advertisements::AdResultBase, public IMoreGamesAdResult {
public:
    using AdResultBase::AdResultBase;
};

class ICrossPromoMoreGamesController : public virtual Advertisements::IAdUnitController<IMoreGamesAdResult> {};

namespace MoreGames {

/// Hides the page while another full-screen ad is up, and shows it again after.
class MoreGamesController final : public Advertisements::AdUnitController<IMoreGamesAdResult>,
                                  public ICrossPromoMoreGamesController,
                                  public Advertisements::IAdEventHandler<Advertisements::FullscreenAdShownEvent>,
                                  public Advertisements::IAdEventHandler<Advertisements::FullscreenAdHiddenEvent> {
public:
    static void Describe(TypeBuilder<MoreGamesController>& type);

    void OnAdEvent(const Advertisements::FullscreenAdShownEvent& adEvent) override;
    void OnAdEvent(const Advertisements::FullscreenAdHiddenEvent& adEvent) override;

private:
    Advertisements::AdResultPtr GetDefaultResult() const override;

    bool wasShown = false;
};

}  // namespace MoreGames

/// The service's more-games controller, or null when it has another kind.
struct MoreGamesAdvertisementServiceExtensions {
    static Ref<ICrossPromoMoreGamesController> GetCrossPromoMoreGamesController(
        Advertisements::IAdvertisementsService& service);
};

}  // namespace sw::Halvex::CrossPromo::AdvertisementsProvider
