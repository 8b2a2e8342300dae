/*
 * Records one check-in per player and day and pays ORV that grows with the number of consecutive
 * days. A row in daily_checkins stays unclaimed while its claimedAt is null; claiming fills that
 * in, logs the amount in daily_claims and grants it through the ledger. Streaks are not stored:
 * they are worked out from the check-in rows whenever they are needed, so rows added for past days
 * count at once.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "sandbox/core/ids.h"
#include "sandbox/core/switches.h"
#include "sandbox/core/words.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

/// The ORV of each position in a run of days: 10 for the first, 20 for the second, up to the last row.
constexpr int rewardRows = 10;
constexpr int rewardStep = 10;

// Year, month and day with fixed widths sort as text in calendar order, which the ORDER BY day
// queries rely on. The same text is the key of the map from Positions.
std::string DayText(const DateTime& day) {
    return day.ToString("yyyy-MM-dd");
}

// In SQL, claimedAt IS NOT NULL yields 1 or 0, which is compared with the bound flag, so one query
// serves both the claimed and the unclaimed list.
std::vector<std::string> Days(Database& db, const std::string& user, bool claimed) {
    std::vector<std::string> days;
    for (const Json& row :
         db.Rows("SELECT day FROM daily_checkins WHERE user = ? AND (claimedAt IS NOT NULL) = ? ORDER BY day", user,
                 claimed)) {
        days.push_back(row["day"]);
    }
    return days;
}

/// Position of each check-in day in its run of consecutive days.
std::map<std::string, int> Positions(Database& db, const std::string& user) {
    std::map<std::string, int> positions;
    std::optional<DateTime> previous;
    int position = 0;
    for (const Json& row : db.Rows("SELECT day FROM daily_checkins WHERE user = ? ORDER BY day", user)) {
        const DateTime day = DateTime::Parse(row["day"].get<std::string>(), DateKind::Utc);
        // Check-ins on the 1st, 2nd and 4th get positions 1, 2 and 1: the gap starts a new run.
        // The first row has no previous day and also gets 1. The rows must come in day order for
        // this to hold.
        position = previous && day - *previous == TimeSpan::FromDays(1) ? position + 1 : 1;
        positions[row["day"]] = position;
        previous = day;
    }
    return positions;
}

// The reward stops growing at the last row: position 3 pays 30, and positions 10 and 14 both pay
// 100.
int RewardOf(int position) {
    return std::min(position, rewardRows) * rewardStep;
}

/// The run that reaches today, or yesterday when today is not checked in yet.
int CurrentStreak(Database& db, const std::string& user) {
    const std::map<std::string, int> positions = Positions(db, user);
    const DateTime today = DateTime::UtcNow().Date();
    // Today is tried first, since its position already includes yesterday's run. Looking at
    // yesterday keeps a streak alive until the player checks in today; with neither day present
    // the streak is 0.
    for (const DateTime day : {today, today.AddDays(-1)}) {
        if (const auto found = positions.find(DayText(day)); found != positions.end()) return found->second;
    }
    return 0;
}

Json State(Call& call) {
    Json streaks = Json::array();
    for (int position = 1; position <= rewardRows; ++position) {
        streaks.push_back({{"streak", position}, {"reward", RewardOf(position)}});
    }
    const int streak = CurrentStreak(call.db, call.user);
    // SQLite's total() gives 0.0 instead of null when there are no rows, so a player without
    // claims needs no special case. It is a floating-point value, hence the conversion below.
    const Json best = call.db.Value("SELECT total(amount) FROM daily_claims WHERE user = ?", call.user);
    int longest = 0;
    // Looks at every run the player ever had, not just the current one.
    for (const auto& [day, position] : Positions(call.db, call.user)) longest = std::max(longest, position);
    // The reward uses a streak of at least 1, so a player without a streak sees the 10 ORV of a
    // first day instead of 0.
    return {{"streak", streak},
            {"reward", RewardOf(std::max(streak, 1))},
            {"nextAvailableDate", DayText(DateTime::UtcNow().Date().AddDays(1))},
            {"totalRewardsClaimed", static_cast<int>(best.get<double>())},
            {"claimedDays", Days(call.db, call.user, true)},
            {"unclaimedDays", Days(call.db, call.user, false)},
            {"maxStreak", longest},
            {"streaks", streaks}};
}

// On failure the message is repeated as the error; on success the error is empty.
Json Answer(bool success, const std::string& message, Json data) {
    return {{"success", success}, {"message", message}, {"error", success ? "" : message}, {"data", std::move(data)}};
}

Reply CheckIn(Call& call) {
    // Once per day, however often the game starts.
    call.db.Run("INSERT OR IGNORE INTO daily_checkins(user, day) VALUES(?, ?)", call.user, Today());
    // State is built after the insert, so the streak and the unclaimed days already include
    // today's check-in.
    return Answer(true, "Checked in", State(call));
}

Reply Claim(Call& call) {
    const std::string day = call.body.Text("date");
    const Json row = call.db.Row("SELECT claimedAt FROM daily_checkins WHERE user = ? AND day = ?", call.user, day);
    // A claim that cannot be met is answered with success false and the current state rather than
    // with a thrown refusal, so the client can correct its display from the answer.
    if (row.is_null()) return Answer(false, "There is no check-in on that day to claim.", State(call));
    if (!row["claimedAt"].is_null()) return Answer(false, "That day's reward has already been claimed.", State(call));
    // The row was found above, so the day has a position. Claimed days still count in a run, so
    // the order in which days are claimed does not change their rewards.
    const int position = Positions(call.db, call.user).at(day);
    // Filling claimedAt is what makes a second claim for the day stop at the check above.
    call.db.Run("UPDATE daily_checkins SET claimedAt = ? WHERE user = ? AND day = ?", Timestamp(), call.user, day);
    call.db.Run("INSERT INTO daily_claims VALUES(?, ?, ?)", call.user, day, RewardOf(position));
    call.ledger.Grant(call.user, RewardOf(position), Currency::Orv, "Daily reward");
    return Answer(true, "Reward claimed!", State(call));
}

Reply Unclaimed(Call& call) {
    return Answer(true, "",
                  {{"currentStreak", std::to_string(CurrentStreak(call.db, call.user))},
                   {"unclaimedDays", Days(call.db, call.user, false)}});
}

}  // namespace

void AddDailyRewardsRoutes(Servers& servers) {
    // The primary key on user and day is what lets INSERT OR IGNORE skip a repeated check-in.
    servers.db.Define(R"(
        CREATE TABLE IF NOT EXISTS daily_checkins(user, day, claimedAt, PRIMARY KEY(user, day));
        CREATE TABLE IF NOT EXISTS daily_claims(user, day, amount))");
    servers.routes.Add("POST /api/web3/daily-rewards/check-in", CheckIn);
    servers.routes.Add("POST /api/web3/daily-rewards/claim", Claim);
    servers.routes.Add("GET /api/web3/daily-rewards/unclaimed", Unclaimed);
    servers.switches.DeclareCommand(
        "checked_in", "DAYS", "Checks the player in on each of the DAYS days before today, unclaimed.",
        [&servers](Words& words) {
            const int days = words.NextInteger("a number of days", 1, 365);
            words.ExpectEnd();
            const DateTime today = DateTime::UtcNow().Date();
            // Starts at 1, so today stays open for a normal check-in. Days that already have a row
            // keep it, including their claimedAt.
            for (int back = 1; back <= days; ++back) {
                servers.db.Run("INSERT OR IGNORE INTO daily_checkins(user, day) VALUES(?, ?)",
                               servers.accounts.Player(), DayText(today.AddDays(-back)));
            }
        });
}

}  // namespace sw::Sandbox
