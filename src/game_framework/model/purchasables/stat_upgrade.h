#pragma once

#include "game_framework/model/purchasables/affect_item.h"
#include "game_framework/model/stats/stat_collection.h"

namespace sw::KVT {

class IStatUpgrade {
public:
    virtual ~IStatUpgrade() = default;

    virtual std::shared_ptr<Stat> GetStat() const = 0;
    /// Holds the stat at the current affect, or nothing while that is 0. Always the same collection.
    virtual StatCollection& Stats() = 0;
};

/// An item whose level sets one stat. `Stats` is rebuilt ahead of `onLevelChanged`, and at no other time: where an
/// override of `GetAffect` depends on more than the level, call `RaiseOnLevelChanged` when that changes.
template <class Form>
class StatUpgrade : public AffectItem<Form>, public IStatUpgrade {
public:
    static void Describe(TypeBuilder<StatUpgrade>& builder);

    std::shared_ptr<Stat> GetStat() const final { return statToModify; }
    void RaiseOnLevelChanged() override;

    std::shared_ptr<Stat> statToModify;

protected:
    virtual void RefreshStats(bool silent);

    StatCollection stats;

private:
    std::string FormatAffect(double affect) const final;
};

extern template class StatUpgrade<BasePurchasebleScriptable>;
extern template class StatUpgrade<PurchasebleComponent>;

class StatUpgradeScriptable : public StatUpgrade<BasePurchasebleScriptable> {
public:
    static void Describe(TypeBuilder<StatUpgradeScriptable>& builder);

    static std::shared_ptr<StatUpgradeScriptable> CreateCalculatedUpgrade(CurrencyReference currency,
                                                                          GrowthFunctionReference costFunction,
                                                                          GrowthFunctionReference affectFunction);

    /// Fills the collection whenever it is empty.
    StatCollection& Stats() final;
    bool IsMaxLevel() const { return MaxLevel() > 0 && Level() >= MaxLevel(); }
    double GetAffect(std::optional<int> atLevel = {}) const override;
    std::string GetNextAffectDifferenceString() const override;
    void DeserializeJSON(const Json& node) override;

    bool applyLevelMilestoneMultiplier = false;

private:
    bool wereStatsRead = false;
};

class StatUpgradeComponent : public StatUpgrade<PurchasebleComponent> {
public:
    static void Describe(TypeBuilder<StatUpgradeComponent>& builder);

    /// Empty until the level first changes or is restored.
    StatCollection& Stats() final { return stats; }
    void DeserializeJSON(const Json& node) override;
};

/// Keeps an upgrade's level in its entity's record, under the id of the upgrade's stat, and saves the entity whenever
/// the level changes.
class StatUpgradeModule : public EntityModule {
public:
    static void Describe(TypeBuilder<StatUpgradeModule>& type);

    enum class UpgradeClass { SCRIPTABLE, COMPONENT, INTERFACE };

    /// The one that `upgradeSource` chooses. It must also be an `IPurchasable` and an `IJsonSerializable`.
    Ref<IStatUpgrade> GetUpgrade() const;

    void Initialize(Entity& entity) override;
    std::string SaveKey() const override;
    Json SerializeJSON() const override;
    /// Raises the upgrade's level change.
    void DeserializeJSON(const Json& node) override;

    UpgradeClass upgradeSource = UpgradeClass::SCRIPTABLE;
    std::shared_ptr<StatUpgradeScriptable> statUpgradeScriptable;
    Ref<StatUpgradeComponent> statUpgradeComponent;
    /// Set by code, before the entity registers the module.
    Ref<IStatUpgrade> statUpgradeInterface;

private:
    void SaveOwner();

    bool isRestoring = false;
};
SW_DESCRIBE_ENUM(StatUpgradeModule::UpgradeClass, SCRIPTABLE, COMPONENT, INTERFACE)

}  // namespace sw::KVT
