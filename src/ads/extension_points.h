/*
 * Declares the pure interfaces through which other code can drive app-open ads and read or change
 * the user id without knowing an implementation. The app-open service decides about loading and
 * showing, and hands out the controller of the unit.
 */
#pragma once

#include <string>

#include "ads/ad_controller.h"
#include "framework/core/service.h"

// Contracts of modules that this application does not ship.
namespace sw::Halvex::Advertisements {

class IAppOpenAdsController : public virtual IAdUnitController<IAppOpenAdResult> {
public:
    virtual std::string Placement() const = 0;
    virtual void SetPlacement(std::string placement) = 0;
};

// Virtual inheritance leaves a single `ICoreService` base in a class that implements several of
// these contracts.
class IAppOpenAdsService : public virtual ICoreService {
public:
    virtual bool AdsDisabled() const = 0;
    virtual bool AdsRemotelyDisabled() const = 0;
    virtual bool IsAdReady() const = 0;
    virtual Ref<IAppOpenAdsController> Controller() const = 0;

    virtual void ResetConditions() = 0;
    virtual void DisableAds(bool disable) = 0;
    virtual void SetPlacement(std::string placement) = 0;
    virtual void ShowAdIfConditionsAreMet() = 0;
    virtual void LoadAdIfConditionsAreMet() = 0;
};

class IUserJourneyService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IUserJourneyService>& type);

    virtual std::string UserId() const = 0;
    virtual void ChangeUserId(std::string userId) = 0;
};

}  // namespace sw::Halvex::Advertisements
