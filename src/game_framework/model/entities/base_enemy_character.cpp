/*
 * Runs an enemy as a loop of steps: wait for the player, walk into weapon reach, attack, and chase
 * again. Each step's callback starts the next one and first checks that the target can still be
 * chased; if not, the loop goes back to waiting. The enemy's own death cancels the jobs and ends
 * the loop. Enabled enemies also enter a shared list, which the search for the nearest one walks
 * through.
 */
#include "game_framework/model/entities/base_enemy_character.h"

#include "engine/navigation/navigation_agent.h"
#include "game_framework/model/entities/character_jobs.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/weapon.h"

namespace sw::KVT {
namespace {

// All steps of the loop share this priority. Since a current job refuses one of the same priority,
// a step cannot push out another, but a job of priority 1 or more can take over from the loop.
constexpr int loopPriority = 0;

}  // namespace

void BaseEnemyCharacter::Describe(TypeBuilder<BaseEnemyCharacter>& builder) {
    builder.Base<BaseAICharacter>();
    builder.Field("aggroRadius", &BaseEnemyCharacter::aggroRadius);
    builder.Field("weaponBaseDamage", &BaseEnemyCharacter::weaponBaseDamage);
}

Ref<BaseEnemyCharacter> BaseEnemyCharacter::FindNearest(Vec3 target, bool isNotDead) {
    Ref<BaseEnemyCharacter> nearest;
    float nearestDistance = infinity;
    for (const Ref<BaseEnemyCharacter>& enemy : objects) {
        // An enemy without health counts as alive. If every entry is skipped, the result stays an
        // empty reference.
        if (!enemy || (isNotDead && enemy->health && enemy->health->IsDead())) continue;
        const float distance = glm::distance(enemy->Object().Position(), target);
        if (distance >= nearestDistance) continue;
        nearestDistance = distance;
        nearest = enemy;
    }
    return nearest;
}

void BaseEnemyCharacter::OnEnabled() {
    BaseAICharacter::OnEnabled();
    objects.push_back(this);
}

void BaseEnemyCharacter::OnDisabled() {
    std::erase(objects, Ref(this));
    BaseAICharacter::OnDisabled();
}

void BaseEnemyCharacter::OnStarted() {
    BaseAICharacter::OnStarted();
    WaitForTarget();
}

void BaseEnemyCharacter::WaitForTarget() {
    // The old target is dropped first, so `IsChaseable` is false until the wait has found a new
    // one.
    target = nullptr;
    AssignJob(std::make_shared<WaitJob>([self = Ref(this)] { return self && self->DoWaitForTarget(); },
                                        WhileAlive(this, [this] { OnFoundTarget(); })),
              loopPriority);
}

bool BaseEnemyCharacter::DoWaitForTarget() {
    const Ref<BasePlayerCharacter> player = BasePlayerCharacter::localPlayer;
    if (!HasWeapon() || !player) return false;
    // The radius itself lies outside: at an `aggroRadius` of 3, a player exactly 3 away is not
    // noticed.
    if (glm::distance(player->Object().Position(), Object().Position()) >= aggroRadius) return false;
    if ((player->health && player->health->IsDead()) || player->isFrozen) return false;
    target = player;
    return true;
}

bool BaseEnemyCharacter::IsChaseable() const {
    return target && !(target->health && target->health->IsDead()) && !target->isFrozen;
}

void BaseEnemyCharacter::OnFoundTarget() {
    // This is also the callback of an attack, which may end after the enemy has died. Without the
    // check it would start a new job after `OnDeath` has cancelled them all.
    if (health && health->IsDead()) return;
    if (!IsChaseable()) return WaitForTarget();
    AssignJob(std::make_shared<MoveToObjectJob>(&target->Object(), WeaponReach(),
                                                WhileAlive(this, [this] { OnArriveAtTarget(); })),
              loopPriority);
}

void BaseEnemyCharacter::OnArriveAtTarget() {
    // The player may have died or been frozen during the walk.
    if (!IsChaseable()) return WaitForTarget();
    AttackWithWeapon(WhileAlive(this, [this] { OnFoundTarget(); }));
}

void BaseEnemyCharacter::OnDeath() {
    CancelAllJobs();
    if (agent) {
        // The path is cleared while the agent is still enabled, and the object stays until the
        // animation reports its end, so the death can be seen.
        agent->ResetPath();
        agent->SetEnabled(false);
    }
    PlayAnimation("Death", WhileAlive(this, [this] { Object().Destroy(); }));
}

bool BaseEnemyCharacter::HasWeapon() const {
    return equipment && equipment->HasWeaponEquipped();
}

float BaseEnemyCharacter::WeaponReach() const {
    // With the weapon gone, a reach of 0 sends the enemy right up to the target, where
    // `AttackWithWeapon` finds no weapon and hands control back.
    return HasWeapon() ? equipment->CurrentWeapon()->attackDistance : 0;
}

// Without a weapon any more, it hands control straight back, and the chase step then waits again.
void BaseEnemyCharacter::AttackWithWeapon(Action returnControl) {
    if (!HasWeapon()) return returnControl();
    equipment->CurrentWeapon()->ExecuteAttack(Ref<BaseHealthEntity>(target), std::move(returnControl));
}

}  // namespace sw::KVT
