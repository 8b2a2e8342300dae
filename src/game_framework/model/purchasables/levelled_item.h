#pragma once

#include <vector>

#include "game_framework/core/data/definitions.h"
#include "game_framework/model/entities/entity.h"
#include "game_framework/model/purchasables/growth_function.h"
#include "game_framework/model/purchasables/purchasable.h"

namespace sw::KVT {

enum class CalculationMode { CALCULATED, PRESET_VALUES };
SW_DESCRIBE_ENUM(CalculationMode, CALCULATED, PRESET_VALUES)

/// All that the asset form and the component form of a purchasable item share. It does not save itself: a
/// `PurchaseManager` or its entity does.
class LevelledItem : public IPurchasable, public ILevelMilestones {
public:
    static void Describe(TypeBuilder<LevelledItem>& type);

    int Level() const { return level; }
    int CurrentLevel() const final { return level; }
    int MaxLevel() const override;
    bool IsPurchased() const override { return level > 0; }
    bool CanBuyPurchasebleItem() const override;
    bool CanOfferRVPurchasebleItem() const override { return level >= rvMinLevel; }

    /// Buys one level with the local player's money, if it can.
    virtual void AttemptToBuy();
    /// Stops at the maximum; false if it is there already.
    virtual bool LevelUp(int amount = 1);
    void LevelUpPurchaseableItem(int numLevels) override { LevelUp(numLevels); }
    virtual void ResetLevel();
    /// Clamps.
    virtual void SetLevel(int newLevel, bool raiseEvent);
    void RaiseOnLevelChanged() override { onLevelChanged.Raise(); }

    const CurrencyReference& PurchaseCurrency() const override { return currency; }
    /// Whether a currency is named at all.
    virtual bool CheckCurrency() const;
    virtual bool HasPresetValue() const { return costMode == CalculationMode::PRESET_VALUES; }
    double GetPurchaseCost(std::optional<int> atLevel = {}) const override;
    virtual bool CanAffordPurchasebleItem() const { return CanAffordPrice(PurchaseCurrency(), GetPurchaseCost()); }

    // Prices as text, "xxx" without a currency.
    std::string UnlockPrice() const { return PriceText(0); }
    std::string Level1Price() const { return PriceText(1); }
    std::string Level2Price() const { return PriceText(2); }
    std::string Level3Price() const { return PriceText(3); }
    std::string Level4Price() const { return PriceText(4); }
    std::string Level5Price() const { return PriceText(5); }
    std::string LevelMaxPrice() const { return MaxLevel() <= 0 ? "n/a" : PriceText(MaxLevel() - 1); }

    std::span<const PurchasableLevelMilestone> LevelMilestones() const final;
    std::optional<PurchasableLevelMilestone> GetLevelMilestone(int atLevel) const;
    /// The product over all that are reached.
    double GetLevelMilestoneMultiplier(int atLevel) const;
    double CurrentLevelMilestoneMultiplier() const { return GetLevelMilestoneMultiplier(level); }
    std::optional<PurchasableLevelMilestone> CurrentLevelMilestoneSetting() const final;
    std::optional<PurchasableLevelMilestone> NextLevelMilestoneSetting() const final;

    /// The lowest level at which a video may pay for the next.
    int rvMinLevel = 1;
    CurrencyReference currency;
    CalculationMode costMode = CalculationMode::CALCULATED;
    int costLevelOffset = 0;
    GrowthFunctionReference costFunction;
    /// From level 0 up. Their number is the maximum level.
    std::vector<double> presetCosts;
    /// Of calculated costs; 0 or below for none.
    int setMaxLevel = -1;
    bool useCustomLevelMilestones = false;
    std::vector<PurchasableLevelMilestone> customLevelMilestones;

protected:
    Json SerializeLevel() const;
    /// Neither clamps nor raises. Throws `FormatError` for a damaged node.
    void DeserializeLevel(const Json& node);

    /// 0 outside the list.
    template <class Value>
    static double PresetAt(const std::vector<Value>& presets, int index) {
        return index >= 0 && index < std::ssize(presets) ? presets[index] : 0;
    }

private:
    std::string PriceText(int atLevel) const;

    int level = 0;
};

/// The asset keeps its level for the run, across scene loads.
class BasePurchasebleScriptable : public BaseScriptableType, public LevelledItem {
public:
    static void Describe(TypeBuilder<BasePurchasebleScriptable>& builder);

    const std::string& PurchaseType() const override { return type; }
    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override { DeserializeLevel(node); }
};

class PurchasebleComponent : public BaseComponentType, public LevelledItem {
public:
    static void Describe(TypeBuilder<PurchasebleComponent>& builder);

    const std::string& PurchaseType() const override { return type; }
    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override { DeserializeLevel(node); }
};

class PurchasableItemScriptable : public BasePurchasebleScriptable {
public:
    static std::shared_ptr<PurchasableItemScriptable> CreateForRuntime(CurrencyReference currency,
                                                                       GrowthFunctionReference costFunction,
                                                                       int maxLevel);
};

class PurchasableItemComponent : public PurchasebleComponent {
public:
    static void Describe(TypeBuilder<PurchasableItemComponent>& builder);
};

/// Keeps its level in its entity's record, and saves the entity whenever the level changes.
class PurchasableEntityModule : public PurchasableItemComponent, public IEntityModule {
public:
    static void Describe(TypeBuilder<PurchasableEntityModule>& builder);

    Ref<Entity> GetOwner() const override { return owner; }
    std::string SaveKey() const override { return "purchasable"; }
    void Initialize(Entity& entity) override;
    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override { DeserializeLevel(node); }

private:
    Ref<Entity> owner;
};

}  // namespace sw::KVT
