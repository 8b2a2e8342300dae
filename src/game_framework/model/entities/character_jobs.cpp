/*
 * Implements jobs that idle, walk to an object or point, or wait for a test to pass. The job
 * manager calls `OnBegin` and then `Update`; a job that is finished only sets its state, and the
 * manager later calls `OnCompleted`, which runs the caller's action. `OnBegin` can run more than
 * once, after a pause, a failed path or a move that takes too long, so the moves reset their timer
 * there. Delayed calls hold weak references, so a waiting timer does not keep a dropped job alive.
 */
#include "game_framework/model/entities/character_jobs.h"

#include "base/clock.h"
#include "engine/log/engine_log.h"
#include "engine/navigation/navigation_agent.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/model/entities/base_ai_character.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_job_manager.h"

namespace sw::KVT {
namespace {

/// How long a move goes on without getting anywhere before it asks for a new path.
constexpr float repathSeconds = 0.5f;
constexpr float objectRetrySeconds = 1;
constexpr float pointRetrySeconds = 0.1f;

// The caller's actions are optional; an empty one is skipped, since calling an empty
// `std::function` throws.
void Call(const BaseJob::Action& action) {
    if (action) action();
}

}  // namespace

std::string BaseJob::FullLog() const {
    std::string text;
    for (const std::string& line : Log) text.append(line).append("\n");
    return text;
}

bool BaseJob::IsCurrentAndActive() const {
    // Compares the object itself and not its id, as two jobs may be given the same id.
    return state == JobState::ACTIVE && owner && owner->jobManager && owner->jobManager->CurrentJob().get() == this;
}

void BaseJob::RetryBeginAfter(float seconds) {
    // The job must be owned by a shared pointer; otherwise the weak reference is empty and the
    // retry does nothing.
    CInvoker::InvokeDelayed(
        [job = weak_from_this()] {
            // A retry of a job that has been paused or cancelled meanwhile would steer the character for another.
            if (const auto self = job.lock(); self && self->IsCurrentAndActive()) self->OnBegin();
        },
        seconds);
}

void BaseJob::LogProblem(const std::string& message) const {
    if (owner && owner->debug) EngineLog::Info(message);
}

NavigationAgent* BaseJob::Agent() const {
    return owner ? owner->agent.Get() : nullptr;
}

void IdleJob::OnBegin() {
    AddJobLog("Job Will Complete in " + ToText(idleTime) + "seconds.");
    // Stops the walking animation that an earlier move may have left running.
    if (owner && owner->animation && owner->animation->animator) owner->animation->animator->SetFloat("Speed", 0);
    // With -1 no timer is started, so the job idles until something else ends it.
    if (idleTime == -1) return;
    CInvoker::InvokeDelayed(
        [job = weak_from_this()] {
            if (const auto self = job.lock()) self->Complete();
        },
        idleTime);
}

MoveToObjectJob::MoveToObjectJob(Ref<SceneObject> itsTarget, std::optional<Vec3> itsEndDirection, float threshold,
                                 Action itsOnComplete, Action itsOnPaused, Action itsOnCancelled)
    : targetObject(std::move(itsTarget)),
      desiredEndDirection(itsEndDirection),
      radialThreshhold(threshold),
      onComplete(std::move(itsOnComplete)),
      onPaused(std::move(itsOnPaused)),
      onCancelled(std::move(itsOnCancelled)) {}

void MoveToObjectJob::OnBegin() {
    NavigationAgent* agent = Agent();
    if (!agent || !agent->IsEnabled()) return;
    // A target that is gone counts as reached, so the job ends and the manager can go on to the
    // next one.
    if (!targetObject) return SetState(JobState::COMPLETED);
    if (!agent->SetDestination(targetObject->Position())) {
        LogProblem("MoveToObjectJob Can't path to target point");
        return RetryBeginAfter(objectRetrySeconds);
    }
    // Each accepted path starts its time afresh, or the next update would ask for another at once.
    idleTime = 0;
    isMoving = true;
}

void MoveToObjectJob::Update() {
    // False while a retry is pending, so the update does not measure or repath before a path has
    // been accepted.
    if (!isMoving) return;
    if (!targetObject) return SetState(JobState::COMPLETED);
    NavigationAgent* agent = Agent();
    if (!agent) return;
    const Vec3 position = owner->Object().Position();
    // With an agent radius of 0.5 and a threshold of 0.25, the job completes below a distance of
    // 0.75, measured between the two positions.
    if (glm::distance(position, targetObject->Position()) < agent->radius + radialThreshhold) {
        agent->ResetPath();
        // `LookAt` takes a point, so the direction is added to the position: from (2, 0, 3) with
        // direction (1, 0, 0) the character faces (3, 0, 3).
        owner->LookAt(desiredEndDirection ? position + *desiredEndDirection : targetObject->Position());
        return SetState(JobState::COMPLETED);
    }
    // The time runs whether or not the character advances, so a new path is requested after each
    // half second or so, which lets the move follow a target that moves.
    idleTime += Clock::DeltaTime();
    if (idleTime <= repathSeconds) return;
    LogProblem("MoveToObjectJob repathed while moving");
    // Cleared first, so that if the new path fails, updates do nothing until a retry succeeds.
    isMoving = false;
    OnBegin();
}

void MoveToObjectJob::OnCompleted() {
    Call(onComplete);
}

void MoveToObjectJob::OnPaused() {
    // Drops the path, or the agent would keep walking while the job that interrupted this one
    // runs.
    if (NavigationAgent* agent = Agent()) agent->ResetPath();
    Call(onPaused);
}

void MoveToObjectJob::OnCancelled() {
    Call(onCancelled);
}

MoveToPointJob::MoveToPointJob(Vec3 itsTarget, std::optional<Vec3> itsEndDirection, float threshold,
                               Action itsOnComplete, Action itsOnPaused, Action itsOnCancelled)
    : targetPoint(itsTarget),
      desiredEndDirection(itsEndDirection),
      radialThreshhold(threshold),
      onComplete(std::move(itsOnComplete)),
      onPaused(std::move(itsOnPaused)),
      onCancelled(std::move(itsOnCancelled)) {}

MoveToPointJob::MoveToPointJob(Vec3 itsTarget, Ref<SceneObject> itsEndTarget, float threshold, Action itsOnComplete,
                               Action itsOnPaused, Action itsOnCancelled)
    : MoveToPointJob(itsTarget, std::nullopt, threshold, std::move(itsOnComplete), std::move(itsOnPaused),
                     std::move(itsOnCancelled)) {
    // Kept as a reference and read on arrival, so the character faces the object where it stands
    // then.
    desiredEndTarget = std::move(itsEndTarget);
}

void MoveToPointJob::OnBegin() {
    NavigationAgent* agent = Agent();
    // Without an agent there is nothing to path with, and nothing to retry.
    if (!agent) return;
    if (agent->IsOnNavMesh()) {
        if (agent->SetDestination(targetPoint)) {
            idleTime = 0;
            isMoving = true;
            // Remembers where this path began, for the check on progress in `Update`.
            lastCheckedPosition = owner->Object().Position();
            return;
        }
        LogProblem("MoveToPointJob Can't path to target point");
    } else {
        const Vec3 position = owner->Object().Position();
        // Off the mesh, only the height changes: (4, 1.5, -2) becomes (4, 0, -2). The retry below
        // then tests the mesh again.
        owner->Object().SetPosition({position.x, 0, position.z});
        LogProblem("MoveToPointJob found agent was not on the navmesh?");
    }
    RetryBeginAfter(pointRetrySeconds);
}

void MoveToPointJob::Update() {
    if (!isMoving || !owner) return;
    const Vec3 position = owner->Object().Position();
    // The agent's radius is not added here, unlike in a move to an object, so the threshold alone
    // decides how close is close enough.
    if (glm::distance(position, targetPoint) < radialThreshhold) {
        if (desiredEndDirection) owner->LookAt(position + *desiredEndDirection);
        // Comes after the direction, so the target decides the facing if both are set.
        if (desiredEndTarget) owner->LookAt(desiredEndTarget->Position());
        return SetState(JobState::COMPLETED);
    }
    // Time adds up only within one unit of where the path began: a character that has moved 0.3
    // units after more than half a second gets a new path.
    if (glm::distance(position, lastCheckedPosition) >= 1) return;
    idleTime += Clock::DeltaTime();
    if (idleTime <= repathSeconds) return;
    LogProblem("MoveToPointJob repathed while moving");
    isMoving = false;
    OnBegin();
}

void MoveToPointJob::OnCompleted() {
    Call(onComplete);
}

void MoveToPointJob::OnPaused() {
    NavigationAgent* agent = Agent();
    if (!agent || !agent->IsOnNavMesh()) return;
    agent->ResetPath();
    Call(onPaused);
}

void MoveToPointJob::OnCancelled() {
    Call(onCancelled);
}

WaitJob::WaitJob(std::function<bool()> test, Action itsOnComplete, Action itsOnPaused, Action itsOnCancelled)
    : testCompleteFunction(std::move(test)),
      onComplete(std::move(itsOnComplete)),
      onPaused(std::move(itsOnPaused)),
      onCancelled(std::move(itsOnCancelled)) {}

void WaitJob::Update() {
    // The test is polled on each update while the job is active, so it should be cheap. Without a
    // test the job waits until something else ends it.
    if (testCompleteFunction && testCompleteFunction()) SetState(JobState::COMPLETED);
}

void WaitJob::OnCompleted() {
    Call(onComplete);
}

void WaitJob::OnPaused() {
    Call(onPaused);
}

void WaitJob::OnCancelled() {
    Call(onCancelled);
}

}  // namespace sw::KVT
