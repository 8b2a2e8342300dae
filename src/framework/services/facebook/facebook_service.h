/*
 * Declares the service that stands between the game and the Facebook SDK. The public calls are
 * those of IFacebookService; the private ones answer the consent service and the SDK's start and
 * view callbacks. Events logged too early wait in eventsQueue, and initStarted keeps a start from
 * being asked for twice.
 */
#pragma once

#include <memory>

#include "framework/privacy/consent.h"
#include "framework/services/facebook/facebook.h"

namespace sw::Halvex {

// A declaration is enough here, because shared_ptr can hold an incomplete type.
class FacebookConfigNode;

/// Starts the SDK once the advertising-identifier consent is known; it does not wait for the legal one.
class FacebookService final : public CoreService, public IFacebookService {
public:
    static void Describe(TypeBuilder<FacebookService>& type);

    bool IsSdkInitialized() const override;
    bool IsLoggedIn() const override;
    void InitializeSdk() override;

    using IFacebookService::FacebookLogin;
    void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                       LoginCallback callback) override;
    void FacebookLogout() override;

    void LogEvent(const std::string& logEventName, std::optional<float> valueToSum = {},
                  const Platform::ValueMap& parameters = {}) override;
    void LogPurchase(float purchaseValue, const std::string& currency,
                     const Platform::ValueMap& parameters = {}) override;
    void LogLevelEvent(int level) override;
    void LogCompletedTutorial(const std::string& contentId, bool success) override;
    void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, float totalValue) override;

    using IFacebookService::GraphApiCall;
    void GraphApiCall(const std::string& query, Platform::HttpMethod httpMethod, const Platform::WebForm& form,
                      GraphApiCallback callback) override;
    void ShareLink(const std::string& link, std::function<void(Facebook::IShareResult&)> callback) override;
    void Invite(const std::string& message, std::function<void(Facebook::IInviteResult&)> callback) override;

private:
    struct FbEvent {
        std::string eventName;
        // Empty when the event has no amount to sum.
        std::optional<float> eventValue;
        Platform::ValueMap parameters;
    };

    void OnInitialize() override;
    void OnDeinitialize() override;
    void InitializeSdkIfAllowed();
    void OnInitComplete();
    void OnHide(bool isGameShown);

    void ConsentChanged(ConsentType kind);
    void ConsentFailed(const std::string& error);
    ConsentStatus AdvertisingIdStatus() const;
    // True for every status but Unknown, so also after a refusal.
    bool HasAdvertisingIdConsents() const;
    void SetConsents();
    void SetLegalConsent();
    void SetAdvertisingIdConsent();

    void SendOrQueue(const char* operation, FbEvent event);

    // Null until OnInitialize; InitializeSdk throws when it has to start the SDK without it.
    std::shared_ptr<FacebookConfigNode> configNode;
    Ref<IConsentService> consentService;
    // True from the call to the SDK's Init until OnInitComplete.
    bool initStarted = false;
    // Filled while the SDK is not ready and emptied by OnInitComplete, oldest event first.
    std::vector<FbEvent> eventsQueue;
};

}  // namespace sw::Halvex
