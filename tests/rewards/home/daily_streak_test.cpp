#include <gmock/gmock.h>

#include "base/date_time.h"
#include "base/json.h"
#include "rewards/home/daily_streak/daily_streak_api.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

DailyStreakManager& Manager() {
    return *DailyStreakManager::Instance();
}

std::string Day(int fromToday) {
    return DateTime::UtcNow().Date().AddDays(fromToday).ToString("yyyy-MM-dd");
}

/// "position:reward@day", with "-" for a coming day.
std::vector<std::string> Strip(const std::vector<StreakData>& list) {
    std::vector<std::string> tiles;
    for (const StreakData& tile : list) {
        tiles.push_back(std::to_string(tile.streak) + ":" + std::to_string(tile.reward) + "@" +
                        tile.claimDate.value_or("-"));
    }
    return tiles;
}

/// Signs in a guest who checked in on the `days` days before today, and checks in again so that today counts.
void SignInAfter(int days) {
    SignInHomeGuest();
    if (days > 0) SetSwitch("checked_in " + std::to_string(days));
    bool done = false;
    Manager().CheckIn(-1, [&](bool, const auto&, const auto&) { done = true; }, true);
    EXPECT_TRUE(RunUntil([&] { return done; }));
}

TEST(DailyStreakAPI, NormalizesDates) {
    std::string day;
    EXPECT_TRUE(DailyStreakAPI::TryNormalizeDate("2025-03-07", day));
    EXPECT_EQ(day, "2025-03-07");
    EXPECT_TRUE(DailyStreakAPI::TryNormalizeDate("2025-03-07T23:30:00-02:00", day));
    EXPECT_EQ(day, "2025-03-08");
    for (const char* wrong : {"", "yesterday", "2025-02-30"}) {
        EXPECT_FALSE(DailyStreakAPI::TryNormalizeDate(wrong, day)) << wrong;
        EXPECT_EQ(day, "");
    }
}

TEST(DailyStreakManager, AFirstDayShowsTodayAndTheWeekAhead) {
    SignInAfter(0);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_THAT(Strip(Manager().StreaksToDisplay()),
                ElementsAre("1:10@" + Day(0), "2:20@-", "3:30@-", "4:40@-", "5:50@-", "6:60@-", "7:70@-"));
    EXPECT_TRUE(Manager().IsClaimable(Manager().StreaksToDisplay()[0]));
    EXPECT_TRUE(Manager().IsUpcoming(Manager().StreaksToDisplay()[1]));
}

TEST(DailyStreakManager, ClaimsPayTheirPositionOnce) {
    SignInAfter(2);
    EXPECT_THAT(Strip(Manager().StreaksToDisplay()), ElementsAre("1:10@" + Day(-2), "2:20@" + Day(-1), "3:30@" + Day(0),
                                                                 "4:40@-", "5:50@-", "6:60@-", "7:70@-"));
    std::vector<std::string> messages;
    const auto note = [&](const auto& message, const auto& response) {
        messages.push_back(message.value_or("none") + (response && response->success ? " ok" : " refused"));
    };
    Manager().ClaimDailyReward(Day(-1), note);
    Manager().ClaimDailyReward(Day(-1) + "T08:00:00Z", note);
    Manager().ClaimDailyReward("soon", note);
    Frames(3);
    // The one that is no date is refused before anything is sent.
    EXPECT_THAT(messages, ElementsAre("Unable to claim reward. Try again later. refused", "Reward claimed! ok",
                                      "That day's reward has already been claimed. refused"));
    EXPECT_EQ(TheServers().ledger.Balance(TheServers().accounts.Player(), Sandbox::Currency::Orv), 20);
    EXPECT_EQ(TheJournal().Requests("/daily-rewards/claim").size(), 2u);
    EXPECT_TRUE(Manager().IsClaimed({2, 20, Day(-1)}));
    // A claimed day leaves the strip.
    EXPECT_EQ(Strip(Manager().StreaksToDisplay()).at(1), "3:30@" + Day(0));

    SetSwitch("fail status 500 path /daily-rewards/claim");
    Manager().ClaimDailyReward(Day(0), note);
    Frames(2);
    EXPECT_EQ(messages.back(), "Unable to claim reward. Try again later. refused");
}

TEST(DailyStreakManager, ComingDaysFollowTheirNumbers) {
    SignInAfter(98);
    bool done = false;
    Manager().CheckIn(101, [&](bool ok, const auto&, const auto& streaks) { done = ok && streaks->size() == 101; });
    EXPECT_TRUE(done);
    const std::vector<std::string> strip = Strip(Manager().StreaksToDisplay());
    // The reward table ends at the tenth day.
    EXPECT_EQ(strip.at(9), "10:100@" + Day(-89));
    EXPECT_EQ(strip.at(98), "99:0@" + Day(0));
    EXPECT_EQ(strip.at(99), "100:0@-");
    EXPECT_EQ(strip.at(100), "101:0@-");
}

TEST(DailyStreakManager, LeavesOutDaysThatReadAsNoDate) {
    SignInHomeGuest();
    Json rows = Json::array();
    for (int position = 1; position <= 7; ++position) rows.push_back({{"streak", position}, {"reward", 10 * position}});
    const Json state{{"streak", 2},
                     {"reward", 20},
                     {"nextAvailableDate", Day(1)},
                     {"totalRewardsClaimed", 0},
                     {"claimedDays", Json::array()},
                     {"unclaimedDays", {"yesterday", Day(-1), "2025-02-30", Day(0)}},
                     {"maxStreak", 2},
                     {"streaks", rows}};
    SetSwitch("fail status 200 path /daily-rewards/check-in body " +
              Json{{"success", true}, {"message", "Checked in"}, {"data", state}}.dump());
    bool done = false;
    Manager().CheckIn(-1, [&](bool ok, const auto&, const auto&) { done = ok; }, true);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_THAT(Strip(Manager().StreaksToDisplay()),
                ElementsAre("1:10@" + Day(-1), "2:20@" + Day(0), "3:30@-", "4:40@-", "5:50@-", "6:60@-", "7:70@-"));
}

TEST(DailyStreakManager, AFailedCheckInStillInitializes) {
    SetSwitch("fail status 500 path /daily-rewards/check-in");
    SignInHomeGuest();
    EXPECT_EQ(TakeErrors("[DailyRewards.CheckInAsync] Failed to get data from server."), 1);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_FALSE(Manager().CachedData());
    std::optional<bool> answer;
    SetSwitch("fail off");
    Manager().CheckIn(7, [&](bool ok, const auto&, const auto&) { answer = ok; });
    Frames(2);
    EXPECT_EQ(answer, true);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
