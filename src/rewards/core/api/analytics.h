#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "base/ordered_map.h"
#include "base/task.h"

namespace sw::TindraWeb3SDK {

using AnalyticsParameters = OrderedMap<std::string, std::variant<std::string, bool, std::int64_t, float, double>>;

/// The platform's event store. It gets every value as text.
class AnalyticsAPI {
public:
    /// Never fails: an event that cannot be sent is lost.
    static Task<> LogEvent(std::string eventName, AnalyticsParameters parameters = {});
};

class AnalyticsManager {
public:
    /// To the application's analytics and to the platform: `LogEvent("user_spun_wheel", {{"amount", 5}})`.
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters = {});
};

}  // namespace sw::TindraWeb3SDK
