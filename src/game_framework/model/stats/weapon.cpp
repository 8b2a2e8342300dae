/*
 * Equips a weapon, puts its models on the holder's body, carries out its attacks and works out
 * their damage. `OnEquip` needs an owner; it makes a copy of the effects for this weapon and
 * leaves the models until the holder's animation is set. `ExecuteAttack` splits an attack into two
 * steps, the hit and the return of control, and either runs them itself or hands them to the
 * animation. The hit deals what `GetDamage` derives from the holder's stats, then calls the
 * effects, which may read the weapon's models to find the muzzles.
 */
#include "game_framework/model/stats/weapon.h"

#include "engine/animation/animator.h"
#include "game_framework/core/timing/invoker.h"
#include "game_framework/model/entities/base_character.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/world/fx_manager.h"

namespace sw::KVT {
namespace {

// The stats of a weapon switch its ice, fire and explosion on and set their strength, but the
// times and the radius are fixed here.
constexpr float iceSeconds = 3;
constexpr float fireSeconds = 2;
constexpr float explosionRadius = 1.5f;

}  // namespace

void WeaponModel::Describe(TypeBuilder<WeaponModel>& type) {
    type.Base<Component>();
    type.Field("muzzlePoint", &WeaponModel::muzzlePoint);
}

void WeaponAttackFX::Describe(TypeBuilder<WeaponAttackFX>& type) {
    type.Base<Asset>();
}

void WeaponAttackFX::Initialize(Weapon& user) {
    weapon = &user;
}

void WeaponAttackFXMelee::Describe(TypeBuilder<WeaponAttackFXMelee>& type) {
    type.Base<WeaponAttackFX>();
}

void WeaponAttackFXMelee::OnDealDamage(Ref<BaseHealthEntity> target) {
    if (target && target->health) BaseFXManager::MakeMeleeHitParticle(target->health->GetDamageEffectPosition());
}

void WeaponAttackFXTracer::Describe(TypeBuilder<WeaponAttackFXTracer>& type) {
    type.Base<WeaponAttackFX>();
    type.Field("color", &WeaponAttackFXTracer::color);
}

void WeaponAttackFXTracer::OnDealDamage(Ref<BaseHealthEntity> target) {
    if (!weapon || !weapon->owner) return;
    for (const Weapon::WeaponEquipModel& model : weapon->models) {
        if (!model.item || !model.item->muzzlePoint) continue;
        const Vec3 start = model.item->muzzlePoint->Position();
        // Without a target the shot follows the holder's forward vector. The next line drops the
        // height to keep the tracer level: from (1, 2, 3) to (4, 0, 7) the direction is (3, 0, 4).
        const Vec3 end = target ? target->Object().Position() : start + weapon->owner->Object().Forward();
        BaseFXManager::MakeWeaponTracer(start, Vec3(end.x - start.x, 0, end.z - start.z), color);
        if (target && target->health) BaseFXManager::MakeBloodHitParticle(target->health->GetDamageEffectPosition());
    }
}

void FXEvent::Describe(TypeBuilder<FXEvent>& type) {
    type.Base<Component>();
    type.Action("MakeHitParticle", &FXEvent::MakeHitParticle);
    type.Action("MakeCollectStartEffect", &FXEvent::MakeCollectStartEffect);
    type.Action("MakeCollectEndEffect", &FXEvent::MakeCollectEndEffect);
}

void FXEvent::MakeHitParticle(Vec3 position) {
    BaseFXManager::MakeHitParticle(position);
}

void FXEvent::MakeCollectStartEffect(Vec3 position) {
    BaseFXManager::MakeCollectStartEffect(position);
}

void FXEvent::MakeCollectEndEffect(Vec3 position) {
    BaseFXManager::MakeCollectEndEffect(position);
}

void Weapon::WeaponEquipModel::Describe(TypeBuilder<WeaponEquipModel>& type) {
    type.Field("bone", &WeaponEquipModel::bone);
    type.Field("template", &WeaponEquipModel::modelTemplate);
}

Weapon::WeaponEquipModel& Weapon::WeaponEquipModel::operator=(const WeaponEquipModel& other) {
    bone = other.bone;
    modelTemplate = other.modelTemplate;
    // An instance belongs to one weapon. A copy that took it along would show and hide the other
    // weapon's model, so it has to build its own in `Initialize`.
    item = nullptr;
    return *this;
}

void Weapon::WeaponEquipModel::Initialize(const Animator& animator) {
    // Equipping again reuses the hidden instance instead of adding a second one to the bone.
    if (item) return;
    const Ref<SceneObject> socket = animator.Bone(bone);
    if (!socket) throw ArgumentError(Format("The body of {0} has no bone {1}.", animator.Object().name, bone));
    if (!modelTemplate) throw ArgumentError("A weapon model has no template.");
    const Ref<SceneObject> instance = modelTemplate->Copy(socket);
    instance->SetActive(false);
    item = instance->GetComponent<WeaponModel>();
    // `Show`, `Hide` and the check at the top go by `item`, so a template without a `WeaponModel`
    // is given one.
    if (!item) item = instance->AddComponent<WeaponModel>();
}

void Weapon::WeaponEquipModel::Show() {
    if (item) item->Object().SetActive(true);
}

void Weapon::WeaponEquipModel::Hide() {
    if (item) item->Object().SetActive(false);
}

void Weapon::Describe(TypeBuilder<Weapon>& builder) {
    builder.Base<EquipableItem>();
    builder.Field("attackDistance", &Weapon::attackDistance);
    builder.Field("damageTiming", &Weapon::damageTiming);
    builder.Field("animationSequence", &Weapon::animationSequence);
    builder.Field("delayAfterAttackFinished", &Weapon::delayAfterAttackFinished);
    builder.Field("fx", &Weapon::fx);
    builder.Field("models", &Weapon::models);
}

const Type& Weapon::ItemType() const {
    return TypeOf<Weapon>();
}

void Weapon::OnEquip() {
    if (fx) {
        // `Initialize` stores this weapon in the effects, so a shared asset would point to
        // whichever weapon was equipped last.
        fx = CopyAsset(*fx);
        fx->Initialize(*this);
    }
    isEquipped = true;
    const Ref<BaseCharacter> holder = &Holder();
    // The weapon may have been taken off again before the holder's animation was known.
    holder->DoWhenCharacterAnimationIsSet(WhileAlive(this, [this, holder] {
        if (!holder || holder != owner || !isEquipped) return;
        // All models are built before the first is shown, so a missing bone throws before this
        // loop's models appear.
        for (WeaponEquipModel& model : models) model.Initialize(*holder->animation->animator);
        for (WeaponEquipModel& model : models) model.Show();
    }));
}

void Weapon::OnDequip() {
    // This also makes a callback from `OnEquip` that is still waiting do nothing. The models are
    // only hidden, ready for the next time.
    isEquipped = false;
    for (WeaponEquipModel& model : models) model.Hide();
}

void Weapon::ExecuteAttack(Ref<BaseHealthEntity> target, Action returnControl, bool checkAttackDistance) {
    BaseCharacter& holder = Holder();
    if (checkAttackDistance && target &&
        glm::distance(holder.Object().Position(), target->Object().Position()) > attackDistance) {
        // Out of reach, the attack still runs, but without a target. With an `attackDistance` of
        // 2, a target at exactly 2 is hit and one at 2.1 is not.
        target = nullptr;
    }
    if (fx) fx->OnExecuteAttack(target);
    if (target) holder.LookAt(target->Object().Position());

    const Ref<BaseCharacter> attacker = &holder;
    const bool hasTarget = static_cast<bool>(target);
    Action hit = WhileAlive(this, [this, attacker, target, hasTarget] {
        if (!attacker) return;
        if (hasTarget && target) DealDamage(target);
        if (fx) fx->OnDealDamage(target);
    });
    // It holds its own copies of the callback and the delay and does not touch the weapon, so the
    // wait does not depend on the weapon still being there.
    Action giveBack = [attacker, returnControl = std::move(returnControl), delay = delayAfterAttackFinished] {
        CInvoker::InvokeDelayed(
            [attacker, returnControl] {
                if (attacker && returnControl) returnControl();
            },
            delay);
    };
    if (damageTiming == DamageTiming::INSTANT) {
        if (!animationSequence.empty()) holder.PlayAnimation(animationSequence, 1, true);
        // Here the hit lands within this call, and control comes back after the delay alone,
        // however long the animation plays.
        hit();
        giveBack();
    } else {
        holder.PlayAnimation(animationSequence, std::move(giveBack), std::move(hit));
    }
}

void Weapon::DealDamage(Ref<BaseHealthEntity> target) {
    Damage hit = GetDamage();
    Damage::DealDamage(owner, hit, target->Object().Position(), target->health);
}

Damage Weapon::GetDamage(const IReadableStatCollection* stats) const {
    const BaseCharacter& holder = Holder();
    // The argument replaces the holder's combined stats for ice, fire and explosion only; the base
    // damage on the next line comes from the holder's `FinalStats` either way.
    const IReadableStatCollection& from = stats ? *stats : holder.combinedStats;
    Damage hit(holder.FinalStats().GetStatValue("damage"));
    if (const double ice = from.GetStatValue("ice.damage"); ice > 0) {
        hit.iceSlowPercent = ice;
        hit.iceTime = iceSeconds;
        hit.iceChance = 1;
    }
    if (from.GetStatValue("fire.damage") > 0) {
        hit.fireTime = fireSeconds;
        hit.fireChance = 1;
        // The stat is a bonus on top of the base damage: 40 with a "fire.damage" of 25 gives 40 *
        // 1.25 = 50.
        hit.fireDPS = hit.baseDamage * from.GetStatValueAsPercentageDt("fire.damage");
    }
    // "explosive.damage" only switches the explosion on; its size comes from "damage.explosive".
    if (from.GetStatValue("explosive.damage") > 0) {
        hit.aoeRadius = explosionRadius;
        hit.aoeChance = 1;
        // Without a "damage.explosive" stat the value reads as 0, and the explosion deals the base
        // damage times 1.
        hit.aoeDamage = hit.baseDamage * from.GetStatValueAsPercentageDt("damage.explosive");
    }
    return hit;
}

// Throws instead of returning null, so equipping, attacking and `GetDamage` can use the result
// unchecked but need an owner first.
BaseCharacter& Weapon::Holder() const {
    if (!owner) throw InvalidOperationError(Format("Nobody holds the weapon {0}.", type));
    return *owner;
}

}  // namespace sw::KVT
