/*
 * Turns the level of an item into a stat modifier and lets an entity save that level. A level
 * change rebuilds the collection first and tells the listeners second, so they read the new
 * affect. The scriptable form can also fill its collection at a read, while the component form
 * depends on a level change or a restore. The module forwards saving and loading to the upgrade it
 * is set to.
 */
#include "game_framework/model/purchasables/stat_upgrade.h"

#include "base/error.h"

namespace sw::KVT {

template <class Form>
void StatUpgrade<Form>::Describe(TypeBuilder<StatUpgrade>& builder) {
    builder.template Base<AffectItem<Form>, IStatUpgrade>();
    builder.Field("statToModify", &StatUpgrade::statToModify);
}

template <class Form>
void StatUpgrade<Form>::RaiseOnLevelChanged() {
    RefreshStats(false);
    Form::RaiseOnLevelChanged();
}

template <class Form>
void StatUpgrade<Form>::RefreshStats(bool silent) {
    stats.Clear(false);
    if (statToModify) stats.AddStat(*statToModify, this->GetAffect(), true, false);
    // Comes last, so that listeners find the refilled collection. Without a stat it stays empty,
    // and the change is raised all the same.
    if (!silent) stats.RaiseCollectionChanged();
}

template <class Form>
std::string StatUpgrade<Form>::FormatAffect(double affect) const {
    return statToModify ? statToModify->GetAffectString(affect) : "";
}

// The template's bodies are in this .cpp, so another form needs a line here and an extern
// declaration in the header.
template class StatUpgrade<BasePurchasebleScriptable>;
template class StatUpgrade<PurchasebleComponent>;

void StatUpgradeScriptable::Describe(TypeBuilder<StatUpgradeScriptable>& builder) {
    builder.Base<StatUpgrade>();
    builder.Field("applyLevelMilestoneMultiplier", &StatUpgradeScriptable::applyLevelMilestoneMultiplier);
}

std::shared_ptr<StatUpgradeScriptable> StatUpgradeScriptable::CreateCalculatedUpgrade(
    CurrencyReference currency, GrowthFunctionReference costFunction, GrowthFunctionReference affectFunction) {
    return CreateCalculated<StatUpgradeScriptable>(std::move(currency), std::move(costFunction),
                                                   std::move(affectFunction));
}

StatCollection& StatUpgradeScriptable::Stats() {
    wereStatsRead = true;
    // Silent, because the caller is about to read the result anyway. While the affect is 0 the
    // collection stays empty, and each read tries again.
    if (stats.Count() == 0) RefreshStats(true);
    return stats;
}

double StatUpgradeScriptable::GetAffect(std::optional<int> atLevel) const {
    const double affect = StatUpgrade::GetAffect(atLevel);
    if (!applyLevelMilestoneMultiplier) return affect;
    // The multiplier is taken at the same level as the affect, so a preview of a later level uses
    // that level's multiplier: an affect of 5 with a multiplier of 2 gives 10.
    return affect * GetLevelMilestoneMultiplier(atLevel.value_or(AffectLevel()));
}

std::string StatUpgradeScriptable::GetNextAffectDifferenceString() const {
    return statToModify ? StatUpgrade::GetNextAffectDifferenceString() : "NO STAT SET";
}

void StatUpgradeScriptable::DeserializeJSON(const Json& node) {
    StatUpgrade::DeserializeJSON(node);
    // Left to the first read if nobody holds the collection: an override of `GetAffect` may need saves not yet loaded.
    if (wereStatsRead) {
        RefreshStats(false);
    } else {
        // A level change may have filled it without a read. Emptying it makes the next Stats()
        // build it from the restored level.
        stats.Clear(false);
    }
}

void StatUpgradeComponent::Describe(TypeBuilder<StatUpgradeComponent>& builder) {
    builder.Base<StatUpgrade>();
}

void StatUpgradeComponent::DeserializeJSON(const Json& node) {
    StatUpgrade::DeserializeJSON(node);
    // Stats() does not fill an empty collection in this form, so the restore has to.
    RefreshStats(false);
}

void StatUpgradeModule::Describe(TypeBuilder<StatUpgradeModule>& type) {
    type.Base<EntityModule>();
    type.Field("upgradeSource", &StatUpgradeModule::upgradeSource);
    type.Field("statUpgradeScriptable", &StatUpgradeModule::statUpgradeScriptable);
    type.Field("statUpgradeComponent", &StatUpgradeModule::statUpgradeComponent);
}

Ref<IStatUpgrade> StatUpgradeModule::GetUpgrade() const {
    if (upgradeSource == UpgradeClass::SCRIPTABLE) return statUpgradeScriptable;
    if (upgradeSource == UpgradeClass::COMPONENT) return statUpgradeComponent;
    return statUpgradeInterface;
}

void StatUpgradeModule::Initialize(Entity& entity) {
    EntityModule::Initialize(entity);
    if (const auto item = GetUpgrade().As<IPurchasable>()) {
        item->onLevelChanged.Subscribe(this, &StatUpgradeModule::SaveOwner);
    }
}

void StatUpgradeModule::SaveOwner() {
    // A restore raises the level change too, and must not save the entity in the middle of being
    // loaded.
    if (!isRestoring && GetOwner()) GetOwner()->Save();
}

std::string StatUpgradeModule::SaveKey() const {
    return Ref<Stat>(GetUpgrade()->GetStat())->type;
}

Json StatUpgradeModule::SerializeJSON() const {
    return GetUpgrade().As<IJsonSerializable>()->SerializeJSON();
}

void StatUpgradeModule::DeserializeJSON(const Json& node) {
    GetUpgrade().As<IJsonSerializable>()->DeserializeJSON(node);
    isRestoring = true;
    // Guarded, so that a listener that throws does not leave isRestoring set, which would stop all
    // later saves.
    Guarded([this] { GetUpgrade().As<IPurchasable>()->RaiseOnLevelChanged(); });
    isRestoring = false;
}

}  // namespace sw::KVT
