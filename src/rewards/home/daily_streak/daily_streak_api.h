#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/cancellation.h"
#include "base/task.h"
#include "rewards/home/daily_streak/daily_streak_records.h"

namespace sw::TindraWeb3SDK {

/// The daily check-in endpoints. Nothing is thrown: a check-in or a listing that fails gives nothing, and a claim that
/// fails gives a refusal with a message for the player.
class DailyStreakAPI {
public:
    /// A body whose `success` is false is handed back too.
    static Task<std::optional<DailyStreakResponse>> CheckInAsync();
    /// Sends the day as "yyyy-MM-dd"; a text that is no date is refused without a request.
    static Task<std::optional<DailyStreakResponse>> ClaimDailyRewardAsync(std::string date);
    static Task<std::optional<GetUnclaimedDaysResponse>> GetUnclaimedDaysAsync();

    /// Reads "yyyy-MM-dd" exactly, or else any date and time (UTC unless it says otherwise), and writes its UTC day.
    static bool TryNormalizeDate(std::string_view input, std::string& normalizedDate);

private:
    /// Nothing cancels it.
    static inline CancellationSource cts;
};

}  // namespace sw::TindraWeb3SDK
