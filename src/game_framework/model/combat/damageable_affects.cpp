/*
 * Keeps timed effects in one flat list, where a match on type and source decides between renewing
 * an entry and adding one. Each entry holds a timer whose callback removes it by the same pair, so
 * expiry and removal by hand meet in `Remove`. Entries leave the list before `onFinishAffect` is
 * raised, so handlers see the state as it is afterwards.
 */
#include "game_framework/model/combat/damageable_affects.h"

#include "base/clock.h"
#include "game_framework/model/entities/base_character.h"

namespace sw::KVT {
namespace {

using Affector = DamageableAffects::Affector;

// The predicate holds only a view of `source`, so it must be used up while that string lives.
auto Matching(DamageableAffects::Type affect, std::string_view source) {
    return [=](const Affector& affector) { return affector.affect == affect && affector.source == source; };
}

template <class Better>
double BestValue(const std::vector<Affector>& affectors, DamageableAffects::Type affect, Better isBetter) {
    // Starting from no value instead of 0 lets negative values count: the highest of -5 and -3 is
    // -3.
    std::optional<double> best;
    for (const Affector& affector : affectors) {
        if (affector.affect == affect && (!best || isBetter(affector.value, *best))) best = affector.value;
    }
    return best.value_or(0);
}

}  // namespace

bool DamageableAffects::HasAffect(Type affect) const {
    return std::ranges::count(affectors, affect, &Affector::affect) > 0;
}

bool DamageableAffects::HasAffect(Type affect, std::string_view source) const {
    return std::ranges::any_of(affectors, Matching(affect, source));
}

double DamageableAffects::GetHighestAffectValue(Type affect) const {
    return BestValue(affectors, affect, std::greater());
}

double DamageableAffects::GetLowestAffectValue(Type affect) const {
    return BestValue(affectors, affect, std::less());
}

void DamageableAffects::ApplyAffect(Ref<BaseCharacter> dealer, Type affect, float time, double affectValue,
                                    const std::string& source) {
    const float expiry = static_cast<float>(Clock::GameTime()) + time;
    // The lambda takes its own copy of `source`, as the caller's string may be gone when the timer
    // fires.
    const CInvoker::CallHandle timer =
        CInvoker::InvokeDelayedCancelable(WhileAlive(this, [=, this] { RemoveAffect(affect, source); }), time);
    if (const auto running = std::ranges::find_if(affectors, Matching(affect, source)); running != affectors.end()) {
        running->expiry = expiry;
        // The old timer must be cancelled, or it would end the renewed effect early: 5 seconds
        // renewed after 3 last until second 8, not 5.
        std::exchange(running->timer, timer).Cancel();
        return;
    }
    // Has to be asked before the entry goes in, since afterwards the answer is always yes.
    const bool begins = !HasAffect(affect);
    affectors.push_back({dealer, affect, expiry, affectValue, source, timer});
    if (begins) onBeginAffect.Raise(affect);
}

bool DamageableAffects::RemoveAffect(Type affect, std::string_view source) {
    return Remove(std::ranges::find_if(affectors, Matching(affect, source)));
}

bool DamageableAffects::RemoveAffect(Type affect) {
    return Remove(std::ranges::find(affectors, affect, &Affector::affect));
}

void DamageableAffects::RemoveAllAffects() {
    std::vector<Type> ended;
    // The list is emptied first and the events wait for the second loop, so an effect that a
    // handler applies is not wiped with the old ones.
    for (const Affector& affector : std::exchange(affectors, {})) {
        affector.timer.Cancel();
        if (std::ranges::count(ended, affector.affect) == 0) ended.push_back(affector.affect);
    }
    for (const Type affect : ended) onFinishAffect.Raise(affect);
}

bool DamageableAffects::Remove(std::vector<Affector>::iterator affector) {
    if (affector == affectors.end()) return false;
    // Copied out because the erase invalidates the iterator.
    const Type affect = affector->affect;
    affector->timer.Cancel();
    affectors.erase(affector);
    CheckAffectEnded(affect);
    return true;
}

void DamageableAffects::CheckAffectEnded(Type affect) {
    // With the same type running from two sources, removing one raises nothing; the second removal
    // does.
    if (!HasAffect(affect)) onFinishAffect.Raise(affect);
}

}  // namespace sw::KVT
