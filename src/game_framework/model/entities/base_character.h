#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/humanoid.h"
#include "game_framework/model/combat/damageable.h"
#include "game_framework/model/economy/currency_inventory.h"
#include "game_framework/model/stats/stat_collection.h"

namespace sw::KVT {

class CharacterActivities;
class CharacterAnimation;
class CharacterCosmetics;
class CharacterEquipment;
class CharacterHoldObjects;
class CharacterRagdoll;
class EntityItemInventory;
class EntityLevelXP;
class EntityResourceInventory;
class EntitySkillCollection;

/// An entity with health that moves and carries optional modules. A module whose flag is clear is neither registered
/// nor saved, even if one is assigned.
class BaseCharacter : public BaseHealthEntity {
public:
    using Action = std::function<void()>;

    static void Describe(TypeBuilder<BaseCharacter>& builder);

    /// World units a second, with every modifier.
    virtual float Speed() const;
    /// The combined stats, with the boosts and `baseHealth` worked into "damage" and "health".
    virtual UnsafeStatCollection FinalStats() const;

    virtual Vec3 PositionAboveCharacter() const;

    // These need `animation`, and throw `AbsentError` without it.
    virtual Vec3 PositionHead() const { return TransformHead()->Position(); }
    virtual Vec3 PositionBody() const { return TransformBody()->Position(); }
    virtual Vec3 PositionLeftHand() const { return TransformLeftHand()->Position(); }
    virtual Vec3 PositionRightHand() const { return TransformRightHand()->Position(); }
    virtual Vec3 PositionLeftFoot() const { return TransformLeftFoot()->Position(); }
    virtual Vec3 PositionRightFoot() const { return TransformRightFoot()->Position(); }
    virtual Ref<SceneObject> TransformHead() const { return Bone(HumanBone::Head); }
    virtual Ref<SceneObject> TransformBody() const { return Bone(HumanBone::Spine); }
    virtual Ref<SceneObject> TransformLeftHand() const { return Bone(HumanBone::LeftHand); }
    virtual Ref<SceneObject> TransformRightHand() const { return Bone(HumanBone::RightHand); }
    virtual Ref<SceneObject> TransformLeftFoot() const { return Bone(HumanBone::LeftFoot); }
    virtual Ref<SceneObject> TransformRightFoot() const { return Bone(HumanBone::RightFoot); }
    virtual void PlayAnimation(const std::string& type, float speed = 1, bool overrideCurrentForce = true,
                               Action onAnimationComplete = {}, Action onAnimationHit = {});
    virtual void PlayAnimation(const std::string& type, Action onAnimationComplete, Action onAnimationHit = {});
    virtual bool IsPlayingAnimation(const std::string& type = {}) const;

    /// At once if `animation` is set, else when the character starts and finds it.
    void DoWhenCharacterAnimationIsSet(Action action);

    /// Turns about the vertical axis only.
    virtual void LookAt(Vec3 target);
    virtual void Teleport(Vec3 position);
    virtual void SetFrozen(bool frozen, std::optional<Vec3> lookAtWorldPosition = {});

    /// Also refills the health.
    virtual void OnStatsChanged();
    virtual void OnDeath() {}

    float baseSpeed = 5;
    bool useActivitiesModule = false;
    Ref<CharacterActivities> activities;
    bool useHoldObjectsModule = false;
    Ref<CharacterHoldObjects> holdObjects;
    bool useCurrencyInventoryModule = false;
    Ref<EntityCurrencyInventory> currencies;
    bool useItemInventoryModule = false;
    Ref<EntityItemInventory> itemInventory;
    bool useResourceInventoryModule = false;
    Ref<EntityResourceInventory> resourceInventory;
    bool useCharacterEquipmentModule = false;
    Ref<CharacterEquipment> equipment;
    bool useLevelXPModule = false;
    Ref<EntityLevelXP> levelXP;
    bool useSkillCollectionModule = false;
    Ref<EntitySkillCollection> skills;
    bool useCharacterCosmeticsModule = false;
    Ref<CharacterCosmetics> cosmetics;
    bool useRagdollModule = false;
    Ref<CharacterRagdoll> ragdoll;
    bool useCharacterAnimation = false;
    Ref<CharacterAnimation> animation;

    float speedModifier = 1;
    /// Follows the stat "speed.boost".
    float statSpeedModifier = 1;
    CombinedStatCollection combinedStats;
    /// A frozen character does not move by itself.
    bool isFrozen = false;

protected:
    BaseCharacter() = default;
    void OnCreated() override;
    void OnStarted() override;

private:
    void InitializeModules();
    void ConnectHealth();
    Ref<SceneObject> Bone(HumanBone bone) const;

    std::vector<Action> _DoWhenCharacterAnimationIsSet;
};

/// A module that only characters can carry. It is reached through `owner`; `GetOwner` stays absent.
class CharacterEntityModule : public EntityModule {
public:
    /// Throws `ArgumentError` for an entity that is no character.
    void Initialize(Entity& entity) override;

    Ref<BaseCharacter> owner;
};

}  // namespace sw::KVT
