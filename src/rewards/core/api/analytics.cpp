#include "rewards/core/api/analytics.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/system/app_info.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr auto logPattern = "AnalyticsAPI: LogEvent: {0}, {1}";

struct AnalyticsResponse {
    static void Describe(TypeBuilder<AnalyticsResponse>& type) {
        type.Field("success", &AnalyticsResponse::success);
        type.Field("message", &AnalyticsResponse::message);
        type.Field("error", &AnalyticsResponse::error);
    }

    bool success = false;
    std::string message;
    std::string error;
};

Json AsTexts(const Platform::ValueMap& parameters) {
    Json texts = Json::object();
    for (const auto& [name, value] : parameters) texts[name] = Platform::ValueText(value);
    return texts;
}

Task<bool> Send(std::string eventName, Json data) {
    try {
        data["gameId"] = AppInfo::PackageId();
        const auto response = co_await RequestHandler::DoPost<AnalyticsResponse>(
            TindraWeb3Settings::BaseUrl() + "api/web3/analytics/create", Json{{"event", eventName}, {"data", data}},
            BearerHeaders(UserAPI::AccessToken()));
        co_return response.success;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("The analytics event {0} was not sent: {1}", eventName, error));
        co_return false;
    }
}

}  // namespace

Task<> AnalyticsAPI::LogEvent(std::string eventName, Platform::ValueMap parameters) {
    const Json data = AsTexts(parameters);
    const std::string dataText = JsonText(data);
    DebugLog(logPattern, eventName, dataText);
    if (co_await Send(eventName, data)) {
        DebugLog(logPattern, eventName, dataText);
    } else {
        DebugError(logPattern, eventName, dataText);
    }
}

void AnalyticsManager::LogEvent(const std::string& eventName, const Platform::ValueMap& parameters) {
    KVT::SDKManager::Analytics::LogEvent(eventName, parameters.empty() ? std::nullopt : std::optional(parameters));
    AnalyticsAPI::LogEvent(eventName, parameters);
}

}  // namespace sw::TindraWeb3SDK
