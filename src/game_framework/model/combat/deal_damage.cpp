/*
 * Carries one hit from the dealer's stats through to health, effects and floating text. The steps
 * work on the same `Damage` in a fixed order: stats may raise `baseDamage`, a weakened dealer
 * lowers it, and then the main target is hit. The area part follows with its own `aoeDamage`,
 * which neither the stats nor the weakening touch. Kills from both parts gather in one `Result`.
 */
#include "base/random.h"
#include "engine/log/engine_log.h"
#include "engine/physics/physics.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/model/entities/base_character.h"
#include "game_framework/model/world/fx_manager.h"

namespace sw::KVT {
namespace {

using enum DamageableAffects::Type;

constexpr float stunSeconds = 2;
constexpr float weakenSeconds = 5;
constexpr float criticalMultiplier = 10;
constexpr float dotFrequency = 0.5f;
constexpr float textLift = 0.5f;

/// A chance stat succeeds when it is above 0 and at least a roll of 0..100.
bool Succeeds(double chance) {
    // Without the first test, a roll of exactly 0 would let a chance of 0 succeed.
    return chance > 0 && chance >= Random::Range(0.f, 100.f);
}

bool RollsUnder(float chance) {
    return Random::Range(0.f, 1.f) <= chance;
}

void FloatNumber(const Damageable& damageable, double amount) {
    BaseFXManager::MakeFloatingText(damageable.GetDamageNumberPosition(), Format("{0:n0}", amount),
                                    damageable.GetDamageNumberColor());
}

void FloatText(const Damageable& damageable, std::string_view text, float lift) {
    BaseFXManager::MakeFloatingText(damageable.GetDamageNumberPosition() + Axis::up * lift, text,
                                    damageable.GetDamageNumberColor());
}

/// The stats of the dealer that act on the target and on the damage itself.
void ApplyDealerStats(BaseCharacter& dealer, Damage& damage, Damageable& target, Damage::Result& result) {
    const CombinedStatCollection& stats = dealer.combinedStats;
    // Comes before the multipliers below, so a steal of 0.1 on a base damage of 50 heals 5, even
    // if the hit then turns critical.
    if (const double steal = stats.GetStatValueAsPercentage("life.steal"); steal > 0 && dealer.health) {
        dealer.health->Heal(steal * damage.baseDamage);
    }
    const Ref<BaseCharacter> self(&dealer);
    if (Succeeds(stats.GetStatValue("stun.chance"))) {
        // `dotSource` is the key, so a second stun from the same source renews the first instead
        // of adding one.
        target.affects.ApplyAffect(self, STUNNED, stunSeconds, 0, damage.dotSource);
    }
    if (const double weaken = stats.GetStatValue("weaken"); weaken > 0) {
        // This does not change the current hit. It takes effect when the target, as a dealer,
        // reaches the `WEAKENED` check in `DealDamage`.
        target.affects.ApplyAffect(self, WEAKENED, weakenSeconds, weaken, damage.dotSource);
    }
    bool floatedCritical = false;
    // The stat arrives as a fraction while `Succeeds` rolls up to 100, so 0.25 has to become 25.
    if (damage.allowCritical && Succeeds(stats.GetStatValueAsPercentage("critical.chance") * 100)) {
        result.isCritical = true;
        damage.baseDamage *= criticalMultiplier * stats.GetStatValueAsPercentageDt("critical.damage");
        if (damage.showNumbers) FloatText(target, "CRITICAL HIT", textLift);
        floatedCritical = damage.showNumbers;
    }
    if (Succeeds(stats.GetStatValue("double.damage.chance"))) {
        // Stacks with a critical hit: at a critical damage factor of 1, 50 becomes 500 and then
        // 1000.
        damage.baseDamage *= 2;
        // After a critical text the lift is 1 instead of 0.5, so that the two do not cover each
        // other.
        if (damage.showNumbers) FloatText(target, "DOUBLE DPS", floatedCritical ? 2 * textLift : textLift);
    }
}

void HitTarget(const Ref<BaseCharacter>& dealer, const Damage& damage, Damageable& target, Damage::Result& result) {
    // A hit without base damage can still burn or slow, but raises no damage event and shows no
    // number here.
    if (damage.baseDamage > 0) {
        if (target.TakeDamage(damage.baseDamage, dealer)) result.AddKill(&target);
        if (damage.showNumbers) FloatNumber(target, damage.baseDamage);
    }
    if (damage.fireDPS > 0 && RollsUnder(damage.fireChance)) {
        target.affects.ApplyAffect(dealer, ON_FIRE, damage.fireTime, damage.fireDPS, damage.dotSource);
        // The affect above only marks the burning; the health is lost in these ticks. A `fireTime`
        // of 3 gives six ticks of half `fireDPS` each.
        target.TakeDamageOverTime(dealer, damage.fireDPS, damage.fireTime, dotFrequency, Damage::Type::FIRE,
                                  damage.dotSource);
    }
    if (damage.iceSlowPercent > 0 && RollsUnder(damage.iceChance)) {
        target.affects.ApplyAffect(dealer, ICED, damage.iceTime, damage.iceSlowPercent, damage.dotSource);
    }
}

/// The living damageables on the hitbox layer around the point, each once, whatever its number of colliders.
std::vector<Ref<Damageable>> FindInArea(Vec3 center, float radius) {
    const Ref<GameSettings> settings = GameSettings::Instance();
    // Without game settings the query falls back to layer 0.
    const LayerMask mask = LayerMask::Of(settings ? settings->layerHitbox : 0);
    const int found = Physics::OverlapSphere(center, radius, Damage::damageResults, mask);
    std::vector<Ref<Damageable>> area;
    for (int i = 0; i < found; ++i) {
        // Each slot is emptied as it is read, so the shared buffer carries nothing over from this
        // query.
        const Ref<Collider> collider = std::exchange(Damage::damageResults[i], nullptr);
        const Ref<Damageable> damageable = collider ? collider->Object().GetComponentInParent<Damageable>() : nullptr;
        if (damageable && damageable->health > 0 && std::ranges::count(area, damageable) == 0) {
            area.push_back(damageable);
        }
    }
    return area;
}

}  // namespace

std::array<Ref<Collider>, 128> Damage::damageResults;

Damage::Result Damage::DealDamage(Ref<BaseCharacter> dealer, Damage& damage, Vec3 hitPosition, Ref<Damageable> target) {
    Result result;
    if (damage.dirty) {
        EngineLog::Error(
            "You are re-using a Damage() instance, this is not recommended and the damage is not being dealt!");
        return result;
    }
    // The stats need a target to act on, so a hit with only an area has no life steal, stun or
    // critical.
    if (dealer && target) ApplyDealerStats(*dealer, damage, *target, result);
    if (dealer && dealer->health && dealer->health->affects.HasAffect(WEAKENED)) {
        // Only the strongest weakening counts, they do not add up: with 25 and 40, a damage of 50
        // drops to 30.
        damage.baseDamage *= 1 - dealer->health->affects.GetHighestAffectValue(WEAKENED) / 100;
    }
    if (target) HitTarget(dealer, damage, *target, result);

    const float radius = std::max(damage.aoeRadius, 0.f);
    if (radius == 0) return result;
    // Searched after the main hit: a target killed by it is left out, while a survivor within
    // reach can take the area damage as well.
    std::vector<Ref<Damageable>> area = FindInArea(hitPosition, radius);
    if (dealer && dealer->health) std::erase(area, dealer->health);
    if (damage.aoeDamage > 0) {
        // Compared as squares, which saves the root: within a radius of 3, an offset of (2, 0, 2)
        // has 8 against 9 and is hit. The position decides here, so something whose collider only
        // just touches the sphere can still be skipped.
        const float reach = damage.aoeRadius * damage.aoeRadius;
        for (const Ref<Damageable>& damageable : area) {
            // Tested again for each entry, because a handler of an earlier hit may have destroyed
            // it.
            const Vec3 offset = damageable ? damageable->GetPosition() - hitPosition : Vec3();
            if (!damageable || glm::dot(offset, offset) >= reach) continue;
            // Each damageable gets its own roll, so one blast can hit some and spare others.
            if (!RollsUnder(damage.aoeChance)) continue;
            if (damageable->TakeDamage(damage.aoeDamage, dealer)) result.AddKill(damageable);
            if (damage.showNumbers) FloatNumber(*damageable, damage.aoeDamage);
        }
    }
    damage.dirty = true;
    return result;
}

}  // namespace sw::KVT
