#pragma once

#include <vector>

#include "game_framework/model/purchasables/affect_item.h"
#include "game_framework/model/stats/stat_collection.h"

namespace sw::KVT {

/// An item whose level sets several stats. Boost levels change its texts only, not `Stats`.
class MultiStatUpgradeScriptable : public BoostedItem<BasePurchasebleScriptable> {
public:
    static void Describe(TypeBuilder<MultiStatUpgradeScriptable>& builder);

    /// Without a registered stat and a function it counts for nothing.
    struct StatAffect {
        static void Describe(TypeBuilder<StatAffect>& type);

        StatReference statToModify;
        GrowthFunctionReference affectFunction;
    };

    /// Rebuilt on every call.
    virtual StatCollection& Stats();
    /// By default at `AffectLevel`.
    virtual std::string GetAffectString(std::optional<int> atLevel = {}, std::string_view deliminator = "\n") const;

    void OnInstanceInitialized() override { RefreshStats(false); }
    void RaiseOnLevelChanged() override;

    std::vector<StatAffect> statsToModify;

protected:
    virtual void RefreshStats(bool silent);
    virtual UnsafeStatCollection CreateStats(int atLevel) const;

private:
    std::string AffectTextAt(int atLevel) const final { return GetAffectString(atLevel, ", "); }
    void AddAffects(UnsafeStatCollection& target, int atLevel) const;

    StatCollection stats;
};

}  // namespace sw::KVT
