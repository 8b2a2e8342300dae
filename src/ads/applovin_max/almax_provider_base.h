#pragma once

#include <memory>
#include <string>

#include "ads/ad_provider.h"
#include "ads/state_event_base.h"
#include "platform/mediation_sdk.h"

namespace sw::Halvex::Advertisements {

class AlmaxConfigNode;

/// What the mediation's providers of all kinds share. It hears every callback of its ad format, whatever the ad unit.
class AlMaxProviderBase : public StateEventBase {
public:
    static constexpr const char* mediationName = "AlMAX";

protected:
    using AdInfo = Platform::MediationAdInfo;

    AlMaxProviderBase(const char* itsPreamble, std::string AlmaxConfigNode::* itsIdSetting)
        : preamble(itsPreamble), idSetting(itsIdSetting) {}

    virtual bool IsAdReady() const = 0;
    virtual AdResultPtr CreateResult(const std::string& placement) const = 0;
    virtual void PrepareInternal() = 0;
    virtual void ShowInternal() = 0;
    virtual Platform::MediationAdEvents& Events() const = 0;
    /// Subscribes to all that it needs of `Events()` but the revenue.
    virtual void BindEvents() = 0;

    void ReadAdUnitId();
    /// For good: a later preparation does not bind them again.
    void UnbindEvents();
    void StartPrepare(const std::string& placement);
    void StartShow(const std::string& placement);
    /// Never null.
    const AdResultPtr& Result();

    static Platform::MediationSdk& Sdk();
    static std::string Expand(const AdInfo& adInfo);
    static std::string Expand(const Platform::MediationError& error);

    const char* const preamble;
    std::string adUnitId;
    std::string currentPlacement;
    double expectedRevenue = 0;

private:
    void BindEventsOnce();
    void OnSdkStarted();

    std::string AlmaxConfigNode::* const idSetting;
    AdResultPtr currentResult;
    bool eventBindingComplete = false;
};

/// Gives `Base`, which is an `AlMaxProviderBase`, the provider interface of the kind `T`, whose class is `Concrete`.
template <class Base, class T, class Concrete>
class AlMaxProvider : public Base, public IAdUnitProvider<T> {
public:
    void Initialize() final { this->ReadAdUnitId(); }
    void Deinitialize() final { this->UnbindEvents(); }
    void Prepare(std::string placement) final { this->StartPrepare(placement); }
    void Show(std::string placement) final { this->StartShow(placement); }
    bool IsReady() const final { return this->IsAdReady(); }
    double ExpectedRevenue() const final { return this->expectedRevenue; }
    std::shared_ptr<T> CurrentResult() final { return std::dynamic_pointer_cast<T>(this->Result()); }

protected:
    using Base::Base;

private:
    AdResultPtr CreateResult(const std::string& placement) const final { return std::make_shared<Concrete>(placement); }
};

}  // namespace sw::Halvex::Advertisements
