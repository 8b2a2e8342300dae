#pragma once

#include <functional>
#include <map>
#include <string>

#include "game_framework/model/combat/damage.h"
#include "game_framework/model/combat/damageable_affects.h"
#include "game_framework/model/entities/entity.h"

namespace sw::KVT {

/// The health of an entity. It is not saved. The type of a damage changes no arithmetic.
class Damageable : public EntityModule {
public:
    static void Describe(TypeBuilder<Damageable>& type);
    static double Clamp(double d, double min, double max);

    /// Also installs the default hooks.
    void Initialize(Entity& entity) override;

    /// The share of health that is left; 1 without a maximum.
    float Dt() const { return maxHealth == 0 ? 1 : static_cast<float>(health / maxHealth); }
    bool IsDead() const { return health <= 0; }
    bool IsFull() const { return Dt() >= 1; }

    void SetMaxHealth(double max, bool alsoSetHP = true);
    /// Raises only `onValueChanged`.
    void SetHealth(double amount);
    /// Whether this hit killed it, and no handler brought it back. The dead and the invincible take none.
    bool TakeDamage(double amount, Ref<Component> attacker = {}, Damage::Type type = Damage::Type::DEFAULT);
    /// Also revives.
    void Heal(double amount);
    /// One tick every `frequency` seconds of real time. While a source's ticks run, it only gets more of the same.
    void TakeDamageOverTime(Ref<BaseCharacter> dealer, double dps, float time, float frequency = 0.5f,
                            Damage::Type type = Damage::Type::DEFAULT, const std::string& source = {});

    DamageableAffects affects;

    std::function<Vec3()> GetPosition;
    std::function<Color()> GetDamageNumberColor;
    std::function<Vec3()> GetDamageEffectPosition;
    std::function<Vec3()> GetDamageNumberPosition;

    Event<> onDeath;
    Event<> onFullyHealed;
    /// With the amount that was asked for, and the attacker.
    Event<double, Ref<Component>> onTakeDamage;
    Event<> onValueChanged;

    bool isInvincible = false;
    double health = 0;
    double maxHealth = 0;

private:
    std::map<std::string, CInvoker::CallHandle> dotTimers;
};

class BaseHealthEntity : public Entity {
public:
    static void Describe(TypeBuilder<BaseHealthEntity>& builder);

    /// What characters start and respawn with.
    int baseHealth = 100;
    Color damageNumberColor = Colors::red;
    Ref<Damageable> health;

protected:
    void OnCreated() override;
};

}  // namespace sw::KVT
