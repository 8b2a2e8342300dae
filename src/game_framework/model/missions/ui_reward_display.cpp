/*
 * Fills the icon, amount and title elements from one reward.
 */
#include "game_framework/model/missions/ui_reward_display.h"

#include "engine/log/engine_log.h"

namespace sw::KVT {

void UIRewardDisplay::Describe(TypeBuilder<UIRewardDisplay>& type) {
    type.Base<Component>();
    type.Field("icon", &UIRewardDisplay::icon);
    type.Field("amount", &UIRewardDisplay::amount);
    type.Field("title", &UIRewardDisplay::title);
}

void UIRewardDisplay::Refresh(const RewardQuantity& reward) {
    // Looked up before the texts are made, because FormattedAmount and FormattedTitle throw for an
    // unregistered reward. Returning here also leaves no element half updated.
    const auto data = reward.RewardData();
    if (!data) return EngineLog::Error("UIRewardDisplay.Refresh() Called with a NULL RewardQuantity");
    if (icon) icon->SetSprite(data->icon);
    if (amount) amount->SetText(reward.FormattedAmount());
    if (title) title->SetText(reward.FormattedTitle());
}

}  // namespace sw::KVT
