#pragma once

#include <string>

#include "base/task.h"
#include "platform/value_map.h"

namespace sw::TindraWeb3SDK {

/// The platform's event store. It gets every value as text.
class AnalyticsAPI {
public:
    /// Never fails: an event that cannot be sent is lost.
    static Task<> LogEvent(std::string eventName, Platform::ValueMap parameters = {});
};

class AnalyticsManager {
public:
    /// To the application's analytics and to the platform: `LogEvent("user_spun_wheel", {{"amount", 5}})`.
    static void LogEvent(const std::string& eventName, const Platform::ValueMap& parameters = {});
};

}  // namespace sw::TindraWeb3SDK
