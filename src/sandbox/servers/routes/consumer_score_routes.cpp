/*
 * Works out a player's score from a base and the tasks fulfilled, counting progress from the
 * ledger, check-ins and referrals. Settle recomputes the score, records a change in the history
 * and pays milestones newly reached. The handlers that show a player's data call it first, so
 * their answers include its effects. The tables daily_checkins and referrals are read but not
 * defined here, and must exist before a score is settled.
 */
#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "sandbox/core/ids.h"
#include "sandbox/core/switches.h"
#include "sandbox/core/words.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

// The type selects how Progress counts. The target must not be 0, since TaskProgress divides by
// it.
struct ScoreTask {
    const char* id;
    const char* description;
    const char* type;
    int target;
    int scoreReward;
};

// The id is the key under which a payment is remembered: a changed id would be paid anew.
struct Milestone {
    const char* id;
    int score;
    int sats;
};

// With this base and all four tasks the score is 10 + 10 + 8 + 12 + 6 = 46, so the milestones at
// 50 and 75 need a base raised by the command.
constexpr int startingScore = 10;
constexpr int highestScore = 100;

// Must stay in ascending order, because TierOf keeps the last threshold reached. The first entry
// is also the tier to start from.
constexpr std::array<std::pair<const char*, int>, 3> tiers{{{"BRONZE", 0}, {"SILVER", 25}, {"GOLD", 70}}};
constexpr std::array<ScoreTask, 4> scoreTasks{{
    {"earn-sats", "Earn 10 sats in the game", "EARN_SATS", 10, 10},
    {"check-in", "Check in on 3 days", "DAILY_CHECK_IN", 3, 8},
    {"invite", "Invite a friend", "REFERRAL", 1, 12},
    {"play", "Play 5 sessions", "SESSION", 5, 6},
}};
constexpr std::array<Milestone, 3> milestones{
    {{"milestone-25", 25, 5}, {"milestone-50", 50, 10}, {"milestone-75", 75, 20}}};

// Returns the raw count, which may exceed the target; TaskProgress caps it for display.
int Progress(const Call& call, const ScoreTask& task) {
    const std::string type = task.type;
    if (type == "EARN_SATS") {
        double earned = 0;
        for (const Json& line : call.ledger.History(call.user, Currency::Sats)) {
            // Spending does not undo progress: entries of +8, -5 and +4 count as 12, which meets
            // the target of 10.
            earned += std::max(0.0, line["amount"].get<double>());
        }
        // Drops a fraction, so 9.9 sats count as 9 and do not meet the target.
        return static_cast<int>(earned);
    }
    if (type == "DAILY_CHECK_IN") return call.db.Value("SELECT count(*) FROM daily_checkins WHERE user = ?", call.user);
    if (type == "REFERRAL") return call.db.Value("SELECT count(*) FROM referrals WHERE referrer = ?", call.user);
    // The remaining type, SESSION, is measured by the current Points balance, which can also go
    // down.
    return static_cast<int>(call.ledger.Balance(call.user, Currency::Points));
}

int BaseScore(const Call& call) {
    const Json stored = call.db.Value("SELECT base FROM consumer_scores WHERE user = ?", call.user);
    // Null means that no base was ever set. A stored 0 is a real base and is kept.
    return stored.is_null() ? startingScore : stored.get<int>();
}

// A score of 46 passes 0 and 25 but not 70, so it gives SILVER.
std::string TierOf(int score) {
    std::string tier = tiers.front().first;
    for (const auto& [name, threshold] : tiers) {
        if (score >= threshold) tier = name;
    }
    return tier;
}

/// The score as the tasks have raised it, with its history and its milestones paid. Each request settles it.
int Settle(const Call& call) {
    int score = BaseScore(call);
    for (const ScoreTask& task : scoreTasks) {
        if (Progress(call, task) >= task.target) score += task.scoreReward;
    }
    // A base of 90 with all tasks would make 126; it is held at 100.
    score = std::min(score, highestScore);
    // Sorted by rowid, the order of insertion, so lines with equal times cannot be confused.
    const Json last =
        call.db.Value("SELECT newScore FROM score_history WHERE user = ? ORDER BY rowid DESC LIMIT 1", call.user);
    // A player without history counts as 0, so the first request normally records a step such as 0
    // to 10.
    const int previous = last.is_null() ? 0 : last.get<int>();
    // Writing just the changes keeps repeated requests from filling the history with equal lines.
    if (previous != score) {
        call.db.Run("INSERT INTO score_history VALUES(?, ?, ?, ?, ?, ?)", NewId(), call.user, previous, score,
                    previous < score ? "Tasks completed" : "Score adjusted", Timestamp());
    }
    for (const Milestone& milestone : milestones) {
        if (score < milestone.score) continue;
        // The inserted row guards the payment: a score that falls below the milestone and rises
        // again finds the row and is not paid twice.
        if (call.db.Run("INSERT OR IGNORE INTO score_milestones VALUES(?, ?, ?)", call.user, milestone.id,
                        Timestamp())) {
            // These sats enter the ledger after the score was computed, so they can help the
            // EARN_SATS task from the next settling on.
            call.ledger.Grant(call.user, milestone.sats, Currency::Sats, "Consumer score milestone");
        }
    }
    return score;
}

Reply Score(Call& call) {
    const int score = Settle(call);
    return Success({{"score", score}, {"tier", TierOf(score)}});
}

Reply History(Call& call) {
    Settle(call);
    const Json rows = call.db.Rows(R"(SELECT id, user AS consumerScoreId, previousScore, newScore, reason, createdAt
                                      FROM score_history WHERE user = ? ORDER BY rowid DESC)",
                                   call.user);
    // All the lines are sent as a single page, hence a limit equal to the total.
    return Json{{"success", true}, {"history", rows},      {"total", rows.size()},
                {"page", 1},       {"limit", rows.size()}, {"totalPages", 1}};
}

Reply TaskProgress(Call& call) {
    const int score = Settle(call);
    Json requirements = Json::array();
    for (const ScoreTask& task : scoreTasks) {
        // Capped so that the percentage ends at 100. It is a whole number rounded down: 2 of 3
        // check-ins give 200 / 3 = 66.
        const int progress = std::min(Progress(call, task), task.target);
        requirements.push_back({{"id", task.id},
                                {"description", task.description},
                                {"requirementType", task.type},
                                {"amountNeeded", task.target},
                                {"scoreReward", task.scoreReward},
                                {"createdAt", "2026-01-01T00:00:00.000Z"},
                                {"updatedAt", Timestamp()},
                                {"progress", progress},
                                {"target", task.target},
                                {"progressPercentage", progress * 100 / task.target}});
    }
    return Success({{"tier", TierOf(score)}, {"requirements", requirements}});
}

Reply Tiers(Call&) {
    Json data = Json::object();
    for (const auto& [name, threshold] : tiers) data[name] = threshold;
    return Success(data);
}

Reply Milestones(Call& call) {
    // Run before the rows are read, so a milestone reached by this very request is already shown
    // as redeemed.
    Settle(call);
    Json list = Json::array();
    for (const Milestone& milestone : milestones) {
        const Json at =
            call.db.Value("SELECT at FROM score_milestones WHERE user = ? AND id = ?", call.user, milestone.id);
        list.push_back({{"id", milestone.id},
                        {"consumerScoreId", call.user},
                        {"milestoneScore", milestone.score},
                        {"satsReward", milestone.sats},
                        {"isRedeemed", !at.is_null()},
                        {"redeemedAt", at.is_null() ? Json("") : at},
                        {"createdAt", "2026-01-01T00:00:00.000Z"},
                        {"updatedAt", "2026-01-01T00:00:00.000Z"}});
    }
    return Success(list);
}

}  // namespace

void AddConsumerScoreRoutes(Servers& servers) {
    servers.db.Define(R"(
        CREATE TABLE IF NOT EXISTS consumer_scores(user PRIMARY KEY, base);
        CREATE TABLE IF NOT EXISTS score_history(id, user, previousScore, newScore, reason, createdAt);
        CREATE TABLE IF NOT EXISTS score_milestones(user, id, at, PRIMARY KEY(user, id)))");
    servers.routes.Add("GET /api/web3/consumer-score/score", Score);
    servers.routes.Add("GET /api/web3/consumer-score/history", History);
    servers.routes.Add("GET /api/web3/consumer-score/task-progress", TaskProgress);
    servers.routes.Add("GET /api/web3/consumer-score/tiers", Tiers);
    servers.routes.Add("GET /api/web3/consumer-score/milestones", Milestones);
    servers.switches.DeclareCommand(
        "consumer_score", "SCORE", "Sets the player's score before the tasks add theirs.", [&servers](Words& words) {
            const int score = words.NextInteger("a score", 0, highestScore);
            words.ExpectEnd();
            // Replaces the base alone. History and milestones follow when the next request settles
            // the score.
            servers.db.Run("INSERT OR REPLACE INTO consumer_scores VALUES(?, ?)", servers.accounts.Player(), score);
        });
}

}  // namespace sw::Sandbox
