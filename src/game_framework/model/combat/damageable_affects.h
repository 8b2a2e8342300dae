#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "game_framework/core/timing/invoker.h"

namespace sw::KVT {

class BaseCharacter;
class Entity;

/// The timed status effects of one damageable, at most one for each type and source. They end on real time.
class DamageableAffects : public Tracked {
public:
    /// The value of WEAKENED is a percentage off the damage dealt, of SLOWED a factor on speed, of ON_FIRE the damage
    /// a second and of ICED the slowing percentage.
    enum class Type { ICED = 0, ON_FIRE = 1, STUNNED = 2, WEAKENED = 3, SLOWED = 4, POISONED = 5 };

    struct Affector {
        Ref<Entity> dealer;
        Type affect;
        /// In game time, for readers only.
        float expiry;
        double value;
        std::string source;
        CInvoker::CallHandle timer;
    };

    bool HasAffect(Type affect) const;
    bool HasAffect(Type affect, std::string_view source) const;
    // 0 when there is none.
    double GetHighestAffectValue(Type affect) const;
    double GetLowestAffectValue(Type affect) const;

    /// Applying it again from the same source renews the time, and keeps the first value and dealer.
    void ApplyAffect(Ref<BaseCharacter> dealer, Type affect, float time, double affectValue = 0,
                     const std::string& source = {});
    bool RemoveAffect(Type affect, std::string_view source);
    /// The first of that type, from any source.
    bool RemoveAffect(Type affect);
    void RemoveAllAffects();

    /// When a type's first affector arrives, and when its last is gone.
    Event<Type> onBeginAffect;
    Event<Type> onFinishAffect;
    std::vector<Affector> affectors;

private:
    bool Remove(std::vector<Affector>::iterator affector);
    void CheckAffectEnded(Type affect);
};

}  // namespace sw::KVT
