#include "game/ui/ui_reward_screen.h"

#include "engine/ui/text.h"
#include "game/game_events.h"
#include "game/global_vars.h"
#include "game/reward_screen.h"
#include "game/ui/ui_main_screen.h"
#include "game/ui/ui_spin_button.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/gateway/timed_upgrade.h"

namespace sw::Game {

void UIRewardScreen::Describe(TypeBuilder<UIRewardScreen>& type) {
    type.Base<UIBaseScreen>();
    type.Action("OnClickCollect", &UIRewardScreen::OnClickCollect);
}

void UIRewardScreen::OnCreated() {
    instance = this;
    UIBaseScreen::OnCreated();
    GameEvents::onLevelUp.Subscribe(this, &UIRewardScreen::HideInstant);
}

void UIRewardScreen::Show() {
    UIBaseScreen::Show();
    EnableButtons(true);
    protector = false;
    if (const auto autospin = KVT::TimedUpgradeManager::Get("autospin"); autospin && autospin->isActive) {
        UIHandClickAnimation::ShowSoon(WhileAlive(this, [this] { OnClickCollect(); }));
    }
}

void UIRewardScreen::OnClickCollect() {
    if (protector || RewardScreen::Instance()->isCancelled) return;
    protector = true;
    EnableButtons(false);
    RewardScreen::Instance()->ClaimReward();
    if (UIMainScreen::instance) UIMainScreen::instance->PlayCoinParticles(false);
    Hide();
}

void ReceiveMoneyNotification::Describe(TypeBuilder<ReceiveMoneyNotification>& type) {
    type.Base<Component>();
    type.Field("display", &ReceiveMoneyNotification::display);
}

void ReceiveMoneyNotification::OnStarted() {
    anim = GetComponent<Animator>();
    GlobalVars::Money().onAdded.Subscribe(this, &ReceiveMoneyNotification::Show);
}

void ReceiveMoneyNotification::Show(double amount) {
    display->SetText(KVT::CurrencyUtil::Format(amount, 2, "$"));
    anim->Play("Show");
}

}  // namespace sw::Game
