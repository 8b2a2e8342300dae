/*
 * Turns one upgrade level into a collection of stats, with one growth function for each entry.
 * AddAffects does the work for two targets: the member collection, rebuilt on reading and on level
 * changes, and a temporary one from which GetAffectString makes text for any level.
 */
#include "game_framework/model/purchasables/multi_stat_upgrade.h"

namespace sw::KVT {

void MultiStatUpgradeScriptable::StatAffect::Describe(TypeBuilder<StatAffect>& type) {
    type.Field("statToModify", &StatAffect::statToModify);
    type.Field("affectFunction", &StatAffect::affectFunction);
}

void MultiStatUpgradeScriptable::Describe(TypeBuilder<MultiStatUpgradeScriptable>& builder) {
    builder.Base<BoostedItem>();
    builder.Field("statsToModify", &MultiStatUpgradeScriptable::statsToModify);
}

StatCollection& MultiStatUpgradeScriptable::Stats() {
    // Silent, so that a listener reading the stats does not set off another change event.
    RefreshStats(true);
    return stats;
}

std::string MultiStatUpgradeScriptable::GetAffectString(std::optional<int> atLevel,
                                                        std::string_view deliminator) const {
    return CreateStats(atLevel.value_or(AffectLevel())).GetCompleteAffectString(deliminator);
}

void MultiStatUpgradeScriptable::RaiseOnLevelChanged() {
    // Rebuilt first, so that level listeners already find the new stats.
    RefreshStats(false);
    BoostedItem::RaiseOnLevelChanged();
}

void MultiStatUpgradeScriptable::RefreshStats(bool silent) {
    // AddAffects only adds, so old entries must go first.
    stats.Clear(false);
    AddAffects(stats, Level());
    if (!silent) stats.RaiseCollectionChanged();
}

UnsafeStatCollection MultiStatUpgradeScriptable::CreateStats(int atLevel) const {
    UnsafeStatCollection created;
    AddAffects(created, atLevel);
    return created;
}

void MultiStatUpgradeScriptable::AddAffects(UnsafeStatCollection& target, int atLevel) const {
    for (const StatAffect& affect : statsToModify) {
        const auto stat = affect.statToModify.Data();
        // Without a function, Evaluate would give 0 and a worthless stat would be added.
        if (!stat || !affect.affectFunction.function) continue;
        target.AddStat(*stat, affect.affectFunction.Evaluate(atLevel), true, false);
    }
}

}  // namespace sw::KVT
