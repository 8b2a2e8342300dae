#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_result.h"
#include "ads/ad_state.h"
#include "base/type_builder.h"

// A provider derives from `StateEventBase` and `IAdUnitProvider<T>`. Once registered, it is created by the controller
// of its kind. Its `Describe` names that interface, and `ICrossPromoProvider` or `IDummyProvider` where they apply:
//
//     type.Base<IAdUnitProvider<IBannerAdResult>, ICrossPromoProvider>();
namespace sw::Halvex::Advertisements {

/// An ad source of any kind. It may answer inside `Prepare` or `Show`.
class IAdUnitProviderBase : public virtual IAdState {
public:
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    /// Unless it is ready: reports `Preparing`, then `Ready` or `PrepareFailed`.
    virtual void Prepare(std::string placement) = 0;
    /// Starts a new result and reports `WillShow`, then `Showing` or `ShowFailed`. A full-screen ad ends in `Finished`.
    virtual void Show(std::string placement) = 0;
    virtual bool IsReady() const = 0;
    /// Of the last loaded ad; 0 from a source that announces none.
    virtual double ExpectedRevenue() const = 0;
    virtual const Type& ResultKind() const = 0;
    /// `CurrentResult` for those who do not know the kind.
    virtual AdResultPtr AnyCurrentResult() = 0;

    /// The name of its class.
    std::string Name() const;
    bool IsCrossPromo() const;
};
using AdProviderPtr = std::shared_ptr<IAdUnitProviderBase>;
using AdProviders = std::vector<AdProviderPtr>;

template <class T>
class IAdUnitProvider : public IAdUnitProviderBase {
public:
    static void Describe(TypeBuilder<IAdUnitProvider>& type) { type.template Base<IAdUnitProviderBase>(); }

    /// Of the current or the last show.
    virtual std::shared_ptr<T> CurrentResult() = 0;
    const Type& ResultKind() const final { return TypeOf<T>(); }
    AdResultPtr AnyCurrentResult() final { return CurrentResult(); }
};

class IHideableAdProvider {
public:
    virtual ~IHideableAdProvider() = default;
    virtual void Hide() = 0;
};

class IDestroyableAdProvider {
public:
    virtual ~IDestroyableAdProvider() = default;
    virtual void Destroy() = 0;
};

class ICrossPromoProvider {
public:
    virtual ~ICrossPromoProvider() = default;
    /// For the next ad that the provider shows.
    virtual void AddTrackingParameter(std::string key, std::string value) = 0;
};

class IPlacementCap {
public:
    virtual ~IPlacementCap() = default;
    virtual bool IsCapped(const std::string& placement) const = 0;
};

/// Is left out unless the configuration has `useDummyProvidersOnDevice`.
class IDummyProvider {
public:
    virtual ~IDummyProvider() = default;
};

}  // namespace sw::Halvex::Advertisements
