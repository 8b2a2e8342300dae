/*
 * Fills in the button's two looks from the item and the owning button. The shared Setup::Refresh
 * sets the icon, the level text and whether the button takes clicks. The normal look then adds
 * price, label and colours, while the video look lifts the limit on clicks and frames the price
 * with its own texts. Prices and level counts come from the owner, so the normal look shows what a
 * click would charge.
 */
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "game_framework/model/purchasables/ui_purchaseable_button.h"

namespace sw::KVT {
namespace {

constexpr float shadowDarkening = 0.2f;

// The maximum has to be tested as well as the price: at the maximum the complete cost is a sum
// over no levels, and that 0 would pass for affordable.
bool IsUsable(const UIPurchaseableButton& owner, const IPurchasable& item) {
    return item.CanBuyPurchasebleItem() && owner.CanAffordCompletePurchaseCost();
}

std::string PriceText(const UIPurchaseableButton& owner, const IPurchasable& item) {
    const double price = owner.GetCompletePurchaseCost();
    // A price of 0 or below reads as free because PayPrice takes nothing for it. Negative infinity
    // is kept out, since CanAffordPrice refuses it.
    return price <= 0 && std::isfinite(price) ? "FREE" : item.PurchaseCurrency().Format(price);
}

}  // namespace

void UIPurchaseableButton::Setup::Describe(TypeBuilder<Setup>& type) {
    type.Field("hapticType", &Setup::hapticType);
    type.Field("baseObject", &Setup::baseObject);
    type.Field("button", &Setup::button);
    type.Field("curencyIcon", &Setup::curencyIcon);
    type.Field("cost", &Setup::cost);
    type.Field("level", &Setup::level);
    type.Field("levelPrefix", &Setup::levelPrefix);
    type.Field("levelSuffix", &Setup::levelSuffix);
    type.Field("appendMaxLevel", &Setup::appendMaxLevel);
}

void UIPurchaseableButton::Setup::Show(bool on) {
    // Kept even when there is no base object, since OnFrame relies on it to know whether the video
    // look is already showing.
    isVisible = on;
    if (baseObject) baseObject->SetActive(on);
}

void UIPurchaseableButton::Setup::Refresh(const UIPurchaseableButton& owner, const IPurchasable& item) const {
    if (const auto currency = item.PurchaseCurrency().Data(); currency && curencyIcon) {
        curencyIcon->SetSprite(currency->icon);
    }
    if (button) button->interactable = IsUsable(owner, item);
    if (level) {
        // With a suffix of "/", level 3 of 10 reads "Level 3/10".
        level->SetText(levelPrefix + ToText(item.CurrentLevel()) + levelSuffix +
                       (appendMaxLevel ? ToText(item.MaxLevel()) : ""));
    }
}

void UIPurchaseableButton::ColorChange::Describe(TypeBuilder<ColorChange>& type) {
    type.Field("element", &ColorChange::element);
    type.Field("colorWhenAffordable", &ColorChange::colorWhenAffordable);
    type.Field("colorWhenNotAffordable", &ColorChange::colorWhenNotAffordable);
}

void UIPurchaseableButton::ColorChange::SetColorAffordable(bool on) const {
    const Color color = on ? colorWhenAffordable : colorWhenNotAffordable;
    if (const auto graphic = element->GetComponent<Graphic>()) graphic->color = color;
    // Moves the shadow a fifth of the way to black, so a channel of 1.0 becomes 0.8.
    if (const auto shadow = element->GetComponent<Shadow>())
        shadow->color = Lerp(color, Colors::black, shadowDarkening);
}

void UIPurchaseableButton::NormalSetup::Describe(TypeBuilder<NormalSetup>& type) {
    type.Base<Setup>();
    type.Field("buyText", &NormalSetup::buyText);
    type.Field("changeColorElements", &NormalSetup::changeColorElements);
    type.Field("buttonTextWhenNotPurchased", &NormalSetup::buttonTextWhenNotPurchased);
    type.Field("buttonTextWhenPurchased", &NormalSetup::buttonTextWhenPurchased);
    type.Field("buttonTextWhenNotPurchasable", &NormalSetup::buttonTextWhenNotPurchasable);
    type.Field("costTextWhenNotPurchasable", &NormalSetup::costTextWhenNotPurchasable);
}

void UIPurchaseableButton::NormalSetup::Refresh(const UIPurchaseableButton& owner, const IPurchasable& item) const {
    Setup::Refresh(owner, item);
    const bool isBuyable = item.CanBuyPurchasebleItem();
    if (cost) cost->SetText(isBuyable ? PriceText(owner, item) : costTextWhenNotPurchasable);
    if (buyText) {
        const std::string& offer = item.IsPurchased() ? buttonTextWhenPurchased : buttonTextWhenNotPurchased;
        const std::string& label = isBuyable ? offer : buttonTextWhenNotPurchasable;
        // The owner's count is already limited by the maximum: with TEN at level 95 of 100, "Buy
        // {n}" becomes "Buy 5". A label without "{n}" stays as it is.
        buyText->SetText(Replace(label, "{n}", ToText(owner.GetNumLevelsToPurchase())));
    }
    // The same test that makes the button clickable, so colours and click state agree.
    const bool isUsable = IsUsable(owner, item);
    for (const ColorChange& change : changeColorElements) change.SetColorAffordable(isUsable);
}

void UIPurchaseableButton::RVSetup::Describe(TypeBuilder<RVSetup>& type) {
    type.Base<Setup>();
    type.Field("costPrefix", &RVSetup::costPrefix);
    type.Field("costSuffix", &RVSetup::costSuffix);
}

void UIPurchaseableButton::RVSetup::Refresh(const UIPurchaseableButton& owner, const IPurchasable& item) const {
    Setup::Refresh(owner, item);
    // Must follow Setup::Refresh, which turns the button off when the price cannot be paid. That
    // is the very case in which a video is offered.
    if (button) button->interactable = true;
    if (cost) cost->SetText(costPrefix + PriceText(owner, item) + costSuffix);
}

}  // namespace sw::KVT
