/*
 * Hands the items of a spawner on the same object to players inside the interaction volume.
 * OnFrame offers the interacting players to Give, which either releases the whole stock or sends
 * batches, paced by a timer or by an animation; KeepVolumeInStep then switches the volume on or
 * off. OnStarted has to find the spawner first, since the frame step does nothing without it. Send
 * times are kept per player in `lastGivenTime`, so two players do not use up each other's turn.
 */
#include "game_framework/model/resources/resource_spawner_interaction.h"

#include <algorithm>

#include "base/clock.h"
#include "game_framework/model/entities/base_player_character.h"

namespace sw::KVT::Components {

void ResourceSpawnerInteraction::Describe(TypeBuilder<ResourceSpawnerInteraction>& type) {
    type.Base<DynamicInteractionEntity>();
    type.Field("giveMode", &ResourceSpawnerInteraction::giveMode);
    type.Field("giveTiming", &ResourceSpawnerInteraction::giveTiming);
    type.Field("giveResourceFrequency", &ResourceSpawnerInteraction::giveResourceFrequency);
    type.Field("giveResourceCharacterAnimation", &ResourceSpawnerInteraction::giveResourceCharacterAnimation);
    type.Field("loopGiveAnimation", &ResourceSpawnerInteraction::loopGiveAnimation);
    type.Field("numResourcesToGive", &ResourceSpawnerInteraction::numResourcesToGive);
    type.Field("requireCompleteProductionToUse", &ResourceSpawnerInteraction::requireCompleteProductionToUse);
    type.Field("makePlayerLookAtTransform", &ResourceSpawnerInteraction::makePlayerLookAtTransform);
    type.Field("lookAtTransform", &ResourceSpawnerInteraction::lookAtTransform);
    type.Field("makeCollectiblesHavePhysics", &ResourceSpawnerInteraction::makeCollectiblesHavePhysics);
    type.Field("sendResourcesPoint", &ResourceSpawnerInteraction::sendResourcesPoint);
}

void ResourceSpawnerInteraction::onGiveModeChanged() {
    // Give tests the mode before it looks at the timing, so no timing value has an effect in this
    // mode.
    if (giveMode == GiveMode::MAKE_ALL_COLLECTIBLE) giveTiming = GiveTiming::NONE;
}

void ResourceSpawnerInteraction::SendResourcesToCharacter(Ref<BaseCharacter> character) {
    if (!resourceSpawner) return;
    std::optional<Vec3> from;
    // Without a point `from` stays empty, and the spawner is passed the empty optional instead of
    // a position.
    if (sendResourcesPoint) from = sendResourcesPoint->Position();
    resourceSpawner->SendResourcesToCharacter(std::move(character), numResourcesToGive, from);
}

void ResourceSpawnerInteraction::OnStarted() {
    DynamicInteractionEntity::OnStarted();
    resourceSpawner = Object().GetComponent<BaseResourceSpawner>();
}

void ResourceSpawnerInteraction::Look(BaseCharacter& player) const {
    if (makePlayerLookAtTransform && lookAtTransform) player.LookAt(lookAtTransform->Position());
}

float& ResourceSpawnerInteraction::LastGiven(const Ref<BaseCharacter>& player) {
    // A linear search; a newcomer is appended with time 0 and so is normally served at once: at
    // game time 12 with a frequency of 0.25, 12 - 0 passes the test in Give. The returned
    // reference points into the vector and holds only until the next insertion.
    auto entry = std::ranges::find(lastGivenTime, player, &std::pair<Ref<BaseCharacter>, float>::first);
    if (entry == lastGivenTime.end()) entry = lastGivenTime.insert(lastGivenTime.end(), {player, 0.0f});
    return entry->second;
}

void ResourceSpawnerInteraction::OnFrame() {
    // KeepVolumeInStep and Give dereference both without a check of their own and rely on this
    // one.
    if (!resourceSpawner || !interactionPoint) return;
    if (resourceSpawner->HasItems()) {
        for (const Ref<BasePlayerCharacter>& player :
             interactionPoint->GetInteractingObjectsOfType<BasePlayerCharacter>()) {
            if (player && Give(player)) return;
        }
    }
    KeepVolumeInStep();
}

bool ResourceSpawnerInteraction::Give(const Ref<BasePlayerCharacter>& player) {
    // False also when no animation is named, so `idle` alone is enough to allow a PlayAnimation
    // call below.
    const bool idle = HasAnimation() && !player->IsPlayingAnimation(giveResourceCharacterAnimation);
    if (giveMode == GiveMode::MAKE_ALL_COLLECTIBLE) {
        if (resourceSpawner->hasMadeResourcesCollectible) return true;
        // Without an animation to play there is no action to wait for: release at once.
        if (!HasAnimation() || idle) {
            Look(*player);
            resourceSpawner->MakeResourcesCollectible(makeCollectiblesHavePhysics);
            if (idle) player->PlayAnimation(giveResourceCharacterAnimation, 1, true);
        }
        return false;
    }
    switch (giveTiming) {
        case GiveTiming::FROM_ANIMATION:
            if (!idle) break;
            Look(*player);
            // The send happens in the callback, not here. The lambda copies the Ref, because the
            // loop variable behind `player` is gone by the time it runs.
            player->PlayAnimation(giveResourceCharacterAnimation, {},
                                  WhileAlive(this, [this, player] { SendResourcesToCharacter(player); }));
            break;
        case GiveTiming::FIXED: {
            float& last = LastGiven(player);
            const auto now = static_cast<float>(Clock::GameTime());
            // With a frequency of 0.25 and a last send at 10.0, a frame at 10.2 sends nothing and
            // one at 10.25 sends a batch. A long frame still gives one batch, as `last` jumps to
            // `now`.
            if (now - last >= giveResourceFrequency) {
                Look(*player);
                SendResourcesToCharacter(player);
                last = now;
            }
            // Only for show in this timing: the timer above decides the sends, whether or not the
            // animation is playing.
            if (idle) player->PlayAnimation(giveResourceCharacterAnimation, 1, true);
            break;
        }
        case GiveTiming::NONE: break;
    }
    return false;
}

void ResourceSpawnerInteraction::KeepVolumeInStep() {
    BaseInteraction& point = *interactionPoint;
    if ((!resourceSpawner->HasItems() || resourceSpawner->hasMadeResourcesCollectible) && point.GetInteractible()) {
        point.SetInteractible(false);
    }
    if (point.GetInteractible()) return;
    // Full production is needed to open the volume, not to keep it open. With 5 slots it opens at
    // 5 items and stays open while they are taken down to 0, then waits for 5 again.
    if (requireCompleteProductionToUse) {
        if (resourceSpawner->IsFullyProduced()) point.SetInteractible(true);
        return;
    }
    if (resourceSpawner->HasItems()) point.SetInteractible(true);
}

}  // namespace sw::KVT::Components
