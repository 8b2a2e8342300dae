#pragma once

#include "game_framework/model/purchasables/levelled_item.h"

// `Form` is `BasePurchasebleScriptable` or `PurchasebleComponent`. An "affect" is what a level is worth.
namespace sw::KVT {

/// An item with extra levels that count for its affect, and are neither bought nor saved.
template <class Form>
class BoostedItem : public Form {
public:
    static void Describe(TypeBuilder<BoostedItem>& builder);

    virtual int AffectLevel() const { return AddLevels(this->Level(), levelBoost); }
    /// Unlike assigning to the field, raises the level change.
    virtual void SetLevelBoost(int numBoostLevels);

    std::string UnlockAffect() const { return AffectTextAt(0); }
    std::string Level1Affect() const { return AffectTextAt(1); }
    std::string Level2Affect() const { return AffectTextAt(2); }
    std::string Level3Affect() const { return AffectTextAt(3); }
    std::string Level4Affect() const { return AffectTextAt(4); }
    std::string Level5Affect() const { return AffectTextAt(5); }

    int levelBoost = 0;

private:
    virtual std::string AffectTextAt(int atLevel) const = 0;
};

/// An item whose affect is one number, from a formula or a list.
template <class Form>
class AffectItem : public BoostedItem<Form> {
public:
    static void Describe(TypeBuilder<AffectItem>& builder);

    bool HasPresetValue() const override;
    /// The shorter of the preset lists in use, if any is.
    int MaxLevel() const override;

    /// By default at `AffectLevel`.
    virtual double GetAffect(std::optional<int> atLevel = {}) const;
    virtual double GetNextAffect() const { return GetAffect(AddLevels(this->AffectLevel(), 1)); }
    virtual double GetAffectAsPercentage() const { return GetAffect() / 100; }
    virtual double GetNextAffectAsPercentage() const { return GetNextAffect() / 100; }

    virtual std::string GetAffectString(std::optional<int> atLevel = {}) const;
    /// To two decimals.
    virtual std::string GetNextAffectDifferenceString() const;

    CalculationMode affectMode = CalculationMode::CALCULATED;
    int affectLevelOffset = 0;
    GrowthFunctionReference affectFunction;
    /// From level 0 up.
    std::vector<float> presetAffects;

protected:
    /// An asset of class `T` with calculated costs and affects.
    template <class T>
    static std::shared_ptr<T> CreateCalculated(CurrencyReference paidIn, GrowthFunctionReference cost,
                                               GrowthFunctionReference affect) {
        const auto item = CreateAsset<T>();
        item->currency = std::move(paidIn);
        item->costFunction = std::move(cost);
        item->affectFunction = std::move(affect);
        return item;
    }

private:
    virtual std::string FormatAffect(double affect) const = 0;
    std::string AffectTextAt(int atLevel) const final { return GetAffectString(atLevel); }
};

extern template class BoostedItem<BasePurchasebleScriptable>;
extern template class BoostedItem<PurchasebleComponent>;
extern template class AffectItem<BasePurchasebleScriptable>;
extern template class AffectItem<PurchasebleComponent>;

}  // namespace sw::KVT
