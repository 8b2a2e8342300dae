/*
 * Carries out the panel's actions on the player and the worker, and rebuilds the status lines in
 * OnLateFrame from the characters' current state rather than from the actions. Three things are
 * remembered between calls: the retry count, fed by the engine's log; the flag of a swing under
 * way; and the bone poses taken before the ragdoll is switched on.
 */
#include "game/arena/arena_controls.h"

#include "engine/animation/animator.h"
#include "engine/log/engine_log.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_job_manager.h"
#include "game_framework/model/entities/character_ragdoll.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::Game {
namespace {

constexpr float stepLength = 0.1f;
constexpr float leapLength = 1.0f;
/// The enemy stops at its own reach, which may lie a little beyond the player's.
constexpr float reachSlack = 0.6f;
constexpr int chorePriority = 2;
constexpr int errandPriority = 5;
constexpr int lostPriority = 7;

/// ", agent on", or nothing when the object has none.
template <class T>
std::string OnOff(const SceneObject& object, std::string_view name) {
    const Ref<T> component = object.GetComponent<T>();
    if (!component) return {};
    return Format(", {0} {1}", name, component->IsEnabled() ? "on" : "off");
}

}  // namespace

void ArenaControls::Describe(TypeBuilder<ArenaControls>& type) {
    type.Base<Component>();
    type.Field("player", &ArenaControls::player);
    type.Field("enemy", &ArenaControls::enemy);
    type.Field("worker", &ArenaControls::worker);
    type.Field("choreSpot", &ArenaControls::choreSpot);
    type.Field("errandSpot", &ArenaControls::errandSpot);
    type.Field("lostSpot", &ArenaControls::lostSpot);
    type.Field("playerStatus", &ArenaControls::playerStatus);
    type.Field("enemyStatus", &ArenaControls::enemyStatus);
    type.Field("workerStatus", &ArenaControls::workerStatus);
    type.Field("ragdollStatus", &ArenaControls::ragdollStatus);
    type.Action("StepTowardEnemy", &ArenaControls::StepTowardEnemy);
    type.Action("StepAwayFromEnemy", &ArenaControls::StepAwayFromEnemy);
    type.Action("Strike", &ArenaControls::Strike);
    type.Action("AssignChore", &ArenaControls::AssignChore);
    type.Action("AssignErrand", &ArenaControls::AssignErrand);
    type.Action("AssignLostErrand", &ArenaControls::AssignLostErrand);
    type.Action("CancelWorkerJob", &ArenaControls::CancelWorkerJob);
    type.Action("ToggleRagdoll", &ArenaControls::ToggleRagdoll);
}

void ArenaControls::OnCreated() {
    EngineLog::lineLogged.Subscribe(this, &ArenaControls::CountRetry);
}

void ArenaControls::CountRetry(const LogLine& line) {
    // Matches the text and not its source, so a failed path of any character counts. The wording
    // must equal the engine's, case included.
    if (line.text.find("Can't path") != std::string::npos) ++retries;
}

void ArenaControls::StepTowardEnemy() {
    if (!player || !enemy) return;
    const Vec3 from = player->Object().Position();
    Vec3 toward = enemy->Object().Position() - from;
    // Flattened before normalizing, so a height difference neither lifts the player nor shortens
    // the step. From (0, 0, 0) toward an enemy at (3, 2, 4) the direction is (0.6, 0, 0.8) and the
    // step (0.06, 0, 0.08).
    toward.y = 0;
    player->Teleport(from + Normalized(toward) * stepLength);
}

void ArenaControls::StepAwayFromEnemy() {
    if (!player || !enemy || (player->health && player->health->IsDead())) return;
    const Vec3 from = player->Object().Position();
    Vec3 away = from - enemy->Object().Position();
    away.y = 0;
    player->Teleport(from + Normalized(away) * leapLength);
}

void ArenaControls::Strike() {
    if (striking || !player || !player->equipment || !player->equipment->HasWeaponEquipped()) return;
    if (player->health && player->health->IsDead()) return;
    const std::shared_ptr<KVT::Weapon> weapon = player->equipment->CurrentWeapon();
    Ref<KVT::BaseHealthEntity> target;
    // The distance includes height. With an `attackDistance` of 2 the enemy is hit up to 2.6 away;
    // beyond that, or once it is dead, the target stays empty and the weapon still swings.
    if (enemy && !(enemy->health && enemy->health->IsDead()) &&
        glm::distance(enemy->Object().Position(), player->Object().Position()) <= weapon->attackDistance + reachSlack) {
        target = Ref<KVT::BaseHealthEntity>(enemy);
    }
    // Set before the attack starts: if the callback ran during the call, setting the flag
    // afterwards would block every later swing.
    striking = true;
    weapon->ExecuteAttack(target, WhileAlive(this, [this] { striking = false; }));
}

void ArenaControls::AssignChore() {
    if (worker) worker->AssignJob(std::make_shared<KVT::IdleJob>(-1), chorePriority, "chore");
}

void ArenaControls::AssignErrand() {
    if (!worker || !errandSpot) return;
    worker->AssignJob(std::make_shared<KVT::MoveToPointJob>(errandSpot->Position(), 0.3f), errandPriority, "errand");
}

void ArenaControls::AssignLostErrand() {
    if (!worker || !lostSpot) return;
    // Cleared first, so that failures logged during the assignment already count. The other jobs
    // leave it alone and go on showing the last count.
    retries = 0;
    worker->AssignJob(std::make_shared<KVT::MoveToPointJob>(lostSpot->Position(), 0.3f), lostPriority, "lost");
}

void ArenaControls::CancelWorkerJob() {
    if (worker) worker->CancelActiveJob();
}

void ArenaControls::ToggleRagdoll() {
    if (!worker || !worker->ragdoll || worker->ragdoll->ragdoll.empty()) return;
    KVT::CharacterRagdoll& ragdoll = *worker->ragdoll;
    // The first body stands for all of them: if it is kinematic the ragdoll is off, and this call
    // turns it on.
    const bool on = ragdoll.ragdoll.front()->isKinematic;
    if (on) {
        // The poses are local, so they still fit after the worker itself has moved. They are
        // matched to the bodies by index, so the list must keep its order until they are put back.
        restPoses.clear();
        for (const auto& body : ragdoll.ragdoll) {
            restPoses.emplace_back(body->Object().LocalPosition(), body->Object().LocalRotation());
        }
    } else {
        // Stands the body up where it was, since no animation moves the bones that carry the bodies.
        for (std::size_t i = 0; i < restPoses.size() && i < ragdoll.ragdoll.size(); ++i) {
            // A body may be gone since its pose was taken; skipping it keeps the other indices
            // aligned.
            if (!ragdoll.ragdoll[i]) continue;
            ragdoll.ragdoll[i]->Object().SetLocalPosition(restPoses[i].first);
            ragdoll.ragdoll[i]->Object().SetLocalRotation(restPoses[i].second);
        }
    }
    // Comes after the poses are saved, so that they are those of the standing body and not of one
    // already falling.
    ragdoll.SetRagdoll(on);
}

void ArenaControls::OnLateFrame() {
    // Without the player or the enemy, the line keeps its last text.
    if (playerStatus && player && enemy) {
        const float distance = glm::distance(player->Object().Position(), enemy->Object().Position());
        const bool isDying = player->animation && player->IsPlayingAnimation("Death");
        const double health = player->health ? player->health->health : 0;
        playerStatus->SetText(isDying ? std::string("You: Death")
                                      : Format("You: health {0:n0}, {1:F1} m from the enemy", health, distance));
    }
    if (enemyStatus) {
        // Only a living enemy gets a health figure; a dead one reads "Enemy: down" and an unset
        // one "Enemy: gone".
        const bool isStanding = enemy && enemy->health && !enemy->health->IsDead();
        enemyStatus->SetText(isStanding ? Format("Enemy: health {0:n0}, {1}", enemy->health->health, EnemyState())
                                        : "Enemy: " + EnemyState());
    }
    if (workerStatus && worker) {
        const auto& job = worker->jobManager->CurrentJob();
        workerStatus->SetText(job ? Format("Worker: {0} {1}, retries {2}", job->id, job->priority, retries)
                                  : Format("Worker: no job, retries {0}", retries));
    }
    if (ragdollStatus) ragdollStatus->SetText(RagdollState());
}

// Death is checked before the job, so a dead enemy reads as down whatever job it still holds.
// Having no job counts as attacking, and any job not named exactly "Wait Job" counts as chasing.
std::string ArenaControls::EnemyState() const {
    if (!enemy) return "gone";
    if (enemy->health && enemy->health->IsDead()) return "down";
    const auto& job = enemy->jobManager->CurrentJob();
    if (!job) return "attacking";
    return job->GetName() == "Wait Job" ? "waiting" : "chasing";
}

std::string ArenaControls::RagdollState() const {
    if (!worker || !worker->ragdoll || worker->ragdoll->ragdoll.empty()) return "Ragdoll: none";
    const KVT::CharacterRagdoll& ragdoll = *worker->ragdoll;
    const SceneObject& object = worker->Object();
    const bool isKinematic = ragdoll.ragdoll.front()->isKinematic;
    // A component that the worker lacks adds no text, while a missing animator reads as off. A
    // worker with only an agent might show "Ragdoll off: bodies kinematic, animator on, agent on".
    return Format("Ragdoll {0}: bodies {1}, animator {2}{3}{4}{5}", isKinematic ? "off" : "on",
                  isKinematic ? "kinematic" : "falling",
                  ragdoll.animator && ragdoll.animator->IsEnabled() ? "on" : "off",
                  OnOff<CharacterController>(object, "controller"), OnOff<NavigationAgent>(object, "agent"),
                  OnOff<CapsuleCollider>(object, "capsule"));
}

}  // namespace sw::Game
