/*
 * Registers the members of the check-in bodies with the type builder, each under the name of its
 * member. The structs nest: a response holds its data, and the reward data holds rows of
 * StreakData.
 */
#include "rewards/home/daily_streak/daily_streak_records.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void StreakData::Describe(TypeBuilder<StreakData>& type) {
    type.Field("streak", &StreakData::streak);
    type.Field("reward", &StreakData::reward);
    // Empty in an entry for a coming day, and the manager relies on that to tell such days apart.
    type.Field("claimDate", &StreakData::claimDate);
}

void DailyRewardData::Describe(TypeBuilder<DailyRewardData>& type) {
    type.Field("streak", &DailyRewardData::streak);
    type.Field("reward", &DailyRewardData::reward);
    type.Field("nextAvailableDate", &DailyRewardData::nextAvailableDate);
    type.Field("totalRewardsClaimed", &DailyRewardData::totalRewardsClaimed);
    type.Field("claimedDays", &DailyRewardData::claimedDays);
    // Merged with claimedDays to number the runs, and used alone for the days waiting on the
    // strip.
    type.Field("unclaimedDays", &DailyRewardData::unclaimedDays);
    type.Field("maxStreak", &DailyRewardData::maxStreak);
    // The table searched for the reward of a streak number; without it the rewards shown are 0.
    type.Field("streaks", &DailyRewardData::streaks);
}

void DailyStreakResponse::Describe(TypeBuilder<DailyStreakResponse>& type) {
    type.Field("success", &DailyStreakResponse::success);
    type.Field("message", &DailyStreakResponse::message);
    type.Field("error", &DailyStreakResponse::error);
    // May be missing even when success is true; the manager stores an answer only when both are
    // there.
    type.Field("data", &DailyStreakResponse::data);
}

void UnclaimedDaysData::Describe(TypeBuilder<UnclaimedDaysData>& type) {
    // A text here, while the streak in DailyRewardData is an integer.
    type.Field("currentStreak", &UnclaimedDaysData::currentStreak);
    type.Field("unclaimedDays", &UnclaimedDaysData::unclaimedDays);
}

void GetUnclaimedDaysResponse::Describe(TypeBuilder<GetUnclaimedDaysResponse>& type) {
    type.Field("success", &GetUnclaimedDaysResponse::success);
    type.Field("message", &GetUnclaimedDaysResponse::message);
    type.Field("error", &GetUnclaimedDaysResponse::error);
    type.Field("data", &GetUnclaimedDaysResponse::data);
}

}  // namespace sw::TindraWeb3SDK
