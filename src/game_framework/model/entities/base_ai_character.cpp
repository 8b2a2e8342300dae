/*
 * Passes job requests on to a job manager and matches the movement animation to the speed at which
 * the character really moves. Creation looks for an agent and a controller, either of which may be
 * absent, and adds the manager. Later calls choose their path by which of the two was found.
 */
#include "game_framework/model/entities/base_ai_character.h"

#include "base/clock.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_job_manager.h"

namespace sw::KVT {
namespace {

/// The share of the gap that the smoothed animation speed closes in a second.
constexpr float velocitySmoothing = 5;

}  // namespace

void BaseAICharacter::Describe(TypeBuilder<BaseAICharacter>& builder) {
    builder.Base<BaseCharacter>();
    builder.Field("debug", &BaseAICharacter::debug);
}

std::string BaseAICharacter::CurrentJobID() const {
    // Before `OnCreated` there is no manager, and the two queries then answer with an empty id and
    // 0. Assigning and cancelling have no such fallback and need the manager.
    return jobManager ? jobManager->CurrentJobID() : std::string();
}

int BaseAICharacter::CurrentJobPriority() const {
    return jobManager ? jobManager->CurrentJobPriority() : 0;
}

bool BaseAICharacter::AssignJob(std::shared_ptr<BaseJob> job, int priority, std::string id) {
    return jobManager->Assign(std::move(job), priority, std::move(id), true);
}

void BaseAICharacter::CancelActiveJob() {
    jobManager->CancelActiveJob();
}

void BaseAICharacter::CancelAllJobs() {
    jobManager->CancelAllJobs();
}

void BaseAICharacter::SetSpeedModifier(float modifier) {
    speedModifier = modifier;
    // `Speed()` reads `speedModifier`, so the new value has to be stored first.
    if (agent) agent->speed = Speed();
}

void BaseAICharacter::Teleport(Vec3 position) {
    if (agent) {
        // The agent takes precedence and moves the character itself; the controller is handled
        // only when there is no agent.
        agent->Warp(position);
    } else if (controller) {
        controller->SetEnabled(false);
        Object().SetPosition(position);
        controller->SetEnabled(true);
    }
}

void BaseAICharacter::SetFrozen(bool frozen, std::optional<Vec3> lookAtWorldPosition) {
    BaseCharacter::SetFrozen(frozen, lookAtWorldPosition);
}

void BaseAICharacter::OnCreated() {
    BaseCharacter::OnCreated();
    agent = Object().GetComponentInChildren<NavigationAgent>();
    controller = Object().GetComponentInChildren<CharacterController>();
    jobManager = Object().AddComponent<CharacterJobManager>();
}

void BaseAICharacter::OnStarted() {
    BaseCharacter::OnStarted();
    // Hands the agent its starting speed, which nothing earlier in the creation sets.
    SetSpeedModifier(1);
}

void BaseAICharacter::OnFrame() {
    if (!animation) return;
    if (agent) {
        // The animation speed is a ratio: 2.5 units a second at a `baseSpeed` of 5 gives 0.5.
        animation->SetMovementAnimationSpeed(isFrozen ? 0 : glm::length(agent->Velocity()) / baseSpeed);
    }
    if (controller) {
        const float target = isFrozen ? 0 : glm::length(controller->Velocity()) / baseSpeed;
        // A frame of 0.02 s closes a tenth of the gap, so a start from rest towards 1 gives 0.1,
        // then 0.19. The clamp makes a frame over 0.2 s land on the target instead of beyond it.
        smoothedVelocity += (target - smoothedVelocity) * Clamp01(Clock::DeltaTime() * velocitySmoothing);
        // With both an agent and a controller, this value is written last and replaces the
        // agent's.
        animation->SetMovementAnimationSpeed(smoothedVelocity);
    }
}

}  // namespace sw::KVT
