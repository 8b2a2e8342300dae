#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "rewards/core/session/user.h"
#include "rewards/home/daily_streak/daily_streak_records.h"

namespace sw::TindraWeb3SDK {

/// The daily check-in. It checks the player in when it starts, numbers every known day by its place in a run of
/// consecutive days, and builds the strip's list: the days waiting to be claimed, today, and the coming days. Days are
/// compared as "yyyy-MM-dd" texts, and today is the UTC day. Each sign-in checks in again.
class DailyStreakManager final : public Component {
public:
    using CheckInCallback = std::function<void(bool success, const std::optional<DailyRewardData>& data,
                                               const std::optional<std::vector<StreakData>>& streaks)>;
    /// With the answer's message, or nothing when no answer came.
    using ClaimCallback = std::function<void(const std::optional<std::string>& message,
                                             const std::optional<DailyStreakResponse>& response)>;
    using UnclaimedCallback =
        std::function<void(bool success, const std::optional<std::vector<std::string>>& unclaimedDays)>;

    static void Describe(TypeBuilder<DailyStreakManager>& type);
    static Ref<DailyStreakManager> Instance() { return instance; }
    static inline Event<> InstanceCreated;
    /// When the first check-in has ended, however it ended.
    Event<> Initialized;

    bool IsInitialized() const { return isInitialized; }
    void Initialize();
    void Deinitialize();

    void ProcessCheckIn(int streaksToShow, CheckInCallback callback = {});
    /// From the cache once a check-in has succeeded, unless `forceRefresh`. A negative length is the default one.
    void CheckIn(int streaksToShow, CheckInCallback callback, bool forceRefresh = false);
    void ClaimDailyReward(std::string date, ClaimCallback callback = {});
    void GetUnclaimedDays(UnclaimedCallback callback);

    int GetRewardForStreak(int streak) const;
    bool IsClaimed(const StreakData& data) const;
    bool IsCurrent(const StreakData& data) const;
    bool IsClaimable(const StreakData& data) const;
    bool IsUnclaimed(const StreakData& data) const;
    bool IsUpcoming(const StreakData& data) const;

    const std::optional<DailyRewardData>& CachedData() const { return cachedData; }
    const std::vector<StreakData>& StreaksToDisplay() const { return streaksToDisplay; }
    /// The place of a known day in its run; 0 for an unknown one.
    int StreakOf(const std::string& date) const;

    int defaultDisplayedStreaksNumber = 7;

protected:
    void OnCreated() override;
    void OnStarted() override { Initialize(); }
    void OnDestroyed() override { Deinitialize(); }
    void OnQuit() override { Deinitialize(); }

private:
    void MarkInitialized();
    void OnUserLoggedIn(const std::optional<User>& user);
    void Store(const DailyRewardData& data, int streaksToShow);
    void MapStreaksFromDates();
    std::vector<StreakData> BuildStreakDisplayList(int streaksToShow) const;

    static inline Ref<DailyStreakManager> instance;
    bool isInitialized = false;
    std::optional<DailyRewardData> cachedData;
    std::vector<StreakData> streaksToDisplay;
    std::map<std::string, int> dateToStreak;
    std::map<int, std::string> streakToDate;
};

}  // namespace sw::TindraWeb3SDK
