
/*
 * Keeps one row of progress per player and task in `onboarding_tasks` and serves it over four
 * routes. Both writers go through `Touch`, which creates the row or refreshes its `updatedAt`, and
 * then change their own column with an UPDATE that returns the new state.
 */
#include "sandbox/core/ids.h"
#include "sandbox/servers/call.h"
#include "sandbox/servers/routes/routes.h"

namespace sw::Sandbox {
namespace {

/// All of the caller's tasks when `taskId` is null.
Json Tasks(const Call& call, const Json& taskId) {
    // A null `taskId` turns the test into `taskId = taskId`, which holds for each row with a task
    // id.
    return call.db.Rows(R"(SELECT id, user AS userId, taskId, completedAt IS NOT NULL AS "isCompleted?", completedAt,
                           metadata, createdAt, updatedAt FROM onboarding_tasks
                           WHERE user = ? AND taskId = coalesce(?, taskId) ORDER BY rowid)",
                        call.user, taskId);
}

/// As the platform does: a task is found only once it is completed, so that a client may read any answer as done.
Reply OneTask(Call& call) {
    const std::string taskId = call.Parameter("taskId");
    const Json found = Tasks(call, taskId);
    if (found.empty() || found[0]["isCompleted"] != true) return Reply::Failure(404, "Task not found: " + taskId);
    return Success(found[0]);
}

std::string Touch(const Call& call) {
    std::string taskId = call.body.Text("taskId");
    // On a repeat just `updatedAt` changes: the row keeps its first `id` and `createdAt`, and the
    // new id is dropped.
    call.db.Run(R"(INSERT INTO onboarding_tasks(id, user, taskId, createdAt, updatedAt) VALUES(?1, ?2, ?3, ?4, ?4)
                   ON CONFLICT DO UPDATE SET updatedAt = ?4)",
                NewId(), call.user, taskId, Timestamp());
    return taskId;
}

Reply Complete(Call& call) {
    // `Touch` runs as an argument, so the row exists and its `updatedAt` is current before the
    // UPDATE. Completed at T1 and again at T2, a task keeps `completedAt` T1.
    return Success(call.db.Row(R"(UPDATE onboarding_tasks SET completedAt = coalesce(completedAt, updatedAt)
                                  WHERE user = ? AND taskId = ? RETURNING taskId, 1 AS "isCompleted?", completedAt)",
                               call.user, Touch(call)));
}

Reply SetMetadata(Call& call) {
    return Success(call.db.Row(
        "UPDATE onboarding_tasks SET metadata = ? WHERE user = ? AND taskId = ? RETURNING taskId, metadata, updatedAt",
        call.body.AnyText("metadata"), call.user, Touch(call)));
}

}  // namespace

void AddOnboardingRoutes(Servers& servers) {
    servers.db.Define(R"(CREATE TABLE IF NOT EXISTS onboarding_tasks(
                             id, user, taskId, completedAt, metadata, createdAt, updatedAt, PRIMARY KEY(user, taskId)))");
    servers.routes.Add("GET /api/web3/onboarding/tasks", [](Call& call) { return Success(Tasks(call, nullptr)); });
    servers.routes.Add("GET /api/web3/onboarding/task/*taskId", OneTask);
    servers.routes.Add("POST /api/web3/onboarding/complete", Complete);
    servers.routes.Add("POST /api/web3/onboarding/setMetadata", SetMetadata);
}

}  // namespace sw::Sandbox
