/*
 * Two components that keep their labels in step with an upgrade's level. Both subscribe their
 * refresh to the upgrade's level event and rewrite the texts from its present state, so repeated
 * refreshes do no harm. The first gives up its subscription while disabled. The second also hands
 * the upgrade to a buy button, and takes its texts from the first stat alone.
 */
#include "game_framework/model/purchasables/upgrade_displays.h"

#include "base/format.h"

namespace sw::KVT {

void UIStatUpgradeDisplay::Describe(TypeBuilder<UIStatUpgradeDisplay>& type) {
    type.Base<Component>();
    type.Field("upgrade", &UIStatUpgradeDisplay::upgrade);
    type.Field("affect", &UIStatUpgradeDisplay::affect);
}

void UIStatUpgradeDisplay::SetUpgrade(std::shared_ptr<StatUpgradeScriptable> shown) {
    // Must come before the pointer is replaced: afterwards the old upgrade is out of reach, and
    // its level changes would still refresh this label.
    if (upgrade) upgrade->onLevelChanged.UnsubscribeAll(this);
    upgrade = std::move(shown);
    // A display that is off only stores the upgrade; OnEnabled subscribes it later.
    if (upgrade && IsActiveAndEnabled()) upgrade->onLevelChanged.Subscribe(this, &UIStatUpgradeDisplay::Refresh);
    Refresh();
}

void UIStatUpgradeDisplay::Refresh() {
    affect->SetText(upgrade ? upgrade->Stats().GetCompleteAffectString("\n") : "");
}

void UIStatUpgradeDisplay::OnEnabled() {
    if (!upgrade) return;
    upgrade->onLevelChanged.Subscribe(this, &UIStatUpgradeDisplay::Refresh);
    Refresh();
}

void UIStatUpgradeDisplay::OnDisabled() {
    if (upgrade) upgrade->onLevelChanged.UnsubscribeAll(this);
}

void UIUpgrade::Describe(TypeBuilder<UIUpgrade>& type) {
    type.Base<Component>();
    type.Field("setUpgrade", &UIUpgrade::setUpgrade);
    type.Field("presetUpgrade", &UIUpgrade::presetUpgrade);
    type.Field("useAnimations", &UIUpgrade::useAnimations);
    type.Field("buyButton", &UIUpgrade::buyButton);
    type.Field("upgradeName", &UIUpgrade::upgradeName);
    type.Field("upgradeAffect", &UIUpgrade::upgradeAffect);
    type.Field("nextLevelAffectPrefix", &UIUpgrade::nextLevelAffectPrefix);
    type.Field("nextLevelAffectSuffix", &UIUpgrade::nextLevelAffectSuffix);
    type.Field("upgradeAffectNextLevel", &UIUpgrade::upgradeAffectNextLevel);
    type.Field("levelPrefix", &UIUpgrade::levelPrefix);
    type.Field("levelSuffix", &UIUpgrade::levelSuffix);
    type.Field("level", &UIUpgrade::level);
    type.Field("icon", &UIUpgrade::icon);
    type.Field("animator", &UIUpgrade::animator);
}

void UIUpgrade::SetUpgrade(std::shared_ptr<MultiStatUpgradeScriptable> shown) {
    // Thrown before anything changes, so the upgrade shown until now stays in place.
    if (!shown) throw ArgumentError("There is no upgrade to show.");
    upgrade = std::move(shown);
    upgrade->onLevelChanged.Subscribe(this, &UIUpgrade::Refresh);
    buyButton->SetPurchasableItem(upgrade);
    buyButton->onPurchaseCompleted.Subscribe(this, &UIUpgrade::CompletePurchase);
    Refresh();
}

void UIUpgrade::Refresh() {
    if (!upgrade) return;
    const int bought = upgrade->Level();
    if (upgradeName) upgradeName->SetText(UpgradeStat()->name);
    if (upgradeAffect) upgradeAffect->SetText(AffectText(bought));
    if (upgradeAffectNextLevel) {
        // At level 3 this is the affect of level 4 in its prefix and suffix. It gives way to an
        // empty text when the upgrade cannot be bought.
        const std::string next = nextLevelAffectPrefix + AffectText(AddLevels(bought, 1)) + nextLevelAffectSuffix;
        upgradeAffectNextLevel->SetText(upgrade->CanBuyPurchasebleItem() ? next : "");
    }
    // Level 0 leaves the label empty; level 3 starts with "Level 3" by default.
    if (level) level->SetText(bought != 0 ? levelPrefix + ToText(bought) + levelSuffix : "");
    if (icon) icon->SetSprite(UpgradeStat()->icon);
}

void UIUpgrade::CompletePurchase() {
    // The animator is used only with `useAnimations` on, so it may be unset otherwise.
    if (useAnimations) animator->SetTrigger("Buy");
    Refresh();
}

const MultiStatUpgradeScriptable::StatAffect& UIUpgrade::UpgradeEffect() const {
    if (!upgrade || upgrade->statsToModify.empty()) throw InvalidOperationError("The upgrade has no stat to show.");
    return upgrade->statsToModify.front();
}

void UIUpgrade::OnStarted() {
    // With `setUpgrade` on, a missing preset throws ArgumentError.
    if (setUpgrade) SetUpgrade(presetUpgrade);
}

std::string UIUpgrade::AffectText(int atLevel) const {
    return UpgradeStat()->GetAffectString(UpgradeEffect().affectFunction.Evaluate(atLevel));
}

}  // namespace sw::KVT
