#pragma once

#include "framework/firebase/analytics.h"
#include "framework/privacy/consent.h"

namespace sw::Halvex {

/// Forwards to `FirebaseWrapper::Firebase()`.
class FirebaseService final : public CoreService, public IFirebaseService, public IConsentConsumer {
public:
    /// In characters. Longer values are cut.
    static constexpr std::size_t userPropertyValueMaxLength = 36;
    static void Describe(TypeBuilder<FirebaseService>& type);

    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const Platform::ValueMap& parameters) override;
    void LogEventOnce(const std::string& eventName) override;
    void SetConsent(bool consent) override;
    void SetUserId(const std::string& userID) override;
    void SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) override;
    std::string AppInstanceId() const override;
    void SetAppInstanceId(std::string id) override;
    void SetSessionTimeoutDuration(std::int64_t seconds);
    bool HasConsent() const override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
};

}  // namespace sw::Halvex
