/*
 * Keeps two kinds of upgrade button up to date, one with a text of effects and one with a prize
 * icon and a progress bar. Each component finds the purchase button on its own object when it is
 * created and redraws after every refresh of that button. Nothing is cached between refreshes, so
 * the purchasable is asked anew each time.
 */
#include "game/ui/upgrade_displays.h"

#include "base/text.h"
#include "engine/ui/slider.h"
#include "game/global_vars.h"
#include "game/sound_manager.h"
#include "game_framework/model/purchasables/stat_upgrade.h"
#include "game_framework/model/purchasables/ui_purchaseable_button.h"

namespace sw::Game {

void UIUpgradeDisplay::Describe(TypeBuilder<UIUpgradeDisplay>& type) {
    type.Base<Component>();
    type.Field("affect", &UIUpgradeDisplay::affect);
}

void UIUpgradeDisplay::OnCreated() {
    button = GetComponent<KVT::UIPurchaseableButton>();
    button->onPostRefresh.Subscribe(this, &UIUpgradeDisplay::Refresh);
    button->onPurchaseCompleted.Subscribe(this, [] { SoundManager::PlaySound("buy.upgrade"); });
}

void UIUpgradeDisplay::Refresh() {
    // An item of another kind gives null here, and the text is then emptied, so no earlier effects
    // stay visible.
    const auto upgrade = button->Purchasable().As<KVT::IStatUpgrade>();
    const std::string effects = upgrade ? upgrade->Stats().GetCompleteAffectString("\n") : "";
    // The line break after the last effect would count as an empty line.
    affect->SetText(TrimEnd(effects));
}

void UIJackpotUpgradeDisplay::Describe(TypeBuilder<UIJackpotUpgradeDisplay>& type) {
    type.Base<Component>();
    type.Field("buttonIcon", &UIJackpotUpgradeDisplay::buttonIcon);
    type.Field("progressBar", &UIJackpotUpgradeDisplay::progressBar);
    type.Field("iconWhenMaxed", &UIJackpotUpgradeDisplay::iconWhenMaxed);
}

void UIJackpotUpgradeDisplay::OnCreated() {
    button = GetComponent<KVT::UIPurchaseableButton>();
    button->onPostRefresh.Subscribe(this, &UIJackpotUpgradeDisplay::Refresh);
}

void UIJackpotUpgradeDisplay::Refresh() {
    const int level = button->Purchasable()->CurrentLevel();
    const bool isMaxed = level >= button->Purchasable()->MaxLevel();
    // With 3 levels to a prize, level 7 gives 7 % 3 = 1, a bar one third full. The maximum needs
    // its own case: level 12 of 12 would give 0 and show an empty bar.
    progressBar->SetValue(isMaxed ? 1 : static_cast<float>(level % levelsPerPrize) / levelsPerPrize);
    buttonIcon->SetSprite(isMaxed ? iconWhenMaxed : GlobalVars::GetJackpotBitcoin().icon);
}

}  // namespace sw::Game
