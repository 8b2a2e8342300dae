/*
 * Runs timed boosts by comparing a stored end time with the wall clock, and saves their state in
 * the preferences. On creation the manager loads the save and ends what ran out meanwhile; after
 * start it raises onBegin for active boosts and begins to listen for full-screen ads. _Add starts
 * or extends a boost, and OnFrame ticks about once a second to expire boosts and announce new
 * times. While an ad is shown the tick pauses and adWatchTime gathers its duration. A boost stays
 * active past its end time until ClearExpired ends it and raises onExpire.
 */
#include "game_framework/model/gateway/timed_upgrade.h"

#include <algorithm>

#include "ads/ad_service.h"
#include "base/clock.h"
#include "base/json_record.h"
#include "engine/render/sprite.h"
#include "engine/storage/preferences.h"
#include "framework/core/core.h"
#include "game_framework/core/timing/invoker.h"

namespace sw::KVT {
namespace {

constexpr std::string_view saveKey = "TimedUpgrades";
constexpr std::string_view unreadableSave = "The saved value \"TimedUpgrades\" cannot be read";
constexpr double tickSeconds = 1;

// A permanent boost has an end time too, but it is ignored: this test keeps such a boost out of
// expiry and out of the time added after ads.
bool IsCountingDown(const TimedUpgrade& upgrade) {
    return upgrade.isActive && !upgrade.isPermament;
}

void Extend(TimedUpgrade& upgrade, double seconds) {
    // An overdue boost stays active until the next tick.
    const DateTime now = DateTime::Now();
    // Counts from now if the end has passed, so overdue seconds are not taken off the added time.
    const DateTime from = std::max(upgrade.GetEndTime(), now);
    if (upgrade.maxSeconds != 0) {
        // With maxSeconds 600 and 500 seconds left, room is 100, so adding 300 brings the boost to
        // 600. A start is not capped, so 900 may be left; room is then -300, and without the
        // return the minimum would shorten the boost.
        const double room = upgrade.maxSeconds - (from - now).TotalSeconds();
        if (room <= 0) return;
        seconds = std::min(seconds, room);
    }
    upgrade.endTime = from.AddSeconds(seconds).ToString();
}

}  // namespace

// These names are also the save format: Save writes a boost through this list, and SavedState
// reads id, endTime, isActive and isPermament back. A rename of those four must be made in both
// lists, and older saves would no longer match it.
void TimedUpgrade::Describe(TypeBuilder<TimedUpgrade>& type) {
    type.Field("id", &TimedUpgrade::id);
    type.Field("name", &TimedUpgrade::name);
    type.Field("longDescription", &TimedUpgrade::longDescription);
    type.Field("affectDescription", &TimedUpgrade::affectDescription);
    type.Field("icon", &TimedUpgrade::icon);
    type.Field("maxSeconds", &TimedUpgrade::maxSeconds);
    type.Field("expireOnAppReload", &TimedUpgrade::expireOnAppReload);
    type.Field("adVariant", &TimedUpgrade::adVariant);
    type.Field("isActive", &TimedUpgrade::isActive);
    type.Field("isPermament", &TimedUpgrade::isPermament);
    type.Field("endTime", &TimedUpgrade::endTime);
}

DateTime TimedUpgrade::GetEndTime() const {
    return endTime.empty() ? DateTime::Now() : DateTime::TryParse(endTime).value_or(DateTime::MinValue());
}

double TimedUpgrade::GetSecondsLeft() const {
    const DateTime end = GetEndTime();
    return (end - DateTime::Now()).TotalSeconds();
}

std::string TimedUpgrade::GetTimeLeftString() const {
    const double owed = isActive && !isPermament ? TimedUpgradeManager::SecondsOwed() : 0;
    // A boost with 3700 seconds left, which is 1 hour, 1 minute and 40 seconds, reads "1:40". The
    // floor of 0 covers an overdue boost that still waits for its tick.
    const TimeSpan left = TimeSpan::FromSeconds(std::max(GetSecondsLeft() + owed, 0.0));
    return Format("{0:D1}:{1:D2}", left.Minutes(), left.Seconds());
}

// Leaves isActive alone, so that ClearExpired still finds the boost and raises onExpire.
void TimedUpgrade::ForceExpire() {
    if (!isPermament) endTime = DateTime::MinValue().ToString();
}

/// Its entries stay JSON, so that a damaged one does not take the others with it.
struct TimedUpgradeManager::SaveFile {
    static void Describe(TypeBuilder<SaveFile>& type) { type.Field("data", &SaveFile::data); }

    std::vector<Json> data;
};

void TimedUpgradeManager::SavedState::Describe(TypeBuilder<SavedState>& type) {
    type.Field("id", &SavedState::id);
    type.Field("endTime", &SavedState::endTime);
    type.Field("isActive", &SavedState::isActive);
    type.Field("isPermament", &SavedState::isPermament);
}

void TimedUpgradeManager::Describe(TypeBuilder<TimedUpgradeManager>& type) {
    type.Base<Component>();
    type.Field("upgrades", &TimedUpgradeManager::upgrades);
    type.Action(
        "Add",
        +[](TimedUpgradeManager& self, const std::string& id, double seconds) { self._Add(id, seconds, false); });
}

std::shared_ptr<TimedUpgrade> TimedUpgradeManager::Get(std::string_view id) {
    const auto manager = Instance();
    return manager ? manager->Find(id) : nullptr;
}

std::shared_ptr<TimedUpgrade> TimedUpgradeManager::Add(std::string_view id, double seconds, bool permament) {
    return Instance()->_Add(id, seconds, permament);
}

std::shared_ptr<TimedUpgrade> TimedUpgradeManager::_Add(std::string_view id, double seconds, bool permament) {
    const auto upgrade = Find(id);
    if (!upgrade) throw ArgumentError(Format("There is no boost with the id \"{0}\".", id));
    upgrade->isPermament = permament;
    if (upgrade->isActive) {
        Extend(*upgrade, seconds);
    } else {
        // Flag and end time are both set before onBegin, so its handlers see the finished state;
        // saving last takes in what they change.
        upgrade->isActive = true;
        upgrade->endTime = DateTime::Now().AddSeconds(seconds).ToString();
        upgrade->onBegin.Raise();
    }
    upgrade->onValueChanged.Raise();
    Save();
    return upgrade;
}

void TimedUpgradeManager::AddTimeToActiveUpgrades(float seconds) {
    for (const auto& upgrade : upgrades) {
        if (!IsCountingDown(*upgrade) || upgrade->GetSecondsLeft() < 0) continue;
        upgrade->endTime = upgrade->GetEndTime().AddSeconds(seconds).ToString();
        upgrade->onValueChanged.Raise();
    }
}

void TimedUpgradeManager::ClearExpired() {
    for (const auto& upgrade : upgrades) {
        if (!IsCountingDown(*upgrade) || upgrade->GetSecondsLeft() > 0) continue;
        // Cleared before the event, so a handler that calls _Add starts the boost anew instead of
        // extending it.
        upgrade->isActive = false;
        upgrade->onExpire.Raise();
    }
    Save();
}

double TimedUpgradeManager::SecondsOwed() {
    const auto manager = Instance();
    return manager && manager->isWatchingAd ? manager->adWatchTime : 0;
}

void TimedUpgradeManager::OnCreated() {
    SafeInstancedComponent::OnCreated();
    Guarded([this] { Load(); }, unreadableSave);
    // Ends boosts that ran out while the application was closed, before OnStarted raises onBegin
    // for the active ones.
    ClearExpired();
}

void TimedUpgradeManager::OnStarted() {
    CInvoker::InvokeDelayed(WhileAlive(this, [this] {
        ExpireOnReload();
        for (const auto& upgrade : upgrades) {
            if (upgrade->isActive) upgrade->onBegin.Raise();
        }
        WatchAds();
    }));
}

void TimedUpgradeManager::OnPause(bool paused) {
    if (!paused) ExpireOnReload();
}

void TimedUpgradeManager::OnFocus(bool focused) {
    if (focused) ExpireOnReload();
}

void TimedUpgradeManager::OnFrame() {
    // No tick runs under the ad, so none expires a boost while it is shown. Unscaled time goes on
    // counting even if the game's time scale is 0.
    if (isWatchingAd) {
        adWatchTime += Clock::UnscaledDeltaTime();
        return;
    }
    if (Clock::GameTime() - lastTick <= tickSeconds) return;
    lastTick = Clock::GameTime();
    // Expiry comes first, so a boost that ends in this tick is inactive by the loop below and gets
    // no onValueChanged there.
    ClearExpired();
    for (const auto& upgrade : upgrades) {
        if (upgrade->isActive) upgrade->onValueChanged.Raise();
    }
}

std::shared_ptr<TimedUpgrade> TimedUpgradeManager::Find(std::string_view id) const {
    const auto found = std::ranges::find(upgrades, id, &TimedUpgrade::id);
    return found == upgrades.end() ? nullptr : *found;
}

void TimedUpgradeManager::ExpireOnReload() {
    for (const auto& upgrade : upgrades) {
        if (upgrade->expireOnAppReload) upgrade->ForceExpire();
    }
}

// The service may appear after this manager has started, so this polls for it; the subscription
// needs the object itself.
Task<> TimedUpgradeManager::WatchAds() {
    const auto service = Halvex::Core::GetService<Halvex::Advertisements::IAdvertisementsService>;
    co_await WaitUntil([service] { return service() != nullptr; });
    service()->fullscreenAdShown.Subscribe(this, &TimedUpgradeManager::OnFullscreenAdShown);
}

void TimedUpgradeManager::OnFullscreenAdShown(bool shown) {
    isWatchingAd = shown;
    // The exchange hands over the gathered time and zeroes it, so the next ad counts from 0.
    if (!shown) AddTimeToActiveUpgrades(static_cast<float>(std::exchange(adWatchTime, 0)));
}

void TimedUpgradeManager::Load() {
    const std::string text = Preferences::GetString(saveKey);
    if (text.empty()) return;
    // Entries find their boost by id: an unknown id is skipped, and a boost without an entry keeps
    // its current values. Names, limits and other settings are not restored, although the save
    // holds them, so edits to them take effect over an old save.
    for (const Json& entry : FromJsonText<SaveFile>(text).data) {
        SavedState saved;
        if (!Guarded([&] { saved = FromJson<SavedState>(entry); }, unreadableSave)) continue;
        if (const auto upgrade = Find(saved.id)) {
            upgrade->endTime = saved.endTime;
            upgrade->isActive = saved.isActive;
            upgrade->isPermament = saved.isPermament;
        }
    }
}

void TimedUpgradeManager::Save() {
    // Every tick asks, and nearly none has anything new.
    const auto isSaved = [](const std::shared_ptr<TimedUpgrade>& upgrade, const SavedState& saved) {
        return upgrade->endTime == saved.endTime && upgrade->isActive == saved.isActive &&
               upgrade->isPermament == saved.isPermament;
    };
    // Compares by position, as lastSaved follows the order of upgrades. Load does not fill
    // lastSaved, so the first call with boosts present writes.
    if (std::ranges::equal(upgrades, lastSaved, isSaved)) return;

    SaveFile file;
    lastSaved.clear();
    for (const auto& upgrade : upgrades) {
        file.data.push_back(ToJson(*upgrade));
        // Reading the entry back makes this copy hold what Load would get from it.
        lastSaved.push_back(FromJson<SavedState>(file.data.back()));
    }
    Preferences::SetString(saveKey, ToJsonText(file));
}

}  // namespace sw::KVT
