/*
 * Declares the AppsFlyer implementation of the attribution interface. Callers use the public
 * overrides, while the private handlers are reached through the listener's and the consent
 * service's events. State is split in two: static members last as long as the process, and the
 * others begin anew with each service object.
 */
#pragma once

#include <memory>

#include "framework/attribution/attribution.h"

namespace sw::Platform {
// Used here by reference alone, so a declaration is enough and the SDK's header stays out of this
// one.
struct DeepLinkEventArgs;
}

namespace sw::Halvex {

class AppsFlyerConfigNode;
class AppsFlyerListener;

class AppsFlyerService final : public CoreService, public IAttributionService {
public:
    static void Describe(TypeBuilder<AppsFlyerService>& type);

    ConversionStatus ConversionDataStatus() const override { return conversionDataStatus; }
    bool IsAttributionProviderStarted() const override { return appsFlyerStarted; }
    std::string UniqueDeviceId() const override;
    const std::optional<Platform::ValueMap>& ConversionData() const override { return conversionData; }
    DeepLinkStatus DeepLinkDataStatus() const override { return deepLinkDataStatus; }
    const std::optional<Platform::ValueMap>& DeepLinkData() const override { return deepLinkData; }

    void StartAttributionProvider() override;
    void SetCustomUserId(const std::string& customUserId) override;
    void SendEvent(const std::string& eventName, const Platform::TextMap& parameters = {}) override;
    void TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) override;
    void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation, double revenue,
                      const std::string& revenueCurrency, const Platform::TextMap& revenueParameters) override;
    void SetAdditionalData(const Platform::TextMap& additionalData) override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    // Not const, because the first call fills configNode.
    const AppsFlyerConfigNode& Node();

    void InitAppsFlyerPurchaseConnector();
    static bool HasRequiredConsents();
    void ConsentChanged();
    void UseAppInstanceIdUnlessCustom();
    void SetUserInviteAttribution();
    void SetupUninstall();
    void SendAppsFlyerPurchaseEvent(double revenue, const std::string& currency, const std::string& contentId);

    void OnConversionDataSuccess(const std::string& text);
    void OnConversionDataFail(const std::string& error);
    void OnDeepLink(const Platform::DeepLinkEventArgs& args);

    // The SDK starts once in a process, so these outlive a restart of the services.
    static inline Ref<AppsFlyerListener> appsFlyerListener;
    // Shared by all instances, so a restarted service can still hand out data that the SDK
    // delivered earlier.
    static inline std::optional<Platform::ValueMap> conversionData;
    static inline std::optional<Platform::ValueMap> deepLinkData;
    static inline bool appsFlyerStarted = false;

    std::shared_ptr<AppsFlyerConfigNode> configNode;
    // Set by SetCustomUserId and never cleared. It stops the Firebase instance ID from replacing
    // the caller's ID.
    bool hasCustomUserId = false;
    // Belongs to the instance, unlike the data. After a restart with a new object the status is
    // Unspecified even where conversionData still holds a value.
    ConversionStatus conversionDataStatus = ConversionStatus::Unspecified;
    DeepLinkStatus deepLinkDataStatus = DeepLinkStatus::Unspecified;
};

}  // namespace sw::Halvex
