#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game_framework/model/combat/interaction.h"
#include "game_framework/model/entities/base_player_character.h"
#include "game_framework/model/resources/resource_spawner.h"

namespace sw::KVT::Components {

/// Lets a player harvest the resource spawner on its object by standing in its volume: its pickups fly to the player
/// a batch at a time, or one action releases them all onto the ground. The volume is switched on only while there is
/// something to take.
class ResourceSpawnerInteraction : public DynamicInteractionEntity {
public:
    enum class GiveMode { SEND_TO_CHARACTER = 0, MAKE_ALL_COLLECTIBLE = 1 };
    enum class GiveTiming { FIXED = 0, FROM_ANIMATION = 1, NONE = 2 };

    static void Describe(TypeBuilder<ResourceSpawnerInteraction>& type);

    /// For authoring tools: releasing everything has no timing.
    void onGiveModeChanged();
    void SendResourcesToCharacter(Ref<BaseCharacter> character);

    GiveMode giveMode = GiveMode::SEND_TO_CHARACTER;
    GiveTiming giveTiming = GiveTiming::FIXED;
    float giveResourceFrequency = 0.25f;
    std::string giveResourceCharacterAnimation;
    /// Read by no operation.
    bool loopGiveAnimation = true;
    int numResourcesToGive = 1;
    bool requireCompleteProductionToUse = true;
    bool makePlayerLookAtTransform = false;
    Ref<SceneObject> lookAtTransform;
    bool makeCollectiblesHavePhysics = false;
    Ref<SceneObject> sendResourcesPoint;
    /// The last send to each player, in game seconds; never shrinks.
    std::vector<std::pair<Ref<BaseCharacter>, float>> lastGivenTime;
    Ref<BaseResourceSpawner> resourceSpawner;

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnPlayerFinishInteract(Ref<BaseCharacter> player) override {
        DynamicInteractionEntity::OnPlayerFinishInteract(player);
    }

private:
    void Look(BaseCharacter& player) const;
    float& LastGiven(const Ref<BaseCharacter>& player);
    bool HasAnimation() const { return !giveResourceCharacterAnimation.empty(); }
    /// Returns whether the frame's step ends here.
    bool Give(const Ref<BasePlayerCharacter>& player);
    void KeepVolumeInStep();
};

SW_DESCRIBE_ENUM(ResourceSpawnerInteraction::GiveMode, SEND_TO_CHARACTER, MAKE_ALL_COLLECTIBLE)
SW_DESCRIBE_ENUM(ResourceSpawnerInteraction::GiveTiming, FIXED, FROM_ANIMATION, NONE)

}  // namespace sw::KVT::Components
