#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/log/engine_log.h"
#include "engine/ui/text.h"
#include "game_framework/model/entities/base_enemy_character.h"

namespace sw::Game {

/// The arena's panel: buttons that step the player toward the enemy and away from it and strike it, hand the worker
/// jobs and ragdoll it, and lines that say what each of them is doing.
class ArenaControls : public Component {
public:
    static void Describe(TypeBuilder<ArenaControls>& type);

    /// A tenth of a unit toward the enemy, on the ground.
    void StepTowardEnemy();
    /// A whole unit away from the enemy, on the ground: enough to leave its reach while it winds up.
    void StepAwayFromEnemy();
    /// One swing of the player's weapon, which hits the enemy when it stands within reach; ignored while a swing is
    /// under way or the player is down.
    void Strike();
    /// Idles where it stands until something more urgent comes, at priority 2.
    void AssignChore();
    /// Walks to the far spot and back to its chore, at priority 5.
    void AssignErrand();
    /// Tries to reach a place that no path leads to, at priority 7, until it is cancelled.
    void AssignLostErrand();
    void CancelWorkerJob();
    void ToggleRagdoll();

    Ref<KVT::BasePlayerCharacter> player;
    Ref<KVT::BaseEnemyCharacter> enemy;
    Ref<KVT::BaseAICharacter> worker;
    Ref<SceneObject> choreSpot;
    Ref<SceneObject> errandSpot;
    Ref<SceneObject> lostSpot;

    Ref<Text> playerStatus;
    Ref<Text> enemyStatus;
    Ref<Text> workerStatus;
    Ref<Text> ragdollStatus;

protected:
    void OnCreated() override;

private:
    /// The lines are written after the frame's blows and casts, so that each tells what the bars show.
    void OnLateFrame() override;
    void CountRetry(const LogLine& line);
    std::string EnemyState() const;
    std::string RagdollState() const;

    int retries = 0;
    bool striking = false;
    std::vector<std::pair<Vec3, Quat>> restPoses;
};

}  // namespace sw::Game
