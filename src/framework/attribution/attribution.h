#pragma once

#include <optional>
#include <string>

#include "base/enum.h"
#include "framework/core/service.h"
#include "platform/value_map.h"

namespace sw::Halvex {

enum class ConversionStatus { Unspecified, Received, Failed };
SW_DESCRIBE_ENUM(ConversionStatus, Unspecified, Received, Failed)

enum class DeepLinkStatus { Unspecified, Found, NotFound, Error };
SW_DESCRIBE_ENUM(DeepLinkStatus, Unspecified, Found, NotFound, Error)

enum class AdRevenueMediation { LevelPlay, AppLovinMax, Custom, Direct, Other };
SW_DESCRIBE_ENUM(AdRevenueMediation, LevelPlay, AppLovinMax, Custom, Direct, Other)

class IAttributionService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IAttributionService>& type);

    virtual ConversionStatus ConversionDataStatus() const = 0;
    /// Stays true over a restart of the services, when the event is not raised again.
    virtual bool IsAttributionProviderStarted() const = 0;
    virtual std::string UniqueDeviceId() const = 0;
    virtual const std::optional<Platform::ValueMap>& ConversionData() const = 0;
    virtual DeepLinkStatus DeepLinkDataStatus() const = 0;
    virtual const std::optional<Platform::ValueMap>& DeepLinkData() const = 0;

    /// Starts the SDK as soon as both kinds of consent were asked for, whatever the answers.
    virtual void StartAttributionProvider() = 0;
    virtual void SetCustomUserId(const std::string& customUserId) = 0;
    virtual void SendEvent(const std::string& eventName, const Platform::TextMap& parameters = {}) = 0;
    /// Sends nothing where the SDK's purchase connector sees the store's purchases by itself.
    virtual void TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation, double revenue,
                              const std::string& revenueCurrency, const Platform::TextMap& revenueParameters) = 0;
    virtual void SetAdditionalData(const Platform::TextMap& additionalData) = 0;

    Event<const Platform::ValueMap&> conversionDataReceived;
    Event<const std::string&> conversionDataFailed;
    Event<const Platform::ValueMap&> deepLinkDataReceived;
    Event<const std::string&> deepLinkDataFailed;
    Event<> attributionProviderStarted;
};

}  // namespace sw::Halvex
