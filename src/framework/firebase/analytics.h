#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "framework/core/service.h"
#include "platform/value_map.h"

namespace sw::Halvex {

/// What the Firebase service and the implementation behind it both offer.
class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;

    // An event without consent is warned about and passed on; the SDK drops it.
    virtual void LogEvent(const std::string& eventName) = 0;
    /// Leaves out values that are no text, number, truth value or null.
    virtual void LogEvent(const std::string& eventName, const Platform::ValueMap& parameters) = 0;
    /// Once for the installation.
    virtual void LogEventOnce(const std::string& eventName) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetUserId(const std::string& userID) = 0;
    /// No value clears the property.
    virtual void SetUserPropertyString(const std::string& name, const std::optional<std::string>& value) = 0;
    /// Empty until the SDK has told it.
    virtual std::string AppInstanceId() const = 0;
    virtual void SetAppInstanceId(std::string id) = 0;
};

class IFirebaseService : public virtual ICoreService, public IFirebaseAnalytics {
public:
    static void Describe(TypeBuilder<IFirebaseService>& type);
};

class IFirebaseCrashlyticsService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IFirebaseCrashlyticsService>& type);

    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCustomKey(const std::string& key, std::int32_t value) = 0;
    virtual void SetCustomKey(const std::string& key, float value) = 0;
    virtual void SetCustomKey(const std::string& key, bool value) = 0;
    /// Keeps a literal from being taken for a truth value.
    void SetCustomKey(const std::string& key, const char* value) { SetCustomKey(key, std::string(value)); }
    virtual void LogMessage(const std::string& message) = 0;
    virtual void SetUserId(const std::string& identifier) = 0;
    /// Obsolete: sends nothing.
    virtual void LogException(const std::exception& ex) = 0;
    virtual void LogException(const std::string& text) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

/// Push messaging, which this application does not ship.
class IFirebaseMessagingService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IFirebaseMessagingService>& type);

    /// Empty until it is received.
    virtual std::string PushToken() const = 0;

    Event<const std::string&> tokenReceived;
};

}  // namespace sw::Halvex
