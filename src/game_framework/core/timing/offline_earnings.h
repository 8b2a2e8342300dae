#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace sw::KVT {

/// Measures an absence on the device's local clock, from a stamp in the preference "offlineTime-<id>".
class SimpleOfflineEarnings {
public:
    static constexpr float defaultMinHours = 0.01f;
    static constexpr float defaultMaxHours = 12;

    explicit SimpleOfflineEarnings(std::string itsId, float minHours = defaultMinHours,
                                   float maxHours = defaultMaxHours)
        : minOfflineTime(minHours), maxOfflineTime(maxHours), id(std::move(itsId)) {}

    void SaveOfflineTime() const;
    /// Renews the stamp, then reports the hours since the old one unless they are below the minimum.
    void CheckOfflineTime() const;

    std::function<void(double hours)> onOfflineEarnings;
    float minOfflineTime;
    /// A longer absence is reported as this.
    float maxOfflineTime;
    std::string id;

private:
    std::string EntryName() const { return "offlineTime-" + id; }
    double HoursSinceStamp() const;
};

/// Stamps and checks as the application comes and goes, under its object's name. The absence before a launch is
/// reported right after the first scene's creation, so set the callback in an `OnCreated`.
class SimpleOfflineEarningsManager : public Component {
public:
    static void Describe(TypeBuilder<SimpleOfflineEarningsManager>& type);

    /// The one created last.
    static inline Ref<SimpleOfflineEarningsManager> instance;

    std::function<void(double hours)> onOfflineEarnings;
    float minOfflineTime = SimpleOfflineEarnings::defaultMinHours;
    float maxOfflineTime = SimpleOfflineEarnings::defaultMaxHours;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override { OnPause(true); }

private:
    std::optional<SimpleOfflineEarnings> offlineEarnings;
    bool completedFirstLaunch = false;
};

}  // namespace sw::KVT
