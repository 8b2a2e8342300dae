#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/geometry.h"
#include "base/ref.h"

namespace sw {
class NavigationAgent;
class SceneObject;
}  // namespace sw

namespace sw::KVT {

class BaseAICharacter;

class IJob {
public:
    virtual ~IJob() = default;
    virtual void OnBegin() = 0;
    virtual void Update() = 0;
    virtual void OnCompleted() = 0;
    virtual void OnPaused() = 0;
};

/// A small state machine that an AI character's job manager runs. Jobs are shared, and what they schedule holds them
/// weakly, so a job that its manager has dropped is gone.
class BaseJob : public IJob, public std::enable_shared_from_this<BaseJob> {
public:
    using Action = std::function<void()>;

    enum class JobState { NONE = 0, ACTIVE = 1, PAUSED = 2, COMPLETED = 3, CANCELLED = 4 };

    virtual void OnCancelled() = 0;
    virtual std::string GetName() const = 0;

    void AddJobLog(std::string log) { Log.push_back(std::move(log)); }
    /// Every line, each followed by a line feed.
    std::string FullLog() const;
    void ClearLog() { Log.clear(); }
    void Complete() { state = JobState::COMPLETED; }
    void SetState(JobState newState) { state = newState; }
    template <class T>
    void SetJobStatus(const std::string& statusId, const T& data) {
        Status[statusId] = ToText(data);
    }

    /// For inspection only.
    std::vector<std::string> Log;
    std::map<std::string, std::string> Status;
    Ref<BaseAICharacter> owner;
    /// Higher runs first.
    int priority = 0;
    std::string id;
    JobState state = JobState::NONE;

protected:
    /// Whether its manager runs it now: what a delayed call of the job checks before it acts.
    bool IsCurrentAndActive() const;
    /// `OnBegin` again after `seconds` of real time, only if it is still current and active then.
    void RetryBeginAfter(float seconds);
    /// Logs only when the owner asks for its jobs' troubles.
    void LogProblem(const std::string& message) const;
    NavigationAgent* Agent() const;
};

/// Stands still for `idleTime` seconds of real time, or with -1 until it is cancelled or displaced.
class IdleJob : public BaseJob {
public:
    explicit IdleJob(float itsIdleTime) : idleTime(itsIdleTime) {}

    /// The completion that it schedules is not withdrawn by a pause or a cancel.
    void OnBegin() override;
    void Update() override {}
    void OnCompleted() override {}
    void OnPaused() override {}
    void OnCancelled() override {}
    std::string GetName() const override { return "Idle Job"; }

    float idleTime = 0;
};

/// Walks to an object until it is within the agent's radius plus `radialThreshhold`, following it as it moves.
class MoveToObjectJob : public BaseJob {
public:
    MoveToObjectJob(Ref<SceneObject> itsTarget, std::optional<Vec3> itsEndDirection, float threshold,
                    Action itsOnComplete = {}, Action itsOnPaused = {}, Action itsOnCancelled = {});
    MoveToObjectJob(Ref<SceneObject> itsTarget, float threshold, Action itsOnComplete = {}, Action itsOnPaused = {},
                    Action itsOnCancelled = {})
        : MoveToObjectJob(std::move(itsTarget), std::nullopt, threshold, std::move(itsOnComplete),
                          std::move(itsOnPaused), std::move(itsOnCancelled)) {}

    /// Without an enabled agent it never moves, and ends only by a cancel or another job.
    void OnBegin() override;
    void Update() override;
    void OnCompleted() override;
    void OnPaused() override;
    void OnCancelled() override;
    std::string GetName() const override { return "Move To Object"; }

    Ref<SceneObject> targetObject;
    std::optional<Vec3> desiredEndDirection;
    float radialThreshhold = 1;
    Action onComplete;
    Action onPaused;
    Action onCancelled;
    bool isMoving = false;
    float idleTime = 0;
};

/// Walks to a point until it is within `radialThreshhold` of it.
class MoveToPointJob : public BaseJob {
public:
    MoveToPointJob(Vec3 itsTarget, std::optional<Vec3> itsEndDirection, float threshold, Action itsOnComplete = {},
                   Action itsOnPaused = {}, Action itsOnCancelled = {});
    /// Turns to `itsEndTarget` on arrival.
    MoveToPointJob(Vec3 itsTarget, Ref<SceneObject> itsEndTarget, float threshold, Action itsOnComplete = {},
                   Action itsOnPaused = {}, Action itsOnCancelled = {});
    MoveToPointJob(Vec3 itsTarget, float threshold, Action itsOnComplete = {}, Action itsOnPaused = {},
                   Action itsOnCancelled = {})
        : MoveToPointJob(itsTarget, std::nullopt, threshold, std::move(itsOnComplete), std::move(itsOnPaused),
                         std::move(itsOnCancelled)) {}

    void OnBegin() override;
    void Update() override;
    void OnCompleted() override;
    void OnPaused() override;
    void OnCancelled() override;
    std::string GetName() const override { return "Move To Point "; }

    Vec3 targetPoint;
    std::optional<Vec3> desiredEndDirection;
    Ref<SceneObject> desiredEndTarget;
    float radialThreshhold = 1;
    Action onComplete;
    Action onPaused;
    Action onCancelled;
    bool isMoving = false;
    float idleTime = 0;
    Vec3 lastCheckedPosition;
};

/// Completes in the first update in which its test holds.
class WaitJob : public BaseJob {
public:
    WaitJob(std::function<bool()> test, Action itsOnComplete = {}, Action itsOnPaused = {}, Action itsOnCancelled = {});

    void OnBegin() override {}
    void Update() override;
    void OnCompleted() override;
    void OnPaused() override;
    void OnCancelled() override;
    std::string GetName() const override { return "Wait Job"; }

    std::function<bool()> testCompleteFunction;
    Action onComplete;
    Action onPaused;
    Action onCancelled;
};

}  // namespace sw::KVT
