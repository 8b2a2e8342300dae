/*
 * Holds the level of a purchasable item and derives its price, maximum and milestones from it.
 * AttemptToBuy checks price and maximum, raises the level through LevelUp and then pays. Changes
 * made by buying, levelling up or resetting raise onLevelChanged, which PurchasableEntityModule
 * uses to save its entity; loading raises nothing. The asset and component forms share all this
 * and add their type id and JSON entry points.
 */
#include "game_framework/model/purchasables/levelled_item.h"

#include <algorithm>

#include "base/json_record.h"

namespace sw::KVT {
namespace {

// Kept in ascending order, which NextLevelMilestoneSetting relies on. The multipliers build up: at
// level 1000 they come to 2 ^ 17 * 10 = 1310720.
constexpr PurchasableLevelMilestone builtInMilestones[] = {
    {10, 2},  {25, 2},  {50, 2},  {75, 2},  {100, 2}, {150, 2}, {200, 2}, {250, 2}, {300, 2},
    {350, 2}, {400, 2}, {450, 2}, {500, 2}, {600, 2}, {700, 2}, {800, 2}, {900, 2}, {1000, 10},
};

struct SavedLevel {
    static void Describe(TypeBuilder<SavedLevel>& type) { type.Field("level", &SavedLevel::level); }

    int level = 0;
};

}  // namespace

void LevelledItem::Describe(TypeBuilder<LevelledItem>& type) {
    type.Base<IPurchasable>();
    type.Field("rvMinLevel", &LevelledItem::rvMinLevel);
    type.Field("currency", &LevelledItem::currency);
    type.Field("costMode", &LevelledItem::costMode);
    type.Field("costLevelOffset", &LevelledItem::costLevelOffset);
    type.Field("costFunction", &LevelledItem::costFunction);
    type.Field("presetCosts", &LevelledItem::presetCosts);
    type.Field("setMaxLevel", &LevelledItem::setMaxLevel);
    type.Field("useCustomLevelMilestones", &LevelledItem::useCustomLevelMilestones);
    type.Field("customLevelMilestones", &LevelledItem::customLevelMilestones);
    type.Field("level", &LevelledItem::level);
}

int LevelledItem::MaxLevel() const {
    // Three preset costs pay for the steps 0 to 1, 1 to 2 and 2 to 3, so the maximum level is 3.
    return costMode == CalculationMode::PRESET_VALUES ? static_cast<int>(presetCosts.size()) : setMaxLevel;
}

bool LevelledItem::CanBuyPurchasebleItem() const {
    // A maximum of 0 or below means that there is no limit.
    return MaxLevel() <= 0 || level < MaxLevel();
}

void LevelledItem::AttemptToBuy() {
    // Read before LevelUp, because the cost follows the level. With a cost of 10 + 5 * x, the step
    // from level 2 costs 20; read afterwards it would be 25.
    const double price = GetPurchaseCost();
    if (!CanAffordPrice(currency, price) || !CanBuyPurchasebleItem()) return;
    LevelUp(1);
    PayPrice(currency, price);
}

bool LevelledItem::LevelUp(int amount) {
    if (!CanBuyPurchasebleItem()) return false;
    level = AddLevels(level, amount);
    // From level 8 with a maximum of 10, an amount of 5 ends at 10 and still returns true. The
    // event is raised once, whatever the amount.
    if (MaxLevel() > 0) level = std::min(level, MaxLevel());
    RaiseOnLevelChanged();
    return true;
}

void LevelledItem::ResetLevel() {
    level = 0;
    RaiseOnLevelChanged();
}

void LevelledItem::SetLevel(int newLevel, bool raiseEvent) {
    level = std::max(newLevel, 0);
    if (MaxLevel() > 0) level = std::min(level, MaxLevel());
    // Without the event, listeners are not told, so a PurchasableEntityModule does not save its
    // entity for this change.
    if (raiseEvent) RaiseOnLevelChanged();
}

bool LevelledItem::CheckCurrency() const {
    return !currency.type.empty() && currency.type != noneId;
}

double LevelledItem::GetPurchaseCost(std::optional<int> atLevel) const {
    // This is the level owned before the purchase, so 0 prices the unlocking. At the maximum of a
    // preset list the index is past the end and the cost is 0; AttemptToBuy therefore also asks
    // CanBuyPurchasebleItem.
    const int priced = atLevel.value_or(level);
    if (costMode == CalculationMode::PRESET_VALUES) return PresetAt(presetCosts, priced);
    return costFunction.Evaluate(AddLevels(priced, costLevelOffset));
}

std::string LevelledItem::PriceText(int atLevel) const {
    return currency.Data() ? currency.Format(GetPurchaseCost(atLevel)) : "xxx";
}

std::span<const PurchasableLevelMilestone> LevelledItem::LevelMilestones() const {
    // An empty custom list is not replaced by the built-in one: it means no milestones and a
    // multiplier of 1. The span views the member, so it must not be kept across changes to that
    // list.
    if (useCustomLevelMilestones) return customLevelMilestones;
    return builtInMilestones;
}

std::optional<PurchasableLevelMilestone> LevelledItem::GetLevelMilestone(int atLevel) const {
    std::optional<PurchasableLevelMilestone> highest;
    for (const PurchasableLevelMilestone& milestone : LevelMilestones()) {
        // Compares levels instead of trusting the list order. Of two milestones at the same level,
        // the first wins.
        if (milestone.level <= atLevel && (!highest || milestone.level > highest->level)) highest = milestone;
    }
    return highest;
}

double LevelledItem::GetLevelMilestoneMultiplier(int atLevel) const {
    double product = 1;
    for (const PurchasableLevelMilestone& milestone : LevelMilestones()) {
        // Level 60 has passed 10, 25 and 50, which gives 2 * 2 * 2 = 8. Below the first milestone
        // the product stays 1.
        if (milestone.level <= atLevel) product *= milestone.multiplier;
    }
    return product;
}

std::optional<PurchasableLevelMilestone> LevelledItem::CurrentLevelMilestoneSetting() const {
    return GetLevelMilestone(level);
}

std::optional<PurchasableLevelMilestone> LevelledItem::NextLevelMilestoneSetting() const {
    for (const PurchasableLevelMilestone& milestone : LevelMilestones()) {
        // Takes the first match in list order, so custom milestones must ascend for this to be the
        // nearest one. Level 60 gives 75 from the built-in list.
        if (milestone.level > level) return milestone;
    }
    return std::nullopt;
}

Json LevelledItem::SerializeLevel() const {
    return ToJson(SavedLevel{level});
}

void LevelledItem::DeserializeLevel(const Json& node) {
    // Reading goes into a copy that starts at the present level, so an exception from ReadJson
    // leaves the item unchanged.
    SavedLevel saved{level};
    ReadJson(node, ValueTypeOf<SavedLevel>(), &saved);
    // A damaged save may hold any number; only those that buying can reach are taken.
    level = std::max(saved.level, 0);
    if (MaxLevel() > 0) level = std::min(level, MaxLevel());
}

void BasePurchasebleScriptable::Describe(TypeBuilder<BasePurchasebleScriptable>& builder) {
    builder.Base<BaseScriptableType, LevelledItem>();
}

Json BasePurchasebleScriptable::SerializeJSON() const {
    return SerializeLevel();
}

void PurchasebleComponent::Describe(TypeBuilder<PurchasebleComponent>& builder) {
    builder.Base<BaseComponentType, LevelledItem>();
}

Json PurchasebleComponent::SerializeJSON() const {
    return SerializeLevel();
}

std::shared_ptr<PurchasableItemScriptable> PurchasableItemScriptable::CreateForRuntime(
    CurrencyReference currency, GrowthFunctionReference costFunction, int maxLevel) {
    const auto item = CreateAsset<PurchasableItemScriptable>();
    item->currency = std::move(currency);
    item->costFunction = std::move(costFunction);
    // Takes effect because a new item's costMode is CALCULATED; preset costs would set the maximum
    // by their number.
    item->setMaxLevel = maxLevel;
    return item;
}

void PurchasableItemComponent::Describe(TypeBuilder<PurchasableItemComponent>& builder) {
    builder.Base<PurchasebleComponent>();
}

void PurchasableEntityModule::Describe(TypeBuilder<PurchasableEntityModule>& builder) {
    builder.Base<PurchasableItemComponent>();
}

void PurchasableEntityModule::Initialize(Entity& entity) {
    owner = &entity;
    // Ties saving to the event, so each change that raises it saves the entity. DeserializeLevel
    // raises none, so loading does not cause a save.
    onLevelChanged.Subscribe(&entity, &Entity::Save);
}

Json PurchasableEntityModule::SerializeJSON() const {
    return SerializeLevel();
}

}  // namespace sw::KVT
