#pragma once

#include <string>

#include "base/enum.h"
#include "base/ref.h"
#include "platform/value_map.h"

namespace sw::Platform {

enum class MediationNetwork { IronSource = 2, ApplovinMax = 3, Custom = 13, DirectMonetization = 14 };

struct AdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork;
    std::string currency;
    double revenue;
};

enum class DeepLinkResult { Found, NotFound, Error };
/// Their names are reported as they stand.
enum class DeepLinkError { TIMEOUT, NETWORK, HTTP_STATUS_CODE, UNEXPECTED };
SW_DESCRIBE_ENUM(DeepLinkError, TIMEOUT, NETWORK, HTTP_STATUS_CODE, UNEXPECTED)

struct DeepLinkEventArgs {
    DeepLinkResult status = DeepLinkResult::Error;
    DeepLinkError error = DeepLinkError::UNEXPECTED;
    ValueMap deepLink;
};

/// Called on the main thread. Implementations derive from `Tracked`.
class AppsFlyerReceiver {
public:
    virtual ~AppsFlyerReceiver() = default;

    virtual void OnConversionDataSuccess(const std::string& data) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& data) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
    virtual void DidReceivePurchaseRevenueValidationInfo(const std::string& info) = 0;
    virtual void DidReceivePurchaseRevenueError(const std::string& error) = 0;
    virtual void OnDeepLinking(const std::string& result) = 0;
};

/// The attribution SDK. Main thread only.
class AppsFlyerSdk {
public:
    virtual ~AppsFlyerSdk() = default;

    virtual void Init(const std::string& devKey, const std::string& appId, Ref<AppsFlyerReceiver> receiver) = 0;
    virtual void SubscribeForDeepLink() = 0;
    virtual void SetIsDebug(bool enabled) = 0;
    /// Lets it read the user's decisions from the consent platform.
    virtual void EnableTcfDataCollection(bool enabled) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SetAppInviteOneLinkId(const std::string& id) = 0;
    virtual void Start() = 0;
    virtual void UpdateServerUninstallToken(const std::string& token) = 0;
    virtual std::string GetAppsFlyerId() = 0;

    virtual void SendEvent(const std::string& name, const TextMap& parameters) = 0;
    virtual void LogAdRevenue(const AdRevenueData& data, const TextMap& parameters) = 0;
    virtual void SetAdditionalData(const TextMap& data) = 0;

    /// Throws for a text that it cannot read.
    virtual ValueMap CallbackTextToMap(const std::string& text) const = 0;
    /// An unreadable text gives an unexpected error.
    virtual DeepLinkEventArgs ReadDeepLink(const std::string& text) const = 0;
};

/// Logs the store's purchases by itself. It needs the store's billing library.
class PurchaseConnector {
public:
    enum class Store { Google };

    virtual ~PurchaseConnector() = default;

    virtual void Init(Ref<AppsFlyerReceiver> receiver, Store store) = 0;
    virtual void SetIsSandbox(bool isSandbox) = 0;
    virtual void SetAutoLogPurchaseRevenue(bool autoRenewableSubscriptions, bool inAppPurchases) = 0;
    virtual void SetPurchaseRevenueValidationListeners(bool enabled) = 0;
    virtual void Build() = 0;
    virtual void StartObservingTransactions() = 0;
};

}  // namespace sw::Platform
