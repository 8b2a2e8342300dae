/*
 * Works out what an item's level is worth, as a number and as text, on top of the levels and costs
 * of its form. The boost is added to the bought level, and the sum picks a preset or goes into the
 * growth function. The derived class then words the number through FormatAffect. Boosts stay out
 * of Level(), so they change neither the price nor the maximum.
 */
#include "game_framework/model/purchasables/affect_item.h"

#include <algorithm>

#include "base/rounding.h"

namespace sw::KVT {

template <class Form>
void BoostedItem<Form>::Describe(TypeBuilder<BoostedItem>& builder) {
    builder.template Base<Form>();
    builder.Field("levelBoost", &BoostedItem::levelBoost);
}

template <class Form>
void BoostedItem<Form>::SetLevelBoost(int numBoostLevels) {
    // Set before the event, so that listeners read the new boost.
    levelBoost = numBoostLevels;
    this->RaiseOnLevelChanged();
}

template <class Form>
void AffectItem<Form>::Describe(TypeBuilder<AffectItem>& builder) {
    builder.template Base<BoostedItem<Form>>();
    builder.Field("affectMode", &AffectItem::affectMode);
    builder.Field("affectLevelOffset", &AffectItem::affectLevelOffset);
    builder.Field("affectFunction", &AffectItem::affectFunction);
    builder.Field("presetAffects", &AffectItem::presetAffects);
}

template <class Form>
bool AffectItem<Form>::HasPresetValue() const {
    return affectMode == CalculationMode::PRESET_VALUES || Form::HasPresetValue();
}

template <class Form>
int AffectItem<Form>::MaxLevel() const {
    if (affectMode != CalculationMode::PRESET_VALUES) return Form::MaxLevel();
    const auto affects = static_cast<int>(presetAffects.size());
    // Five preset affects and eight preset costs give 5. With calculated costs the affects alone
    // decide, and setMaxLevel is not consulted.
    return Form::HasPresetValue() ? std::min(affects, Form::MaxLevel()) : affects;
}

template <class Form>
double AffectItem<Form>::GetAffect(std::optional<int> atLevel) const {
    // A level passed in is taken as it is, without the boost. At level 3 with a boost of 2 the
    // default is 5, and an offset of 1 makes the function see 6; presets ignore the offset.
    const int affectLevel = atLevel.value_or(this->AffectLevel());
    if (affectMode == CalculationMode::PRESET_VALUES) return Form::PresetAt(presetAffects, affectLevel);
    return affectFunction.Evaluate(AddLevels(affectLevel, affectLevelOffset));
}

template <class Form>
std::string AffectItem<Form>::GetAffectString(std::optional<int> atLevel) const {
    return FormatAffect(GetAffect(atLevel));
}

template <class Form>
std::string AffectItem<Form>::GetNextAffectDifferenceString() const {
    // Scaling by 100 keeps two decimals: 1.246 becomes 124.6, then 125, then 1.25.
    return FormatAffect(RoundHalfEven((GetNextAffect() - GetAffect()) * 100) / 100);
}

// The template bodies are in this source file and the header declares these instances extern, so
// another form needs its own lines in both places.
template class BoostedItem<BasePurchasebleScriptable>;
template class BoostedItem<PurchasebleComponent>;
template class AffectItem<BasePurchasebleScriptable>;
template class AffectItem<PurchasebleComponent>;

}  // namespace sw::KVT
