#pragma once

#include "ads/controllers/ad_unit_controller.h"

// Both announce their ads to the other controllers, ahead of any listener of their own.
namespace sw::Halvex::Advertisements {

class InterstitialController final : public AdUnitController<IInterstitialAdResult>, public IInterstitialController {
public:
    static void Describe(TypeBuilder<InterstitialController>& type);
    InterstitialController();

private:
    AdResultPtr GetDefaultResult() const override;
};

class RewardedController final : public AdUnitController<IRewardedAdResult>, public IRewardedController {
public:
    static void Describe(TypeBuilder<RewardedController>& type);
    RewardedController();

private:
    AdResultPtr GetDefaultResult() const override;
};

}  // namespace sw::Halvex::Advertisements
