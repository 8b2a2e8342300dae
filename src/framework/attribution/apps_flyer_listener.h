/*
 * Receives the SDK's callbacks as a scene component and passes them on through public events.
 * AppsFlyerService creates it, subscribes to the conversion and deep link events when it starts,
 * and unsubscribes when it stops. The same object is also handed to the purchase connector as its
 * receiver.
 */
#pragma once

#include "base/event.h"
#include "engine/scene/component.h"
#include "platform/apps_flyer_sdk.h"

namespace sw::Halvex {

/// Turns the SDK's callbacks into events. It outlives the service, as the SDK does.
class AppsFlyerListener final : public Component, public Platform::AppsFlyerReceiver {
public:
    void OnConversionDataSuccess(const std::string& data) override { conversionDataSuccess.Raise(data); }
    void OnConversionDataFail(const std::string& error) override { conversionDataFail.Raise(error); }
    void OnAppOpenAttribution(const std::string& data) override { appOpenAttribution.Raise(data); }
    void OnAppOpenAttributionFailure(const std::string& error) override { appOpenAttributionFailure.Raise(error); }
    void DidReceivePurchaseRevenueValidationInfo(const std::string& info) override;
    void DidReceivePurchaseRevenueError(const std::string& error) override;
    void OnDeepLinking(const std::string& result) override;

    // Handlers get a reference to the argument, so one that needs the text later should copy it.
    Event<const std::string&> conversionDataSuccess;
    Event<const std::string&> conversionDataFail;
    Event<const std::string&> appOpenAttribution;
    Event<const std::string&> appOpenAttributionFailure;
    Event<const Platform::DeepLinkEventArgs&> deepLinkReceived;
};

}  // namespace sw::Halvex
