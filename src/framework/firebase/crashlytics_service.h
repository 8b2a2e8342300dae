#pragma once

#include "framework/firebase/analytics.h"
#include "framework/privacy/consent.h"

namespace sw::Halvex {

/// Keeps crash collection in step with the user's consent to Firebase.
class AndroidFirebaseCrashlyticsService final : public CoreService, public IFirebaseCrashlyticsService {
public:
    static void Describe(TypeBuilder<AndroidFirebaseCrashlyticsService>& type);

    using IFirebaseCrashlyticsService::SetCustomKey;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetCustomKey(const std::string& key, std::int32_t value) override;
    void SetCustomKey(const std::string& key, float value) override;
    void SetCustomKey(const std::string& key, bool value) override;
    void LogMessage(const std::string& message) override;
    void SetUserId(const std::string& identifier) override;
    void LogException(const std::exception& ex) override;
    void LogException(const std::string& text) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void OnConsentChanged(ConsentType kind);

    Platform::PluginObject crashlytics;
    Ref<IConsentService> consentService;
};

}  // namespace sw::Halvex
