/*
 * Runs a partner campaign whose tasks pay sats. LinkCode gives a user one lasting code, visits
 * with that code complete the tasks one by one, and Progress lists their state. A row in
 * campaign_progress means that the task is both done and paid. The tracking routes are open and
 * find the user by the code instead of a bearer token.
 */
#include <array>

#include <fmt/format.h>

#include "engine/system/app_info.h"
#include "sandbox/core/ids.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/page.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

// The id is stored in campaign_progress, so changing it makes the task open again, and payable
// again, for users who had finished it.
struct CampaignTask {
    const char* id;
    const char* displayName;
    int sats;
};

constexpr auto activityId = "sandbox-activity";
// Visits complete the tasks in this order; together they pay 50 sats.
constexpr std::array<CampaignTask, 3> campaignTasks{{
    {"install", "Install the partner game", 10},
    {"tutorial", "Finish its tutorial", 15},
    {"level-5", "Reach level 5", 25},
}};

Json TaskRecord(const Call& call, const CampaignTask& task) {
    // A task without a row gives null, which is also what the two times then show. Row and reward
    // are written in one transaction, so one value answers for completion and payment.
    const Json at = call.db.Value("SELECT at FROM campaign_progress WHERE user = ? AND task = ?", call.user, task.id);
    const bool done = !at.is_null();
    return {{"id", task.id},           {"taskId", task.id},  {"displayName", task.displayName},
            {"satsReward", task.sats}, {"isActive", true},   {"completed", done},
            {"completedAt", at},       {"rewardSent", done}, {"rewardSentAt", at}};
}

Reply Progress(Call& call) {
    Json item{{"campaignId", "sandbox-campaign"},
              {"activityId", activityId},
              {"name", "Try a partner game"},
              {"gameId", AppInfo::PackageId()}};
    // "tasks" does not exist at first: the first push_back turns the new null value into an array.
    for (const CampaignTask& task : campaignTasks) item["tasks"].push_back(TaskRecord(call, task));
    return Json{{"success", true}, {"items", Json::array({item})}};
}

Reply LinkCode(Call& call) {
    if (call.body.Text("activityId") != activityId) throw Refusal(404, "Unknown activity");
    call.body.AnyText("gameId");
    // The user is the primary key, so a repeated request keeps the first code and drops the new
    // secret. The code must therefore be read back below.
    call.db.Run("INSERT OR IGNORE INTO tracking_links VALUES(?, ?)", call.user, NewSecret());
    const std::string code = call.db.Text("SELECT code FROM tracking_links WHERE user = ?", call.user);
    return Json{{"success", true}, {"trackingLink", call.Url("/track/" + code)}, {"message", "Link created"}};
}

/// Stands for the partner's game: each visit completes the next task.
Reply TrackCode(Call& call, const std::string& code) {
    const std::string user = call.db.Text("SELECT user FROM tracking_links WHERE code = ?", code);
    if (user.empty()) throw Refusal(404, "Unknown tracking link");
    for (const CampaignTask& task : campaignTasks) {
        // The primary key of user and task makes the insertion fail for a finished task, and the
        // loop moves on. The first visit inserts "install" and pays 10 sats, the second skips it
        // and pays 15 for "tutorial", the fourth finds nothing left.
        if (!call.db.Run("INSERT OR IGNORE INTO campaign_progress VALUES(?, ?, ?)", user, task.id, Timestamp()))
            continue;
        call.ledger.Grant(user, task.sats, Currency::Sats, task.displayName);
        return Page("Partner game", fmt::format("<p>{}: done. You earned {} sats.</p>", task.displayName, task.sats));
    }
    return Page("Partner game", "<p>All tasks are done.</p>");
}

}  // namespace

void AddCampaignRoutes(Servers& servers) {
    servers.db.Define(R"(
        CREATE TABLE IF NOT EXISTS tracking_links(user PRIMARY KEY, code);
        CREATE TABLE IF NOT EXISTS campaign_progress(user, task, at, PRIMARY KEY(user, task)))");
    servers.routes.Add("GET /api/web3/app-tracking/activity/progress", Progress);
    servers.routes.Add("POST /api/web3/app-tracking/activity/link-code", LinkCode);
    servers.routes.AddOpen("GET /track/:code", [](Call& call) { return TrackCode(call, call.Parameter("code")); });
    // The campaign site's page of an activity, reached with what "link-code" answered: a tracking link or its code.
    servers.routes.AddOpen("GET /campaign/activities", [](Call& call) {
        const std::string tracking = call.Parameter("tracking");
        const std::size_t code = tracking.rfind("/track/");
        // 7 is the length of "/track/": a value ending in "/track/ab12" gives "ab12", while a bare
        // "ab12" is taken whole.
        return TrackCode(call, code == std::string::npos ? tracking : tracking.substr(code + 7));
    });
}

}  // namespace sw::Sandbox
