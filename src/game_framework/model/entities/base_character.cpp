/*
 * Builds a character out of optional modules and feeds the stats of its equipment and skills into
 * its health and speed. Creation registers the modules, connects the health and then combines the
 * stats, in that order, because each step uses what the one before has set up. Later stat changes
 * come back through the event of `combinedStats`. The animation may be found only at the start, so
 * work that needs it can wait in a queue until then.
 */
#include "game_framework/model/entities/base_character.h"

#include "engine/log/engine_log.h"
#include "game_framework/core/util/vector3_extensions.h"
#include "game_framework/model/entities/character_activities.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/entities/character_cosmetics.h"
#include "game_framework/model/entities/character_hold_objects.h"
#include "game_framework/model/entities/character_ragdoll.h"
#include "game_framework/model/entities/level_xp.h"
#include "game_framework/model/resources/resource_inventory.h"
#include "game_framework/model/stats/character_equipment.h"
#include "game_framework/model/stats/item_inventory.h"
#include "game_framework/model/stats/skill_collection.h"

namespace sw::KVT {
namespace {

// Measured from the object's position, not from the head bone, so the point can be had without an
// animation.
constexpr float heightAboveCharacter = 2;

}  // namespace

void BaseCharacter::Describe(TypeBuilder<BaseCharacter>& builder) {
    builder.Base<BaseHealthEntity>();
    builder.Field("baseSpeed", &BaseCharacter::baseSpeed);
    builder.Field("useActivitiesModule", &BaseCharacter::useActivitiesModule);
    builder.Field("activities", &BaseCharacter::activities);
    builder.Field("useHoldObjectsModule", &BaseCharacter::useHoldObjectsModule);
    builder.Field("holdObjects", &BaseCharacter::holdObjects);
    builder.Field("useCurrencyInventoryModule", &BaseCharacter::useCurrencyInventoryModule);
    builder.Field("currencies", &BaseCharacter::currencies);
    builder.Field("useResourceInventoryModule", &BaseCharacter::useResourceInventoryModule);
    builder.Field("resourceInventory", &BaseCharacter::resourceInventory);
    builder.Field("useItemInventoryModule", &BaseCharacter::useItemInventoryModule);
    builder.Field("itemInventory", &BaseCharacter::itemInventory);
    builder.Field("useCharacterEquipmentModule", &BaseCharacter::useCharacterEquipmentModule);
    builder.Field("equipment", &BaseCharacter::equipment);
    builder.Field("useLevelXPModule", &BaseCharacter::useLevelXPModule);
    builder.Field("levelXP", &BaseCharacter::levelXP);
    builder.Field("useSkillCollectionModule", &BaseCharacter::useSkillCollectionModule);
    builder.Field("skills", &BaseCharacter::skills);
    builder.Field("useCharacterCosmeticsModule", &BaseCharacter::useCharacterCosmeticsModule);
    builder.Field("cosmetics", &BaseCharacter::cosmetics);
    builder.Field("useRagdollModule", &BaseCharacter::useRagdollModule);
    builder.Field("ragdoll", &BaseCharacter::ragdoll);
    builder.Field("useCharacterAnimation", &BaseCharacter::useCharacterAnimation);
    builder.Field("animation", &BaseCharacter::animation);
    // `statSpeedModifier` is not registered, since `OnStatsChanged` works it out again at
    // creation.
    builder.Field("speedModifier", &BaseCharacter::speedModifier);
}

float BaseCharacter::Speed() const {
    constexpr auto slowed = DamageableAffects::Type::SLOWED;
    const float speed = baseSpeed * speedModifier * statSpeedModifier;
    if (!health || !health->affects.HasAffect(slowed)) return speed;
    // Only the lowest value counts, so several slowing effects do not multiply. With a base of 5
    // and modifiers of 1.2 and 1.5 the speed is 9; slowing values of 0.5 and 0.8 together make it
    // 4.5.
    return speed * static_cast<float>(health->affects.GetLowestAffectValue(slowed));
}

UnsafeStatCollection BaseCharacter::FinalStats() const {
    UnsafeStatCollection stats = combinedStats.Stats();
    stats.SetStat("damage", stats.GetStatValue("damage") * stats.GetStatValueAsPercentageDt("damage.boost"));
    // `baseHealth` is added before the boost, so the boost raises it too: 20 from the stats, 100
    // base and a factor of 1.5 give 180. Damage has no such base, and without a "damage" stat
    // there is nothing to boost.
    stats.SetStat("health",
                  (stats.GetStatValue("health") + baseHealth) * stats.GetStatValueAsPercentageDt("health.boost"));
    return stats;
}

Vec3 BaseCharacter::PositionAboveCharacter() const {
    return Object().Position() + Axis::up * heightAboveCharacter;
}

void BaseCharacter::PlayAnimation(const std::string& type, float speed, bool overrideCurrentForce,
                                  Action onAnimationComplete, Action onAnimationHit) {
    // The animation calls go straight through `animation`, so it must be set. Code that may run
    // before the character has started should go through `DoWhenCharacterAnimationIsSet`.
    animation->PlayAnimation(type, speed, overrideCurrentForce, std::move(onAnimationComplete),
                             std::move(onAnimationHit));
}

void BaseCharacter::PlayAnimation(const std::string& type, Action onAnimationComplete, Action onAnimationHit) {
    animation->PlayAnimation(type, std::move(onAnimationComplete), std::move(onAnimationHit));
}

bool BaseCharacter::IsPlayingAnimation(const std::string& type) const {
    return animation->IsPlayingAnimation(type);
}

void BaseCharacter::DoWhenCharacterAnimationIsSet(Action action) {
    if (animation) return action();
    // Waiting actions keep their order and run in `OnStarted`. On a character with
    // `useCharacterAnimation` off, that method returns before it reaches them.
    _DoWhenCharacterAnimationIsSet.push_back(std::move(action));
}

void BaseCharacter::LookAt(Vec3 target) {
    const Vec3 direction = Normalized(Vector3Extensions::Flatten(target - Object().Position()));
    // A target at the character's own spot, or straight above or below it, leaves no direction to
    // face, and the rotation stays as it is.
    if (direction != Vec3()) Object().SetRotation(LookRotation(direction));
}

void BaseCharacter::Teleport(Vec3 position) {
    Object().SetPosition(position);
}

void BaseCharacter::SetFrozen(bool frozen, std::optional<Vec3> lookAtWorldPosition) {
    isFrozen = frozen;
    // This runs on thawing as well as on freezing, so the movement animation starts from rest in
    // both cases until the next movement update sets it.
    DoWhenCharacterAnimationIsSet([this] { animation->SetMovementAnimationSpeed(0); });
    if (lookAtWorldPosition) LookAt(*lookAtWorldPosition);
}

void BaseCharacter::OnStatsChanged() {
    const UnsafeStatCollection stats = FinalStats();
    // A new maximum health brings the current health with it; a change of any other stat, such as a skill's damage
    // boost, leaves the health that is left as it is.
    const double maxHealth = stats.GetStatValue("health");
    if (health && maxHealth != health->maxHealth) health->SetMaxHealth(maxHealth);
    // Kept in a field so that `Speed()`, which may be asked for in every frame, need not build the
    // final stats each time.
    statSpeedModifier = static_cast<float>(stats.GetStatValueAsPercentageDt("speed.boost"));
}

void BaseCharacter::OnCreated() {
    InitializeModules();
    BaseHealthEntity::OnCreated();
    // Health comes first because `OnStatsChanged` below compares against its maximum, which
    // `ConnectHealth` sets to `baseHealth`.
    if (health) ConnectHealth();
    if (equipment) combinedStats.Combine(equipment->stats);
    if (skills) combinedStats.Combine(skills->stats);
    combinedStats.onCollectionChanged.Subscribe(this, &BaseCharacter::OnStatsChanged);
    // The collections were combined before the subscription, so their stats are applied here by
    // hand. With a `baseHealth` of 100 and a final health of 180, the maximum goes from 100 to 180
    // at this point.
    OnStatsChanged();
}

void BaseCharacter::OnStarted() {
    if (!useCharacterAnimation) return;
    // An animation assigned beforehand is kept; the search is only the fallback.
    if (!animation) animation = Object().GetComponentInChildren<CharacterAnimation>();
    if (!animation) return EngineLog::Error("Character animation cannot be found on " + Object().name);
    // The queue is emptied before the first action runs, so no action can run twice. An action
    // that asks for the animation again is run at once, since it is set by now.
    for (const Action& action : std::exchange(_DoWhenCharacterAnimationIsSet, {})) Guarded(action);
}

void BaseCharacter::InitializeModules() {
    // The field takes whatever `InitializeModule` returns, so a module should be read from its
    // field after this has run.
    if (useActivitiesModule) activities = InitializeModule(activities);
    if (useHoldObjectsModule) holdObjects = InitializeModule(holdObjects);
    if (useCurrencyInventoryModule) currencies = InitializeModule(currencies);
    if (useItemInventoryModule) itemInventory = InitializeModule(itemInventory);
    if (useResourceInventoryModule) resourceInventory = InitializeModule(resourceInventory);
    if (useCharacterEquipmentModule) equipment = InitializeModule(equipment);
    if (useLevelXPModule) levelXP = InitializeModule(levelXP);
    if (useSkillCollectionModule) skills = InitializeModule(skills);
    if (useCharacterCosmeticsModule) cosmetics = InitializeModule(cosmetics);
    if (useRagdollModule) ragdoll = InitializeModule(ragdoll);
}

void BaseCharacter::ConnectHealth() {
    const Ref self(this);
    // The health asks for these values through callbacks, so it sees the character's current
    // position and colour at each call, and overrides of the virtual position methods take effect.
    health->GetPosition = [self] { return self->Object().Position(); };
    // Asking for the head goes through `Bone`, so this callback needs `animation`, while the
    // damage number's position does not.
    health->GetDamageEffectPosition = [self] { return self->PositionHead(); };
    health->GetDamageNumberPosition = [self] { return self->PositionAboveCharacter(); };
    health->GetDamageNumberColor = [self] { return self->damageNumberColor; };
    health->onDeath.Subscribe(this, &BaseCharacter::OnDeath);
    health->SetMaxHealth(baseHealth);
}

Ref<SceneObject> BaseCharacter::Bone(HumanBone bone) const {
    // Every bone and position helper in the header ends up here, which is why they all need
    // `animation`.
    return animation->animator->Bone(bone);
}

void CharacterEntityModule::Initialize(Entity& entity) {
    // The cast gives null for an entity that is no character, and the throw below means that an
    // `owner` is present whenever this method returns normally.
    owner = dynamic_cast<BaseCharacter*>(&entity);
    if (!owner) throw ArgumentError(Format("Only a character can carry a {0}.", GetType().Name()));
}

}  // namespace sw::KVT
