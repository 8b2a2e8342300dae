/*
 * Shows missions as rows in a list and keeps that list in step with its provider. A row picks one
 * of two looks by whether its quest is ready, and a click on a ready row only raises
 * `onBeginCollect`, which leaves paying to the listener. Progress refreshes the rows in place,
 * while a completion or a reset rebuilds them. Opening the screen rebuilds the list and clears the
 * notification mark, and closing it has the mark worked out anew.
 */
#include "game_framework/model/missions/mission_screens.h"

namespace sw::KVT {

void UIMissionListItem::MissionStateSetup::Describe(TypeBuilder<MissionStateSetup>& type) {
    type.Field("baseObject", &MissionStateSetup::baseObject);
    type.Field("icon", &MissionStateSetup::icon);
    type.Field("title", &MissionStateSetup::title);
    type.Field("progressDescription", &MissionStateSetup::progressDescription);
    type.Field("progressSlider", &MissionStateSetup::progressSlider);
    type.Field("progressSliderText", &MissionStateSetup::progressSliderText);
    type.Field("rewardDisplay", &MissionStateSetup::rewardDisplay);
}

void UIMissionListItem::MissionStateSetup::Refresh(const Mission& mission) const {
    const MissionQuest& quest = *mission.GetQuest();
    if (icon) icon->SetSprite(mission.Kind().icon);
    if (title) title->SetText(mission.Kind().GetFormattedTitleString(quest.Progress(), mission.goal));
    if (progressDescription) progressDescription->SetText(quest.FormattedProgressString());
    if (progressSliderText) progressSliderText->SetText(quest.FormattedProgressString());
    if (progressSlider) {
        const double target = quest.progressTargetValue;
        // A target of 0 shows a full bar instead of dividing by zero. Otherwise 3 of 12 gives
        // 0.25.
        progressSlider->SetValue(target > 0 ? static_cast<float>(quest.Progress() / target) : 1);
    }
    // The reward is looked up only for a look that displays it, and there the quest must have one.
    if (rewardDisplay) rewardDisplay->Refresh(quest.Reward()->rewardQuantity);
}

void UIMissionListItem::MissionStateSetupComplete::Describe(TypeBuilder<MissionStateSetupComplete>& type) {
    type.Base<MissionStateSetup>();
    type.Field("completeButton", &MissionStateSetupComplete::completeButton);
    type.Field("collectParticles", &MissionStateSetupComplete::collectParticles);
}

// Hides the base's `Refresh` rather than overriding it. It runs because `completedState` is
// declared as this type; a call through the base type would leave the button as it was.
void UIMissionListItem::MissionStateSetupComplete::Refresh(const Mission& mission) const {
    MissionStateSetup::Refresh(mission);
    if (!completeButton) return;
    completeButton->onClick.Clear();
    // Also undoes the disabling in `OnClickCollect`, so a refresh gives the button back to a
    // player who did not go through with collecting.
    completeButton->interactable = mission.GetQuest()->ReadyToComplete();
}

bool UIMissionListItem::MissionStateSetupComplete::OnClickCollect(const Mission& mission) const {
    const bool isReady = mission.GetQuest()->ReadyToComplete();
    // Disabled at the first click, so that a second one cannot begin another collection while the
    // first is pending.
    if (isReady && completeButton) completeButton->interactable = false;
    return isReady;
}

void UIMissionListItem::Describe(TypeBuilder<UIMissionListItem>& type) {
    type.Base<Component>();
    type.Field("inProgressState", &UIMissionListItem::inProgressState);
    type.Field("completedState", &UIMissionListItem::completedState);
    type.Field("onBeginCollect", &UIMissionListItem::onBeginCollect);
    type.Action("OnClickCollect", &UIMissionListItem::OnClickCollect);
}

// Only the look being shown is refreshed. The hidden one keeps its old contents until the quest's
// readiness changes and a refresh switches to it.
void UIMissionListItem::Refresh() {
    const bool isReady = data->GetQuest()->ReadyToComplete();
    if (inProgressState.baseObject) inProgressState.baseObject->SetActive(!isReady);
    if (completedState.baseObject) completedState.baseObject->SetActive(isReady);
    if (isReady) {
        completedState.Refresh(*data);
    } else {
        inProgressState.Refresh(*data);
    }
}

void UIMissionListItem::OnClickCollect() {
    if (completedState.OnClickCollect(*data)) onBeginCollect.Raise(data);
}

void UIMissionList::Describe(TypeBuilder<UIMissionList>& type) {
    type.Base<BaseUIList>();
    type.Field("missionProvider", &UIMissionList::missionProvider);
    type.Action("RefreshListItems", &UIMissionList::RefreshListItems);
}

void UIMissionList::BuildList(const std::vector<MissionPtr>& missions) {
    ClearList();
    for (const MissionPtr& mission : missions) AddItem(mission);
}

void UIMissionList::OnStarted() {
    // Asks for the active missions on every call, as a completion or a reset can change which they
    // are. Progress does not go through here: it changes what the rows show.
    const auto rebuild = [this] { BuildList(missionProvider->ActiveMissions()); };
    missionProvider->onMissionProgress.Subscribe(this, &UIMissionList::RefreshListItems);
    missionProvider->onMissionCompleted.Subscribe(this, rebuild);
    missionProvider->onMissionsReset.Subscribe(this, rebuild);
    rebuild();
}

void UIMissionNotification::Describe(TypeBuilder<UIMissionNotification>& type) {
    type.Base<Component>();
    type.Field("missionManager", &UIMissionNotification::missionManager);
    type.Field("exclamationMark", &UIMissionNotification::exclamationMark);
}

void UIMissionScreen::Describe(TypeBuilder<UIMissionScreen>& type) {
    type.Base<UIBaseScreen>();
    type.Field("missionManager", &UIMissionScreen::missionManager);
    type.Field("list", &UIMissionScreen::list);
}

void UIMissionScreen::Show() {
    UIBaseScreen::Show();
    if (const auto notification = UIMissionNotification::Instance()) notification->SetNotificationActive(false);
    // Later rebuilds by the list ask its own `missionProvider`, so that and `missionManager` must
    // be the same source for the rows to stay consistent.
    list->BuildList(missionManager->ActiveMissions());
}

void UIMissionScreen::Hide() {
    UIBaseScreen::Hide();
    // `Show` cleared the mark without collecting anything, so missions still waiting must bring it
    // back here.
    if (const auto notification = UIMissionNotification::Instance()) notification->CheckNotificationStatus();
}

void UIMissionScreen::OnCreated() {
    instance = this;
    UIBaseScreen::OnCreated();
}

}  // namespace sw::KVT
