#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game_framework/model/entities/base_character.h"

namespace sw {
class CharacterController;
class NavigationAgent;
}  // namespace sw

namespace sw::KVT {

class BaseJob;
class CharacterJobManager;

/// A character that walks with a navigation agent, or a character controller, and acts through prioritised jobs.
class BaseAICharacter : public BaseCharacter {
public:
    static void Describe(TypeBuilder<BaseAICharacter>& builder);

    std::string CurrentJobID() const;
    int CurrentJobPriority() const;

    /// True when the job started: a current job of the same or a higher priority refuses it.
    virtual bool AssignJob(std::shared_ptr<BaseJob> job, int priority, std::string id = {});
    virtual void CancelActiveJob();
    virtual void CancelAllJobs();
    /// Also sets the agent's speed to the character's.
    void SetSpeedModifier(float modifier);

    void Teleport(Vec3 position) override;
    void SetFrozen(bool frozen, std::optional<Vec3> lookAtWorldPosition = {}) override;

    /// Has the jobs log their path troubles.
    bool debug = false;
    /// Found at creation, on the object or below it.
    Ref<NavigationAgent> agent;
    Ref<CharacterController> controller;
    /// Added at creation.
    Ref<CharacterJobManager> jobManager;
    /// The animation speed of a character that a controller moves, eased toward its real speed.
    float smoothedVelocity = 0;

protected:
    BaseAICharacter() = default;
    void OnCreated() override;
    void OnStarted() override;
    /// Derived characters call it.
    void OnFrame() override;
};

}  // namespace sw::KVT
