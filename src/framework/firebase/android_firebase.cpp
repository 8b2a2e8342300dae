/*
 * Drives the Firebase analytics SDK through Java calls and keeps its consent in step with the
 * consent service. `Initialize` registers a listener for the app instance id and puts off the
 * consent set-up until the core has started. From then on a change of legal consent is applied
 * twice: to the SDK through `SetConsent`, and to the personalized ads property. Events go out
 * whatever the consent is, with a warning when it is not granted.
 */
#include "framework/firebase/android_firebase.h"

#include "base/type_builder.h"
#include "engine/storage/preferences.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"

namespace sw::Halvex {
namespace {

using Platform::PluginClass;
using Platform::PluginObject;

constexpr const char* firebaseAnalyticsJavaClass = "com.vantor.sdk.firebase.core.Analytics";
constexpr const char* personalizedAdsProperty = "allow_personalized_ads";
constexpr std::int64_t millisecondsPerSecond = 1000;

PluginClass Analytics() {
    return PluginClass(firebaseAnalyticsJavaClass);
}

/// Tells the implementation, not the service: when the start waits for remote configuration, no service exists yet.
PluginObject AndroidFirebaseNativeProxy(Ref<AndroidFirebase> firebase) {
    return PluginObject("com.vantor.sdk.firebase.core.EngineProxyListener")
        .Define("AppInstanceIdReceived", [firebase](std::optional<std::string> id) {
            // The id is stored on the main thread, whichever thread the callback comes on; a null
            // id becomes an empty string.
            ThreadUtility::ExecuteOnMainThread([=] { firebase->SetAppInstanceId(id.value_or("")); });
        });
}

/// Null for a kind that a bundle does not take.
const char* PutMethodFor(const Platform::PluginValue& value) {
    // Null goes out as a string, because `putString` takes a null value. Otherwise the method
    // follows the stored type exactly: an int32 7 goes through `putInt`, an int64 7 through
    // `putLong`.
    if (std::holds_alternative<std::monostate>(value) || std::holds_alternative<std::string>(value)) return "putString";
    if (std::holds_alternative<bool>(value)) return "putBoolean";
    if (std::holds_alternative<std::int32_t>(value)) return "putInt";
    if (std::holds_alternative<std::int64_t>(value)) return "putLong";
    if (std::holds_alternative<float>(value)) return "putFloat";
    if (std::holds_alternative<double>(value)) return "putDouble";
    return nullptr;
}

PluginObject ToBundle(const Platform::ValueMap& parameters) {
    const PluginObject bundle = PluginClass("android.os.Bundle").New();
    for (const auto& [key, value] : parameters) {
        if (const char* put = PutMethodFor(value)) bundle.Call(put, key, value);
    }
    return bundle;
}

}  // namespace

void AndroidFirebase::Describe(TypeBuilder<AndroidFirebase>& type) {
    type.Base<IFirebase>();
}

void AndroidFirebase::Initialize() {
    if (isInitialized) return;
    const auto instance = Analytics().Call<PluginObject>("getInstance");
    // The listener is set before the id is asked for, so that an early answer is not lost.
    instance.Call("setEngineProxyListener", AndroidFirebaseNativeProxy(this));
    instance.Call("getAppInstanceId");
    // If the start is already over, waiting for its event would be in vain, so the set-up runs at
    // once.
    if (Core::IsInitialized()) {
        SetUpConsent();
    } else {
        Core::initializationSucceeded.Subscribe(this, &AndroidFirebase::SetUpConsent);
    }
    isInitialized = true;
}

void AndroidFirebase::Deinitialize() {
    isInitialized = false;
    Core::initializationSucceeded.UnsubscribeAll(this);
    // This needs the pointer, so it comes before the reset. The pointer is null if the consent
    // service was never found.
    if (consentService) consentService->consentChanged.UnsubscribeAll(this);
    consentService = nullptr;
}

void AndroidFirebase::SetUpConsent() {
    // Dropping the subscription first keeps a later start of the core from running the set-up
    // again.
    Core::initializationSucceeded.UnsubscribeAll(this);
    consentService = Core::GetService<IConsentService>();
    ApplyFirebaseConsent();
    if (consentService) consentService->consentChanged.Subscribe(this, &AndroidFirebase::OnConsentChanged);
    ApplyGoogleAnalyticsConsent();
}

void AndroidFirebase::OnConsentChanged(ConsentType kind) {
    if (!Overlaps(kind, ConsentType::Legal)) return;
    ApplyFirebaseConsent();
    ApplyGoogleAnalyticsConsent();
}

void AndroidFirebase::ApplyFirebaseConsent() {
    const ConsentStatus status = StatusOf(usercentricsID);
    // Unknown leaves the SDK's setting as it is; Denied and Unavailable both turn consent off.
    if (status != ConsentStatus::Unknown) SetConsent(status == ConsentStatus::Granted);
}

void AndroidFirebase::ApplyGoogleAnalyticsConsent() {
    switch (StatusOf(googleAnalyticsUsercentricsID)) {
        case ConsentStatus::Granted:
            SetUserPropertyString(personalizedAdsProperty, "true");
            return Log::Info("Google Analytics for Firebase consent status granted.");
        case ConsentStatus::Denied:
            SetUserPropertyString(personalizedAdsProperty, "false");
            return Log::Info("Google Analytics for Firebase consent status denied.");
        case ConsentStatus::Unavailable:
            return Log::Warning("Google Analytics for Firebase consent status is unavailable.");
        case ConsentStatus::Unknown: return;
    }
    throw ArgumentError("The consent status is out of range.");
}

ConsentStatus AndroidFirebase::StatusOf(const char* serviceId) {
    // The lookup is repeated while no service is known, so a call made before `SetUpConsent` can
    // already find one. Without a service the status is Unknown.
    if (!consentService) consentService = Core::GetService<IConsentService>();
    return consentService ? consentService->GetConsentStatus(serviceId) : ConsentStatus::Unknown;
}

void AndroidFirebase::WarnWithoutConsent() {
    const ConsentStatus status = StatusOf(usercentricsID);
    if (status != ConsentStatus::Granted) {
        Log::WarningFormat("Firebase Consent Status is '{0}'. Won't log Firebase events.", status);
    }
}

void AndroidFirebase::LogEvent(const std::string& eventName) {
    WarnWithoutConsent();
    Analytics().Call("logEvent", eventName);
}

void AndroidFirebase::LogEvent(const std::string& eventName, const Platform::ValueMap& parameters) {
    WarnWithoutConsent();
    Analytics().Call("logEvent", eventName, ToBundle(parameters));
}

void AndroidFirebase::LogEventOnce(const std::string& eventName) {
    const std::string key = "event_" + eventName + "_tracked";
    // The event "intro" is remembered under "event_intro_tracked"; any value but 0 stops it.
    if (Preferences::GetInt(key) != 0) return;
    Preferences::SetInt(key, 1);
    LogEvent(eventName);
}

void AndroidFirebase::SetConsent(bool consent) {
    // `exchange` stores the new value first, so listeners that ask `HasConsent` see it. The event
    // is raised only on a change, but Java is told each time: a first `SetConsent(false)` equals
    // the starting value and still reaches the SDK.
    if (std::exchange(hasConsent, consent) != consent) hasConsentChanged.Raise(consent);
    Analytics().Call("setConsent", consent);
}

void AndroidFirebase::SetUserId(const std::string& userID) {
    Analytics().Call("setUserId", userID);
}

void AndroidFirebase::SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) {
    Analytics().Call("setUserProperty", name, value);
}

void AndroidFirebase::SetSessionTimeoutDuration(std::int64_t seconds) {
    // Seconds come in and milliseconds go out: 1800 becomes 1800000.
    Analytics().Call("setSessionTimeoutDuration", seconds * millisecondsPerSecond);
}

}  // namespace sw::Halvex
