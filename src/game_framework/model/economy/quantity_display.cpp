/*
 * Turns an amount into a label, a text colour and a stack of models. Setters store their value and
 * then refresh, which reaches the concrete display through virtual hooks. Visibility asked for by
 * callers is kept apart from the hiding of zero amounts.
 */
#include "game_framework/model/economy/quantity_display.h"

#include "base/rounding.h"

namespace sw::KVT {

void QuantityDisplayBase::Describe(TypeBuilder<QuantityDisplayBase>& type) {
    type.Base<Component>();
    type.Field("displayBaseObject", &QuantityDisplayBase::displayBaseObject);
    type.Field("colorBasedOnPlayersResources", &QuantityDisplayBase::colorBasedOnPlayersResources);
    type.Field("colorType", &QuantityDisplayBase::colorType);
    type.Field("affordableColor", &QuantityDisplayBase::affordableColor);
    type.Field("unaffordableColor", &QuantityDisplayBase::unaffordableColor);
    type.Field("doNotDisplayZeroResources", &QuantityDisplayBase::doNotDisplayZeroResources);
    type.Field("modelStack", &QuantityDisplayBase::modelStack);
    type.Field("defaultResourcesPerStack", &QuantityDisplayBase::defaultResourcesPerStack);
}

void QuantityDisplayBase::RefreshVisibility() {
    displayBaseObject->SetActive(isVisible);
}

void QuantityDisplayBase::RefreshColor() {
    const std::optional<double> owned = AmountOwned();
    // Until an inventory is found, the text keeps its present colour.
    if (!owned) return;
    // Owning 3 of 5 fails REQUIRE_FULL_VALUE but passes REQUIRE_MORE_THAN_ZERO.
    const bool isAffordable = colorType == ColorType::REQUIRE_FULL_VALUE ? *owned >= amount : *owned > 0;
    SetTextColor(isAffordable ? affordableColor : unaffordableColor);
}

void QuantityDisplayBase::Refresh() {
    // An amount of 7 at 3 per model gives 3 models. This precedes the early return so that the
    // count also drops to 0.
    if (modelStack) modelStack->count = CeilToInt(static_cast<float>(amount) / resourcesPerStack);
    // `isVisible` is left alone, so the next amount other than 0 brings the display back if it was
    // visible.
    if (doNotDisplayZeroResources && amount == 0) return displayBaseObject->SetActive(false);
    RefreshVisibility();
    SetDisplayAmount(amount);
    if (colorBasedOnPlayersResources) RefreshColor();
}

void QuantityDisplayBase::SetVisible(bool on) {
    isVisible = on;
    RefreshVisibility();
}

void QuantityDisplayBase::SetAmountPerStack(double amountPerModel) {
    // The lower bound keeps the division in `Refresh` away from zero.
    resourcesPerStack = std::max(amountPerModel, 1.0);
    Refresh();
}

void QuantityDisplayBase::SetAmount(double value) {
    amount = value;
    Refresh();
}

void QuantityDisplayBase::OnCreated() {
    resourcesPerStack = std::max(defaultResourcesPerStack, 1);
}

}  // namespace sw::KVT
