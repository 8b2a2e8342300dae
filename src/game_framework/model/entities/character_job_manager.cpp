/*
 * Keeps the list of assigned jobs, updates the current one each frame and moves on when it has
 * completed. Job callbacks may assign or cancel jobs themselves, so the methods hold their own
 * shared pointers and look at `currentJob` again after calling out.
 */
#include "game_framework/model/entities/character_job_manager.h"

#include "base/error.h"
#include "game_framework/model/entities/base_ai_character.h"

namespace sw::KVT {

using JobState = BaseJob::JobState;

void CharacterJobManager::Describe(TypeBuilder<CharacterJobManager>& type) {
    type.Base<Component>();
}

void CharacterJobManager::OnCreated() {
    owner = GetComponent<BaseAICharacter>();
}

bool CharacterJobManager::Assign(std::shared_ptr<BaseJob> job, int priority, std::string id,
                                 bool returnFalseIfHasHigherOrSamePriorityJob) {
    if (!job) throw ArgumentError("There is no job to assign.");
    job->owner = owner;
    job->id = std::move(id);
    job->priority = priority;
    if (currentJob) {
        // With the refusing flag set and a current priority of 3, a new 5 pauses the current job,
        // while a new 3 or 2 is turned away before it is listed.
        if (currentJob->priority < priority) {
            currentJob->SetState(JobState::PAUSED);
            currentJob->OnPaused();
        } else if (returnFalseIfHasHigherOrSamePriorityJob) {
            return false;
        }
    }
    jobs.push_back(job);
    SetActiveJob(std::move(job));
    return true;
}

void CharacterJobManager::SetActiveJob(std::shared_ptr<BaseJob> job) {
    currentJob = job;
    // Set before `OnBegin`, which may complete the job at once; setting it afterwards would
    // overwrite that result.
    job->SetState(JobState::ACTIVE);
    job->OnBegin();
}

void CharacterJobManager::LoadNextJob(bool callCompletedOnOldJob) {
    // The local pointer keeps the old job alive until its `OnCompleted` below, and `currentJob`
    // stays empty if no job is left.
    const std::shared_ptr<BaseJob> old = std::exchange(currentJob, nullptr);
    std::erase(jobs, old);
    if (!jobs.empty()) {
        // The first of the highest, since only a higher one replaces it.
        auto next = jobs.front();
        for (const auto& job : jobs) {
            if (job->priority > next->priority) next = job;
        }
        SetActiveJob(next);
    }
    if (callCompletedOnOldJob && old) old->OnCompleted();
}

void CharacterJobManager::CancelActiveJob() {
    if (!currentJob) return;
    const std::shared_ptr<BaseJob> job = currentJob;
    job->SetState(JobState::CANCELLED);
    job->OnCancelled();
    // The cancel action may have assigned another job already.
    if (currentJob == job) {
        LoadNextJob(false);
    } else {
        std::erase(jobs, job);
    }
}

void CharacterJobManager::CancelAllJobs() {
    // Cancel actions may assign jobs and so change `jobs`, which is why the loop walks a copy.
    const std::vector<std::shared_ptr<BaseJob>> cancelled = jobs;
    for (const auto& job : cancelled) {
        job->SetState(JobState::CANCELLED);
        job->OnCancelled();
    }
    // Only the jobs in the copy go, so one assigned by a cancel action stays listed and, if
    // current, keeps running.
    std::erase_if(jobs, [&](const auto& job) { return std::ranges::find(cancelled, job) != cancelled.end(); });
    if (std::ranges::find(cancelled, currentJob) != cancelled.end()) currentJob.reset();
}

void CharacterJobManager::OnFrame() {
    if (!owner || !currentJob) return;
    const std::shared_ptr<BaseJob> job = currentJob;
    if (job->state == JobState::ACTIVE) job->Update();
    // Read again because the update may have replaced or cancelled the job. It also catches a job
    // completed between frames, for example by a timer.
    if (currentJob && currentJob->state == JobState::COMPLETED) {
        LoadNextJob(true);
        if (onCurrentJobComplete) onCurrentJobComplete();
    }
}

}  // namespace sw::KVT
