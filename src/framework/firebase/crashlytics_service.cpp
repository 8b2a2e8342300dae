#include "framework/firebase/crashlytics_service.h"

#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/firebase/android_firebase.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

constexpr const char* firebaseCrashlyticsJavaClass = "com.vantor.sdk.firebase.FCrashlytics";

}  // namespace

void IFirebaseCrashlyticsService::Describe(TypeBuilder<IFirebaseCrashlyticsService>& type) {
    DescribeService(type).Identifying().FailsTheStart();
}

void AndroidFirebaseCrashlyticsService::Describe(TypeBuilder<AndroidFirebaseCrashlyticsService>& type) {
    DescribeService<IFirebaseCrashlyticsService>(type).Requires<IFirebaseService>();
}

void AndroidFirebaseCrashlyticsService::OnInitialize() {
    crashlytics = Platform::PluginClass(firebaseCrashlyticsJavaClass);
    consentService = Core::GetService<IConsentService>();
    consentService->consentChanged.Subscribe(this, &AndroidFirebaseCrashlyticsService::OnConsentChanged);
    OnConsentChanged(ConsentType::Legal);
}

void AndroidFirebaseCrashlyticsService::OnDeinitialize() {
    if (consentService) consentService->consentChanged.UnsubscribeAll(this);
    crashlytics = {};
}

void AndroidFirebaseCrashlyticsService::OnConsentChanged(ConsentType kind) {
    if (!Overlaps(kind, ConsentType::Legal)) return;
    const ConsentStatus status = consentService->GetConsentStatus(AndroidFirebase::usercentricsID);
    if (status == ConsentStatus::Granted || status == ConsentStatus::Denied) {
        SetCrashlyticsCollectionEnabled(status == ConsentStatus::Granted);
    }
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, const std::string& value) {
    crashlytics.Call("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, std::int32_t value) {
    crashlytics.Call("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, float value) {
    crashlytics.Call("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& key, bool value) {
    crashlytics.Call("setCustomKey", key, value);
}

void AndroidFirebaseCrashlyticsService::LogMessage(const std::string& message) {
    crashlytics.Call("logMessage", message);
}

void AndroidFirebaseCrashlyticsService::SetUserId(const std::string& identifier) {
    crashlytics.Call("setUserId", identifier);
}

void AndroidFirebaseCrashlyticsService::LogException(const std::exception& ex) {
    Log::InfoFormat("{0} {1} Exception '{2}' not sent. Method obsolete", "AndroidFirebaseCrashlyticsService",
                    "LogException", ex);
}

void AndroidFirebaseCrashlyticsService::LogException(const std::string& text) {
    crashlytics.Call("reportException", text);
}

void AndroidFirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
    crashlytics.Call("setCrashlyticsCollectionEnabled", enabled);
}

}  // namespace sw::Halvex
