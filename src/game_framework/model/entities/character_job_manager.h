#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game_framework/model/entities/character_jobs.h"

namespace sw::KVT {

/// Runs one job of an AI character at a time: the one of highest priority, and of those the one assigned first.
/// A job of higher priority pauses the current one, which begins again from `OnBegin` when it is next.
class CharacterJobManager : public Component {
public:
    static void Describe(TypeBuilder<CharacterJobManager>& type);

    /// Starts the job at once. With `returnFalseIfHasHigherOrSamePriorityJob`, a current job of the same or higher
    /// priority refuses it; without, the current one stays listed as it is.
    bool Assign(std::shared_ptr<BaseJob> job, int priority, std::string id,
                bool returnFalseIfHasHigherOrSamePriorityJob);
    /// Cancels the current job and starts the next.
    void CancelActiveJob();
    /// Cancels every job and starts none. Jobs that their cancel actions assign go on.
    void CancelAllJobs();
    /// Drops the current job and starts the next; the old one's `OnCompleted` runs after the new one has begun.
    void LoadNextJob(bool callCompletedOnOldJob);
    void SetActiveJob(std::shared_ptr<BaseJob> job);

    const std::shared_ptr<BaseJob>& CurrentJob() const { return currentJob; }
    std::string CurrentJobID() const { return currentJob ? currentJob->id : std::string(); }
    int CurrentJobPriority() const { return currentJob ? currentJob->priority : 0; }

    /// After a job completed and the next one began.
    std::function<void()> onCurrentJobComplete;
    Ref<BaseAICharacter> owner;
    /// Neither completed nor cancelled, in the order assigned.
    std::vector<std::shared_ptr<BaseJob>> jobs;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;

    std::shared_ptr<BaseJob> currentJob;
};

}  // namespace sw::KVT
