/*
 * Declares the Android implementation of `IFirebase`, which also follows the user's consent. Its
 * state is small: whether it was started, the last consent passed on, the app instance id and the
 * consent service it listens to. The private methods look up consent and apply it, and the logging
 * methods use the same lookup for their warning.
 */
#pragma once

#include "framework/firebase/firebase_wrappers.h"
#include "framework/privacy/consent.h"

namespace sw::Halvex {

class AndroidFirebase final : public Tracked, public IFirebase, public IConsentConsumer {
public:
    // The consent platform's ids of the two services.
    static constexpr const char* usercentricsID = "42vRvlulK96R-F";
    static constexpr const char* googleAnalyticsUsercentricsID = "GqhZxB-iiydzEk";

    static void Describe(TypeBuilder<AndroidFirebase>& type);

    bool IsInitialized() const override { return isInitialized; }
    /// Follows the user's consent from the end of the framework's start.
    void Initialize() override;
    void Deinitialize() override;

    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const Platform::ValueMap& parameters) override;
    void LogEventOnce(const std::string& eventName) override;
    void SetConsent(bool consent) override;
    void SetUserId(const std::string& userID) override;
    void SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) override;
    void SetSessionTimeoutDuration(std::int64_t seconds) override;
    std::string AppInstanceId() const override { return appInstanceId; }
    void SetAppInstanceId(std::string id) override { appInstanceId = std::move(id); }
    bool HasConsent() const override { return hasConsent; }

private:
    void SetUpConsent();
    void OnConsentChanged(ConsentType kind);
    void ApplyFirebaseConsent();
    void ApplyGoogleAnalyticsConsent();
    void WarnWithoutConsent();
    ConsentStatus StatusOf(const char* serviceId);

    bool isInitialized = false;
    // The last value given to `SetConsent`, not the consent platform's status; false until the
    // first call.
    bool hasConsent = false;
    std::string appInstanceId;
    // Null until `SetUpConsent` or `StatusOf` finds the service, and again after `Deinitialize`,
    // which needs it to drop the subscription to `consentChanged`.
    Ref<IConsentService> consentService;
};

}  // namespace sw::Halvex
