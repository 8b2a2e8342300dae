#include "framework/firebase/firebase_service.h"

#include "base/text.h"
#include "framework/core/service_declaration.h"
#include "framework/firebase/firebase_wrappers.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

IConsentConsumer* SharedConsumer() {
    return dynamic_cast<IConsentConsumer*>(&FirebaseWrapper::Firebase());
}

}  // namespace

void IFirebaseService::Describe(TypeBuilder<IFirebaseService>& type) {
    DescribeService(type).Identifying().FailsTheStart();
}

void IFirebaseMessagingService::Describe(TypeBuilder<IFirebaseMessagingService>& type) {
    DescribeService(type).Identifying();
}

void FirebaseService::Describe(TypeBuilder<FirebaseService>& type) {
    DescribeService<IFirebaseService>(type).Requires<IConsentService>();
}

void FirebaseService::OnInitialize() {
    if (IConsentConsumer* consumer = SharedConsumer()) {
        consumer->hasConsentChanged.Subscribe(this, [this](bool consent) { hasConsentChanged.Raise(consent); });
    }
    FirebaseWrapper::Firebase().Initialize();
}

void FirebaseService::OnDeinitialize() {
    if (IConsentConsumer* consumer = SharedConsumer()) consumer->hasConsentChanged.UnsubscribeAll(this);
    FirebaseWrapper::Firebase().Deinitialize();
}

void FirebaseService::LogEvent(const std::string& eventName) {
    FirebaseWrapper::Firebase().LogEvent(eventName);
}

void FirebaseService::LogEvent(const std::string& eventName, const Platform::ValueMap& parameters) {
    FirebaseWrapper::Firebase().LogEvent(eventName, parameters);
}

void FirebaseService::LogEventOnce(const std::string& eventName) {
    FirebaseWrapper::Firebase().LogEventOnce(eventName);
}

void FirebaseService::SetConsent(bool consent) {
    FirebaseWrapper::Firebase().SetConsent(consent);
}

void FirebaseService::SetUserId(const std::string& userID) {
    FirebaseWrapper::Firebase().SetUserId(userID);
}

void FirebaseService::SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) {
    std::optional<std::string> sent = value;
    if (!value) {
        Log::WarningFormat("User-property '{0}' received a null value – passing null (clears property).", name);
    } else if (Utf8Length(*value) > userPropertyValueMaxLength) {
        sent = Utf8Substring(*value, 0, userPropertyValueMaxLength);
        Log::InfoFormat(
            "Length of the value for '{0}' User Property exceeded {1} characters and will be truncated before sending "
            "to Firebase. Original value: '{2}', Truncated value: '{3}'.",
            name, userPropertyValueMaxLength, value, sent);
    }
    FirebaseWrapper::Firebase().SetUserPropertyString(name, sent);
}

std::string FirebaseService::AppInstanceId() const {
    return FirebaseWrapper::Firebase().AppInstanceId();
}

void FirebaseService::SetAppInstanceId(std::string id) {
    FirebaseWrapper::Firebase().SetAppInstanceId(std::move(id));
}

void FirebaseService::SetSessionTimeoutDuration(std::int64_t seconds) {
    FirebaseWrapper::Firebase().SetSessionTimeoutDuration(seconds);
}

bool FirebaseService::HasConsent() const {
    const IConsentConsumer* consumer = SharedConsumer();
    return consumer && consumer->HasConsent();
}

}  // namespace sw::Halvex
