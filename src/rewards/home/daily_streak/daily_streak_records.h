#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/type.h"

// The bodies of the daily check-in endpoints. Days are "yyyy-MM-dd" texts.
namespace sw::TindraWeb3SDK {

/// One row of the reward table, and one tile of the streak strip.
struct StreakData {
    static void Describe(TypeBuilder<StreakData>& type);

    /// Position in a run of consecutive days, from 1.
    int streak = 0;
    /// ORV.
    int reward = 0;
    /// The day that the entry stands for; none for a coming day.
    std::optional<std::string> claimDate;

    bool operator==(const StreakData&) const = default;
};

struct DailyRewardData {
    static void Describe(TypeBuilder<DailyRewardData>& type);

    int streak = 0;
    int reward = 0;
    std::string nextAvailableDate;
    int totalRewardsClaimed = 0;
    std::optional<std::vector<std::string>> claimedDays;
    std::optional<std::vector<std::string>> unclaimedDays;
    int maxStreak = 0;
    std::optional<std::vector<StreakData>> streaks;
};

struct DailyStreakResponse {
    static void Describe(TypeBuilder<DailyStreakResponse>& type);

    bool success = false;
    std::string message;
    std::string error;
    std::optional<DailyRewardData> data;
};

struct UnclaimedDaysData {
    static void Describe(TypeBuilder<UnclaimedDaysData>& type);

    std::string currentStreak;
    std::optional<std::vector<std::string>> unclaimedDays;
};

struct GetUnclaimedDaysResponse {
    static void Describe(TypeBuilder<GetUnclaimedDaysResponse>& type);

    bool success = false;
    std::string message;
    std::string error;
    std::optional<UnclaimedDaysData> data;
};

}  // namespace sw::TindraWeb3SDK
