#include "rewards/core/api/session_tracker_api.h"

#include <nlohmann/json.hpp>

#include "engine/system/app_info.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr double pingIntervalSeconds = 120;

struct SessionTrackerData {
    static void Describe(TypeBuilder<SessionTrackerData>& type) { type.Field("success", &SessionTrackerData::success); }

    bool success = false;
};

HttpHeaders Getheaders() {
    return LoginHeaders();
}

Task<> PingSessionTracker() {
    bool success = false;
    try {
        static const std::string extension = TindraWeb3Settings::BaseUrl() + "api/web3/consumer-score";
        const auto response = co_await RequestHandler::DoPost<SessionTrackerData>(
            extension + "/play-session", Json{{"gameId", AppInfo::PackageId()}}, Getheaders());
        success = response.data && response.data->success;
    } catch (...) {
        ReportException(std::current_exception(), "[SESSION TRACKER]");
    }
    DebugLog("[SESSION TRACKER] pinged session tracker {0}", success);
}

}  // namespace

void SessionTrackerAPI::StartSessionTracker() {
    if (std::exchange(isTracking, true)) return;
    Track(++latestRun);
}

void SessionTrackerAPI::StopSessionTracker() {
    isTracking = false;
}

Task<> SessionTrackerAPI::Track(int run) {
    while (isTracking && run == latestRun) {
        co_await PingSessionTracker();
        co_await Delay(pingIntervalSeconds);
        DebugLog("[SESSION TRACKER] Pinging session tracker");
    }
}

}  // namespace sw::TindraWeb3SDK
