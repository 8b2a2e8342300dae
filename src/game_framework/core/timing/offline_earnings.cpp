/*
 * Stores a time stamp when the application goes away and reports the hours passed when it comes
 * back. The manager owns one measuring object, feeds it pause, focus and quit events, and forwards
 * its report to its own callback.
 */
#include "game_framework/core/timing/offline_earnings.h"

#include "base/date_time.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"
#include "game_framework/core/timing/invoker.h"

namespace sw::KVT {

void SimpleOfflineEarnings::SaveOfflineTime() const {
    Preferences::SetString(EntryName(), DateTime::Now().ToString());
}

void SimpleOfflineEarnings::CheckOfflineTime() const {
    const double hours = HoursSinceStamp();
    // Has to follow the reading of the old stamp, or the absence would come out as about 0. With
    // the default limits, 20 hours are reported as 12, and 18 seconds (0.005 hours) are not
    // reported.
    SaveOfflineTime();
    if (hours >= minOfflineTime && onOfflineEarnings) onOfflineEarnings(std::min<double>(hours, maxOfflineTime));
}

double SimpleOfflineEarnings::HoursSinceStamp() const {
    if (!Preferences::HasKey(EntryName())) return 0;
    if (const auto stamp = DateTime::TryParse(Preferences::GetString(EntryName()))) {
        return (DateTime::Now() - *stamp).TotalHours();
    }
    EngineLog::Error(Format("The saved value \"{0}\" cannot be read: it is no date.", EntryName()));
    return 0;
}

void SimpleOfflineEarningsManager::Describe(TypeBuilder<SimpleOfflineEarningsManager>& type) {
    type.Base<Component>();
    type.Field("minOfflineTime", &SimpleOfflineEarningsManager::minOfflineTime);
    type.Field("maxOfflineTime", &SimpleOfflineEarningsManager::maxOfflineTime);
}

void SimpleOfflineEarningsManager::OnCreated() {
    instance = this;
    // The name and limits are copied here, so later changes to the manager's fields have no effect
    // on the measurement.
    offlineEarnings.emplace(Object().name, minOfflineTime, maxOfflineTime);
    offlineEarnings->onOfflineEarnings = [this](double hours) {
        // Read at the time of the report, so the callback may be set after creation. The copy
        // stays alive even if the callback replaces itself.
        if (const auto callback = onOfflineEarnings) callback(hours);
    };
}

void SimpleOfflineEarningsManager::OnStarted() {
    constexpr float launchSeconds = 1;
    CInvoker::InvokeDelayed(WhileAlive(this, [this] { completedFirstLaunch = true; }), launchSeconds);
}

void SimpleOfflineEarningsManager::OnPause(bool paused) {
    paused ? offlineEarnings.value().SaveOfflineTime() : offlineEarnings.value().CheckOfflineTime();
}

void SimpleOfflineEarningsManager::OnFocus(bool focused) {
    // Focus changes are ignored until the delayed call in OnStarted has run. When focus and pause
    // both report a return, the first renews the stamp, so the second normally finds too short an
    // absence to report.
    if (completedFirstLaunch) OnPause(!focused);
}

}  // namespace sw::KVT
