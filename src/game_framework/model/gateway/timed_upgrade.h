#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/event.h"
#include "game_framework/core/singletons.h"
#include "game_framework/model/gateway/ad_variant.h"

namespace sw {
class Sprite;
}

namespace sw::KVT {

/// A boost that runs on the wall clock, and so also while the application is closed.
struct TimedUpgrade {
    static void Describe(TypeBuilder<TimedUpgrade>& type);

    /// Now for an empty `endTime`, long ago for an unreadable one.
    DateTime GetEndTime() const;
    /// Negative once past.
    double GetSecondsLeft() const;
    /// "2:05", without the hours. It stands still during a full-screen ad, whose time the boost gets back after it.
    std::string GetTimeLeftString() const;
    /// Makes the next tick end it, unless it is permanent.
    void ForceExpire();

    std::string id;
    std::string name;
    std::string longDescription;
    std::string affectDescription;
    std::shared_ptr<Sprite> icon;
    /// The most time left that an extension can bring it to; 0 for no limit.
    double maxSeconds = 600;
    /// Ends whenever the application starts, resumes or regains focus.
    bool expireOnAppReload = false;
    AdVariantReference adVariant;
    bool isActive = false;
    bool isPermament = false;
    /// Local time to the second: "01/31/2026 13:45:00".
    std::string endTime;

    Event<> onBegin;
    Event<> onExpire;
    /// When its time changes, and at every tick while it runs.
    Event<> onValueChanged;
};

/// Holds, ticks and saves the boosts. Time spent in a full-screen ad is given back to those that run.
class TimedUpgradeManager : public SafeInstancedComponent<TimedUpgradeManager> {
public:
    static void Describe(TypeBuilder<TimedUpgradeManager>& type);

    /// Null for an unknown id, or without a manager.
    static std::shared_ptr<TimedUpgrade> Get(std::string_view id);
    /// Starts a boost for the full time, or extends one that runs. Throws `ArgumentError` for an unknown id.
    static std::shared_ptr<TimedUpgrade> Add(std::string_view id, double seconds, bool permament = false);

    virtual std::shared_ptr<TimedUpgrade> _Add(std::string_view id, double seconds, bool permament);
    /// The next tick saves it.
    virtual void AddTimeToActiveUpgrades(float seconds);
    /// Also saves.
    virtual void ClearExpired();
    /// The time of the full-screen ad on screen, which is added to the running boosts when it ends; 0 without one.
    static double SecondsOwed();

    std::vector<std::shared_ptr<TimedUpgrade>> upgrades;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

private:
    struct SaveFile;
    /// What is read back of a saved boost.
    struct SavedState {
        static void Describe(TypeBuilder<SavedState>& type);

        std::string id;
        std::string endTime;
        bool isActive = false;
        bool isPermament = false;
    };

    void OnFrame() override;
    std::shared_ptr<TimedUpgrade> Find(std::string_view id) const;
    void ExpireOnReload();
    Task<> WatchAds();
    void OnFullscreenAdShown(bool shown);
    void Load();
    void Save();

    std::vector<SavedState> lastSaved;
    bool isWatchingAd = false;
    double adWatchTime = 0;
    double lastTick = 0;
};

}  // namespace sw::KVT
