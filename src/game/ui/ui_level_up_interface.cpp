/*
 * Shows how far the highest money reached has come towards the next level's goal, and offers the
 * level-up once it is there. Refresh runs at the start, on a generator reset and on a level-up. It
 * records a new money high first, then fills the texts and hands the share to ShowProgress, which
 * sets the bar, the button and the flash.
 */
#include "game/ui/ui_level_up_interface.h"

#include "base/rounding.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/game_events.h"
#include "game/global_vars.h"
#include "game/power_generator.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/model/economy/currency_util.h"

namespace sw::Game {
namespace {

constexpr float flashSeconds = 0.8f;

}  // namespace

void UILevelUpInterface::Describe(TypeBuilder<UILevelUpInterface>& type) {
    type.Base<Component>();
    type.Field("currentLevel", &UILevelUpInterface::currentLevel);
    type.Field("goalAmount", &UILevelUpInterface::goalAmount);
    type.Field("progressSlider", &UILevelUpInterface::progressSlider);
    type.Field("progressAmount", &UILevelUpInterface::progressAmount);
    type.Field("levelUpButton", &UILevelUpInterface::levelUpButton);
    type.Field("readyMark", &UILevelUpInterface::readyMark);
    type.Field("progressBarFlash", &UILevelUpInterface::progressBarFlash);
    type.Field("windowTitle", &UILevelUpInterface::windowTitle);
    type.Field("windowCurrentMultiplier", &UILevelUpInterface::windowCurrentMultiplier);
    type.Field("windowNextMultiplier", &UILevelUpInterface::windowNextMultiplier);
    type.Action("Refresh", &UILevelUpInterface::Refresh);
    type.Action("OnClickLevelUp", &UILevelUpInterface::OnClickLevelUp);
}

void UILevelUpInterface::OnStarted() {
    PowerGenerator::Instance()->onReset.Subscribe(this, &UILevelUpInterface::Refresh);
    GameEvents::onLevelUp.Subscribe(this, &UILevelUpInterface::Refresh);
    Refresh();
}

void UILevelUpInterface::Refresh() {
    const double money = GlobalVars::Money().Amount();
    // The record only rises here, so spending does not set the bar back. With a goal of 1000,
    // money that went from 800 to 200 still shows 80%.
    if (money > LevelDatabase::HighestMoneyAchieved()) LevelDatabase::SetHighestMoneyAchieved(money);

    const std::string level = Format("Level {0}", LevelDatabase::CurrentLevel());
    const double goal = LevelDatabase::LevelUpGoalAmount();
    currentLevel->SetText(level);
    goalAmount->SetText(KVT::CurrencyUtil::Format(goal, 0, "$"));
    // The clamp caps the share at exactly 1 once the goal is met: 1500 of 1000 gives 1.5 and
    // becomes 1. ShowProgress relies on this when it tests for equality.
    ShowProgress(static_cast<float>(std::clamp(LevelDatabase::HighestMoneyAchieved() / goal, 0.0, 1.0)));

    windowTitle->SetText(level);
    windowCurrentMultiplier->SetText(Format("x{0:R}", LevelDatabase::PrestigeMultiplier()));
    windowNextMultiplier->SetText(Format("x{0:R}", LevelDatabase::NextPrestigeMultiplier()));
}

void UILevelUpInterface::ShowProgress(float value) {
    progressSlider->SetValue(value);
    // Only the label is rounded. A share of 0.996 reads 100%, yet the button stays hidden until
    // the share is 1.
    progressAmount->SetText(Format("{0}%", RoundHalfEven(value * 100)));

    const bool isReached = value == 1;
    levelUpButton->SetActive(isReached);
    // OnClickLevelUp turns this off, so it must be turned on again when the next goal is reached.
    if (isReached) levelUpButton->GetComponent<Button>()->interactable = true;
    if (readyMark) readyMark->SetActive(isReached);

    // Stores the new share and compares the old one. Since lastValue starts at 0, the first
    // refresh flashes if there is progress, and a repeated refresh with an equal share does not.
    if (std::exchange(lastValue, value) != value) Flash();
}

void UILevelUpInterface::Flash() {
    // Fades white from opaque to clear; the clamp keeps alpha within 0 to 1.
    const auto fade = [this](float t) { progressBarFlash->color = Color(1, 1, 1, 1 - Clamp01(t)); };
    KVT::SimpleAnimation::AnimateLinear(flashSeconds, WhileAlive(this, fade));
}

void UILevelUpInterface::OnClickLevelUp() {
    // Blocks a second tap from levelling up twice before the next refresh.
    levelUpButton->GetComponent<Button>()->interactable = false;
    LevelDatabase::DoLevelUp();
}

void UILevelList::BuildList(const std::vector<Ref<Level>>& levels) {
    // Clearing first makes a repeated call replace the rows rather than append to them.
    ClearList();
    for (const Ref<Level>& level : levels) AddItem(level);
}

}  // namespace sw::Game
