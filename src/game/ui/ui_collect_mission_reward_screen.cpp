/*
 * Lets the player collect a mission's reward, doubled for a rewarded video. Show binds two
 * closures to the mission, and both claim buttons end in Collect, which runs them. Closing skips
 * Collect and only refreshes the mission lists.
 */
#include "game/ui/ui_collect_mission_reward_screen.h"

#include "game_framework/model/gateway/sdk_manager.h"
#include "game_framework/model/missions/mission_screens.h"

namespace sw::Game {

void UICollectMissionRewardScreen::Describe(TypeBuilder<UICollectMissionRewardScreen>& type) {
    using Screen = UICollectMissionRewardScreen;
    type.Base<UIBaseScreen>();
    type.Field("display", &Screen::display);
    type.Field("claimX2Button", &Screen::claimX2Button);
    type.Field("iAdType", &Screen::iAdType);
    type.Field("rvAdType", &Screen::rvAdType);
    type.Field("onCollect", &Screen::onCollect);
    type.Action("Show", +[](Screen& self, KVT::MissionPtr mission) { self.Show(std::move(mission)); });
    type.Action("OnClickClaim", &Screen::OnClickClaim);
    type.Action("OnClickClaimX2", &Screen::OnClickClaimX2);
    type.Action("OnClickClose", &Screen::OnClickClose);
}

void UICollectMissionRewardScreen::OnCreated() {
    instance = this;
    UIBaseScreen::OnCreated();
}

void UICollectMissionRewardScreen::Show(KVT::MissionPtr mission) {
    Show();
    // Claiming and closing both leave the buttons disabled, so each opening has to enable them
    // again.
    EnableButtons(true);
    if (claimX2Button) claimX2Button->SetActive(KVT::SDKManager::Ads::IsRewardedVideoAvailable(rvAdType.type));
    // The closures capture their own copy of the mission pointer. They must be set before Collect
    // runs, because calling an empty std::function throws.
    giveReward = [mission] { mission->rewardQuantity.ReceiveRewardInstantly(); };
    callback = [mission] { mission->GetQuest()->TryToComplete(); };
    display->Refresh(mission->rewardQuantity);
}

void UICollectMissionRewardScreen::OnClickClaim() {
    // Disabled before paying, so that a second tap can't collect the same mission twice.
    EnableButtons(false);
    KVT::SDKManager::Ads::ShowInterstitial(iAdType.type);
    Collect(1);
}

void UICollectMissionRewardScreen::OnClickClaimX2() {
    EnableButtons(false);
    // An unrewarded video pays nothing and leaves the screen open, so the player can still claim
    // the single reward.
    const auto onVideoEnded = [this](bool isRewarded) { isRewarded ? Collect(2) : EnableButtons(true); };
    KVT::SDKManager::Ads::ShowRewardedVideo(rvAdType.type, WhileAlive(this, onVideoEnded));
}

void UICollectMissionRewardScreen::Collect(int payments) {
    // Only the reward is repeated. For 2 payments it is given twice, but the quest is completed
    // and onCollect raised once.
    for (; payments > 0; --payments) giveReward();
    callback();
    onCollect.Raise();
    Hide();
}

void UICollectMissionRewardScreen::OnClickClose() {
    EnableButtons(false);
    Hide();
    // The row that opened this screen has disabled its button until its next refresh.
    for (const auto& missions : Scenes::FindComponents<KVT::UIMissionList>()) missions->RefreshListItems();
}

}  // namespace sw::Game
