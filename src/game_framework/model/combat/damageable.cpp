/*
 * Turns damage and healing into clamped health changes and events. Both go through `SetHealth`,
 * which raises `onValueChanged` before the more specific events follow. Damage over time is one
 * repeating timer for each source that calls `TakeDamage`, so every tick passes the same checks as
 * a direct hit.
 */
#include "game_framework/model/combat/damageable.h"

#include "base/rounding.h"
#include "game_framework/model/entities/base_character.h"

namespace sw::KVT {

void Damageable::Describe(TypeBuilder<Damageable>& type) {
    type.Base<EntityModule>();
    type.Field("isInvincible", &Damageable::isInvincible);
    type.Field("health", &Damageable::health);
    type.Field("maxHealth", &Damageable::maxHealth);
}

double Damageable::Clamp(double d, double min, double max) {
    return std::min(std::max(d, min), max);
}

void Damageable::Initialize(Entity& entity) {
    EntityModule::Initialize(entity);
    const Ref<SceneObject> body = &entity.Object();
    GetPosition = [body] { return body->Position(); };
    GetDamageNumberColor = [] { return Colors::red; };
    GetDamageEffectPosition = [body] { return body->Position() + Axis::up; };
    // This copies the function: replacing `GetDamageEffectPosition` later does not move the
    // numbers.
    GetDamageNumberPosition = GetDamageEffectPosition;
}

void Damageable::SetMaxHealth(double max, bool alsoSetHP) {
    maxHealth = max;
    // Without `alsoSetHP` the health keeps its value, even above a lowered maximum, until the next
    // `SetHealth` clamps it.
    if (alsoSetHP) health = max;
    onValueChanged.Raise();
}

void Damageable::SetHealth(double amount) {
    health = Clamp(amount, 0, maxHealth);
    onValueChanged.Raise();
}

bool Damageable::TakeDamage(double amount, Ref<Component> attacker, Damage::Type) {
    if (IsDead() || isInvincible) return false;
    SetHealth(health - amount);
    onTakeDamage.Raise(amount, attacker);
    // Asked after the handlers of `onTakeDamage` have run, so one that heals there prevents the
    // death event.
    if (IsDead()) onDeath.Raise();
    return IsDead();
}

void Damageable::Heal(double amount) {
    SetHealth(health + amount);
    if (health == maxHealth) onFullyHealed.Raise();
}

void Damageable::TakeDamageOverTime(Ref<BaseCharacter> dealer, double dps, float time, float frequency,
                                    Damage::Type type, const std::string& source) {
    // Written as a negation so that NaN is refused too.
    if (!(frequency > 0)) throw ArgumentError("Damage over time needs a positive time between its ticks.");
    const int ticks = FloorToInt(time / frequency);
    if (ticks <= 0) return;
    // Finished timers go first, so that the lookup below finds only one that can still take more
    // ticks.
    std::erase_if(dotTimers, [](const auto& entry) { return !entry.second.IsValid(); });
    if (const auto running = dotTimers.find(source); running != dotTimers.end()) {
        return running->second.AddRepetitions(ticks);
    }
    // The whole ticks share the full damage: 10 a second for 1.2 seconds at 0.5 gives 2 ticks of
    // 6, not of 5.
    const double perTick = time * dps / ticks;
    dotTimers[source] = CInvoker::InvokeDelayedCancelable(
        WhileAlive(this, [=, this] { TakeDamage(perTick, dealer, type); }), frequency, ticks);
}

void BaseHealthEntity::Describe(TypeBuilder<BaseHealthEntity>& builder) {
    builder.Base<Entity>();
    builder.Field("baseHealth", &BaseHealthEntity::baseHealth);
    builder.Field("damageNumberColor", &BaseHealthEntity::damageNumberColor);
    builder.Field("health", &BaseHealthEntity::health);
}

void BaseHealthEntity::OnCreated() {
    health = InitializeModule(health);
    Load();
}

}  // namespace sw::KVT
