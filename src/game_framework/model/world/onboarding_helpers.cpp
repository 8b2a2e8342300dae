/*
 * Drives onboarding steps that finish when the local player gathers, hands over or reaches
 * something. The two resource helpers listen to the player's inventory, count matching amounts
 * while the step runs and complete it at the required total; their arrow is only a pointer.
 * Reaching a place works through the arrow request itself, whose callback completes the step, so
 * that helper needs a HelpArrow in the scene.
 */
#include "game_framework/model/world/onboarding_helpers.h"

#include <cmath>

#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/world/help_arrow.h"

namespace sw::KVT {

void OnboardingHelperCollectResources::Describe(TypeBuilder<OnboardingHelperCollectResources>& type) {
    type.Base<BaseOnboardingHelper>();
    type.Field("resource", &OnboardingHelperCollectResources::resource);
    type.Field("amountRequired", &OnboardingHelperCollectResources::amountRequired);
    type.Field("target", &OnboardingHelperCollectResources::target);
}

void OnboardingHelperCollectResources::OnCreated() {
    BaseOnboardingHelper::OnCreated();
    // The player may not exist yet, so the subscription waits for one.
    BasePlayerCharacter::DoWhenLocalPlayerExists(WhileAlive(this, [this] {
        if (const auto pack = BasePlayerCharacter::localPlayer->resourceInventory) {
            pack->onItemAdded.Subscribe(this, &OnboardingHelperCollectResources::OnCollectResource);
        }
    }));
}

void OnboardingHelperCollectResources::OnStarted(Ref<SceneObject>) {
    if (!target || !step) return;
    // The arrow only watches the step's state; the inventory event decides completion. The step
    // type serves as the arrow's id, so starting again while the arrow is listed adds no second
    // one.
    HelpArrow::Show(step->type, target, [self = Ref(this)] { return self && self->step && self->step->isCompleted; });
}

float OnboardingHelperCollectResources::GetPercentage() {
    // 3 of 4 gives 0.75. `amountRequired` has to be above 0 for a usable fraction.
    return static_cast<float>(amountCollected) / static_cast<float>(amountRequired);
}

void OnboardingHelperCollectResources::OnCollectResource(const ResourceQuantity& collect) {
    if (!step || !step->isStarted || !(collect.reference == resource)) return;
    // Counted before the bar is drawn, so that the bar does not lag an event behind.
    amountCollected += collect.Amount();
    UpdateUI();
    // Overshooting completes the step too: 9 counted and 5 more against 10 required makes 14.
    if (amountCollected >= amountRequired) step->Complete();
}

void OnboardingHelperDepositResources::Describe(TypeBuilder<OnboardingHelperDepositResources>& type) {
    type.Base<OnboardingHelperCollectResources>();
}

void OnboardingHelperDepositResources::OnCreated() {
    // Skips the collecting parent's OnCreated on purpose: its subscription would reach the
    // overridden OnCollectResource and count additions as deposits.
    BaseOnboardingHelper::OnCreated();
    BasePlayerCharacter::DoWhenLocalPlayerExists(WhileAlive(this, [this] {
        if (const auto pack = BasePlayerCharacter::localPlayer->resourceInventory) {
            pack->onItemRemoved.Subscribe(this, &OnboardingHelperDepositResources::OnCollectResource);
        }
    }));
}

void OnboardingHelperDepositResources::OnCollectResource(const ResourceQuantity& collect) {
    if (!step || !step->isStarted || !(collect.reference == resource)) return;
    // Removals arrive as negative amounts.
    amountCollected += std::abs(collect.Amount());
    UpdateUI();
    if (amountCollected >= amountRequired) step->Complete();
}

void OnboardingHelperMoveToTarget::Describe(TypeBuilder<OnboardingHelperMoveToTarget>& type) {
    type.Base<BaseOnboardingHelper>();
    type.Field("target", &OnboardingHelperMoveToTarget::target);
    type.Field("distanceTolerance", &OnboardingHelperMoveToTarget::distanceTolerance);
}

void OnboardingHelperMoveToTarget::OnStarted(Ref<SceneObject>) {
    if (!target || !step) return;
    // The test holds its own copies of target and tolerance and does not reach into the helper, so
    // a tolerance changed later does not affect a running request.
    const Ref<SceneObject> place = target;
    const float tolerance = distanceTolerance;
    HelpArrow::Show(
        step->type, target,
        [place, tolerance] {
            const Ref<BasePlayerCharacter> player = BasePlayerCharacter::localPlayer;
            return player && place && glm::distance(player->Object().Position(), place->Position()) < tolerance;
        },
        {}, WhileAlive(this, [this] {
            if (step) step->Complete();
        }));
}

}  // namespace sw::KVT
