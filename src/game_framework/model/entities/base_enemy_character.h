#pragma once

#include <vector>

#include "game_framework/model/entities/base_ai_character.h"
#include "game_framework/model/entities/base_player_character.h"

namespace sw::KVT {

/// Waits for the local player to come within `aggroRadius`, chases it and attacks it with the equipped weapon, for
/// as long as the player stays alive and unfrozen. When it dies it plays "Death" and destroys its object.
class BaseEnemyCharacter : public BaseAICharacter {
public:
    static void Describe(TypeBuilder<BaseEnemyCharacter>& builder);

    /// The enabled enemy nearest to `target`; of two as near, the one enabled first.
    static Ref<BaseEnemyCharacter> FindNearest(Vec3 target, bool isNotDead);

    void OnDeath() override;
    virtual void WaitForTarget();
    /// Tested in every frame of the wait.
    virtual bool DoWaitForTarget();
    virtual void OnFoundTarget();
    virtual void OnArriveAtTarget();

    /// Every enabled enemy, in the order enabled.
    static inline std::vector<Ref<BaseEnemyCharacter>> objects;

    float aggroRadius = 3;
    /// A setting for game code; nothing here reads it.
    float weaponBaseDamage = 5;
    Ref<BasePlayerCharacter> target;

protected:
    BaseEnemyCharacter() = default;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool IsChaseable() const;

    // What the enemy asks of the weapon in its equipment's "weapon" slot.
    bool HasWeapon() const;
    float WeaponReach() const;
    void AttackWithWeapon(Action returnControl);
};

}  // namespace sw::KVT
