#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/humanoid.h"
#include "game_framework/model/combat/damage.h"
#include "game_framework/model/stats/item.h"

namespace sw {
class Animator;
}

namespace sw::KVT {

class BaseHealthEntity;
class Weapon;

/// The visible part of a weapon, attached to a bone of its holder.
class WeaponModel : public Component {
public:
    static void Describe(TypeBuilder<WeaponModel>& type);

    /// Where shots leave it.
    Ref<SceneObject> muzzlePoint;
};

/// What a weapon shows when it attacks. Each equipped weapon drives a copy of its own.
class WeaponAttackFX : public Asset {
public:
    static void Describe(TypeBuilder<WeaponAttackFX>& type);

    virtual void OnExecuteAttack(Ref<BaseHealthEntity> /*target*/) {}
    /// Also for an attack without a target.
    virtual void OnDealDamage(Ref<BaseHealthEntity> /*target*/) {}
    void Initialize(Weapon& user);

    Ref<Weapon> weapon;
};

/// A spark where the target takes its hits.
class WeaponAttackFXMelee : public WeaponAttackFX {
public:
    static void Describe(TypeBuilder<WeaponAttackFXMelee>& type);

    void OnDealDamage(Ref<BaseHealthEntity> target) override;
};

/// A level shot from each of the weapon's muzzles, and blood where it hits.
class WeaponAttackFXTracer : public WeaponAttackFX {
public:
    static void Describe(TypeBuilder<WeaponAttackFXTracer>& type);

    void OnDealDamage(Ref<BaseHealthEntity> target) override;

    Color color = Colors::yellow;
};

/// For animation events and bindings made in data.
class FXEvent : public Component {
public:
    static void Describe(TypeBuilder<FXEvent>& type);

    void MakeHitParticle(Vec3 position);
    void MakeCollectStartEffect(Vec3 position);
    void MakeCollectEndEffect(Vec3 position);
};

/// An equipable item that attacks from the "weapon" slot. It turns its holder's stats into one hit, plays the
/// holder's attack animation and hands control back after a pause.
class Weapon : public EquipableItem {
public:
    using Action = std::function<void()>;

    enum class DamageTiming { INSTANT = 0, FROM_ANIMATION = 1 };

    /// A model that follows a bone of the holder while the weapon is equipped.
    struct WeaponEquipModel {
        static void Describe(TypeBuilder<WeaponEquipModel>& type);

        WeaponEquipModel() = default;
        /// Without the instance.
        WeaponEquipModel(const WeaponEquipModel& other) : bone(other.bone), modelTemplate(other.modelTemplate) {}
        WeaponEquipModel& operator=(const WeaponEquipModel& other);

        /// Attaches a hidden instance to the bone, once for each weapon copy.
        void Initialize(const Animator& animator);
        void Show();
        void Hide();

        HumanBone bone = HumanBone::RightHand;
        /// A template with a `WeaponModel`.
        Ref<SceneObject> modelTemplate;
        Ref<WeaponModel> item;
    };

    static void Describe(TypeBuilder<Weapon>& builder);

    const Type& ItemType() const override;
    std::string ItemTypeString() const override { return "Weapon"; }
    /// Takes a copy of the effect, and shows the models once the holder's animation is known.
    void OnEquip() override;
    /// Hides the models, which stay attached for the next time.
    void OnDequip() override;

    /// Beyond `attackDistance`, a checked attack goes on without a target. `returnControl` runs
    /// `delayAfterAttackFinished` seconds after the attack, if the holder still lives. Throws `InvalidOperationError`
    /// when nobody holds the weapon.
    virtual void ExecuteAttack(Ref<BaseHealthEntity> target, Action returnControl, bool checkAttackDistance = false);
    virtual void DealDamage(Ref<BaseHealthEntity> target);
    /// The damage of the holder's final stats, with ice, fire and explosion from `stats`, by default the holder's.
    virtual Damage GetDamage(const IReadableStatCollection* stats = nullptr) const;

    float attackDistance = 1;
    DamageTiming damageTiming = DamageTiming::FROM_ANIMATION;
    std::string animationSequence = "Punch";
    float delayAfterAttackFinished = 0;
    std::shared_ptr<WeaponAttackFX> fx;
    std::vector<WeaponEquipModel> models;

private:
    BaseCharacter& Holder() const;

    bool isEquipped = false;
};

SW_DESCRIBE_ENUM(Weapon::DamageTiming, INSTANT, FROM_ANIMATION)

}  // namespace sw::KVT
