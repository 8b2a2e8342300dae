#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/ref.h"

namespace sw {
class Collider;
}

namespace sw::KVT {

class BaseCharacter;
class Damageable;

/// One hit. Chances run from 0 to 1, and times are in seconds.
struct Damage {
    enum class Type { DEFAULT = 0, FIRE = 1, ICE = 2, EXPLOSION = 3, POISON = 4 };

    struct Result {
        /// Each only once.
        void AddKill(Ref<Damageable> damageable) {
            if (std::ranges::count(killed, damageable) == 0) killed.push_back(damageable);
        }

        bool isCritical = false;
        std::vector<Ref<Damageable>> killed;
    };

    Damage() = default;
    explicit Damage(double amount) : baseDamage(amount) {}

    /// Resolves a hit that `dealer` deals, with its stats: life steal, stun, weakening, critical hits and double
    /// damage, then the main target with fire and ice, then every damageable on the hitbox layer within `aoeRadius`.
    /// A hit with an area is dealt once: once `dirty`, it is refused with an error. Dealer and target may be absent.
    static Result DealDamage(Ref<BaseCharacter> dealer, Damage& damage, Vec3 hitPosition, Ref<Damageable> target = {});

    /// Shared by all hits for the area query; colliders beyond it are not hit.
    static std::array<Ref<Collider>, 128> damageResults;

    double baseDamage = 0;
    bool allowCritical = true;

    double aoeDamage = 0;
    /// 0 or less means no area.
    float aoeRadius = 0;
    float aoeChance = 0;

    double fireDPS = 0;
    float fireTime = 0;
    float fireChance = 1;

    double iceSlowPercent = 0;
    float iceTime = 0;
    float iceChance = 1;

    /// The source key of the affects and the damage over time that the hit starts.
    std::string dotSource = "weapon";
    bool showNumbers = true;
    /// Set once the hit has been dealt.
    bool dirty = false;
};

}  // namespace sw::KVT
