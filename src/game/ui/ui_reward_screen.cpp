#include "game/ui/ui_reward_screen.h"

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "game/game_events.h"
#include "game/global_vars.h"
#include "game/reward_screen.h"
#include "game/ui/ui_main_screen.h"
#include "game/ui/ui_spin_button.h"
#include "game_framework/core/timing/simple_timer.h"
#include "game_framework/model/economy/currency_util.h"
#include "game_framework/model/gateway/timed_upgrade.h"

namespace sw::Game {
namespace {

/// How long the reward presentation's title stays once its prize is paid: the end of its shrink in the states
/// "Explode" and "Claim-Money" of game/world/reward_animator.xml. On a 9:16 screen the title stands where the note
/// rises, so the note of that payment waits for it.
float TitleSecondsLeft(RewardScreen& rewards) {
    constexpr float jackpotTitleSeconds = 1.3f;
    constexpr float moneyTitleSeconds = 0.25f;
    if (rewards.isCancelled) return 0;
    if (rewards.isJackpot) return rewards.isExploded ? jackpotTitleSeconds : 0;
    // The claim plays "Claim-Money" only from the next animation step.
    return rewards.animator && rewards.animator->CurrentState().name == "Show-Money" ? moneyTitleSeconds : 0;
}

}  // namespace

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
    GlobalVars::Money().onAdded.Subscribe(this, &ReceiveMoneyNotification::OnMoneyAdded);
}

void ReceiveMoneyNotification::OnMoneyAdded(double amount) {
    const Ref<RewardScreen> rewards = RewardScreen::Instance();
    const float wait = rewards ? TitleSecondsLeft(*rewards) : 0;
    if (wait <= 0) return Show(amount);
    KVT::SimpleTimer::Create(wait, WhileAlive(this, [this, amount] { Show(amount); }));
}

void ReceiveMoneyNotification::Show(double amount) {
    display->SetText(KVT::CurrencyUtil::Format(amount, 2, "$"));
    anim->Play("Show");
}

}  // namespace sw::Game
