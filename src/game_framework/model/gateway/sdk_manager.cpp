/*
 * Brings up the game's side of the services in a fixed order and passes analytics events on.
 * Start-up waits for remote config and advertisements, then fetches the parameters, since review
 * mode is read from them, and only then asks for the banner. Analytics is not part of that wait,
 * so each event looks for its service itself.
 */
#include "game_framework/model/gateway/sdk_manager.h"

#include "ads/ad_service.h"
#include "base/format.h"
#include "base/rounding.h"
#include "base/version.h"
#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"
#include "engine/system/app_info.h"
#include "framework/core/core.h"
#include "framework/firebase/analytics.h"
#include "framework/firebase/remote_config.h"
#include "game_framework/model/gateway/running_service.h"

namespace sw::KVT {
namespace {

constexpr std::string_view timeInGameKey = "TIME_IN_GAME";

bool AreServicesRunning() {
    return RunningService<Halvex::IFirebaseRemoteConfigService>() &&
           RunningService<Halvex::Advertisements::IAdvertisementsService>();
}

bool IsUnderReview() {
    const std::string reviewed = SDKManager::RemoteConfig::GetParameter("REVIEW_MODE", "");
    bool isUnderReview = false;
    if (!reviewed.empty()) {
        // With "1.4.0" configured, app versions 1.4.0 and 1.5.0 count as under review and 1.3.9
        // does not. If parsing fails, the flag stays false.
        Guarded([&] { isUnderReview = Version::Parse(reviewed) <= Version::Parse(AppInfo::Version()); }, "REVIEW_MODE");
    }
    return isUnderReview;
}

}  // namespace

Task<> SDKManager::Manager::Initialize() {
    // Set before the first wait, so a second call in the meantime cannot start another time
    // counter.
    if (std::exchange(initialized, true)) co_return;
    co_await WaitUntil(AreServicesRunning);
    co_await RemoteConfig::Initialize();
    reviewMode = IsUnderReview();
    // Not awaited: the counter loops without end, and the banner request below would never be
    // reached.
    UpdateTimeInGame();
    Ads::showBanner();
    // A restart of the framework makes a new banner controller, which knows nothing of the request above.
    Halvex::Core::initializationSucceeded.Subscribe(&Ads::showBanner);
}

void SDKManager::Manager::CheckInitialized() {
    if (!initialized) Initialize();
}

int SDKManager::Manager::TimeInGame() {
    return Preferences::GetInt(timeInGameKey);
}

Task<> SDKManager::Manager::UpdateTimeInGame() {
    for (;;) {
        // Adding 1.0 makes the sum a double, so it cannot overflow; the cast then holds the
        // counter at the largest int.
        Preferences::SetInt(timeInGameKey, SaturatingCast<int>(TimeInGame() + 1.0));
        co_await Sleep(1);
    }
}

void SDKManager::Analytics::LogEvent(const std::string& eventName,
                                     const std::optional<Platform::ValueMap>& parameters) {
    try {
        const auto service = RunningService<Halvex::IFirebaseService>();
        if (!service) {
            EngineLog::Error("Firebase service is not initialized");
        } else if (parameters) {
            service->LogEvent(eventName, *parameters);
        } else {
            service->LogEvent(eventName);
        }
    } catch (...) {
        EngineLog::Error(Format("Failed to log event {0}: {1}", eventName, MessageOf(std::current_exception())));
    }
}

}  // namespace sw::KVT
