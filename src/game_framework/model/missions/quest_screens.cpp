/*
 * Lists the active quests and runs the screen that hands over a reward. The list is rebuilt
 * whenever `Quest::activeQuests` changes, while each row follows its own quest's `onProgress` in
 * between.
 */
#include "game_framework/model/missions/quest_screens.h"

namespace sw::KVT {

void UIQuest::Describe(TypeBuilder<UIQuest>& type) {
    type.Base<Component>();
    type.Field("title", &UIQuest::title);
    type.Field("progress", &UIQuest::progress);
    type.Field("uncompleteTitleColor", &UIQuest::uncompleteTitleColor);
    type.Field("completeTitleColor", &UIQuest::completeTitleColor);
    type.Field("uncompleteNumberColor", &UIQuest::uncompleteNumberColor);
    type.Field("completeNumberColor", &UIQuest::completeNumberColor);
}

void UIQuest::OnAdded(Ref<Quest> quest) {
    BaseUIListItem::OnAdded(quest);
    quest->onProgress.Subscribe(this, &UIQuest::Refresh);
}

void UIQuest::OnRemoved() {
    // The quest can outlive its row, as each rebuild clears the rows, so the subscription made in
    // `OnAdded` must end here.
    if (data) data->onProgress.Unsubscribe(this, &UIQuest::Refresh);
}

void UIQuest::Refresh() {
    const bool isReady = data->ReadyToComplete();
    title->SetText(data->title);
    title->color = isReady ? completeTitleColor : uncompleteTitleColor;
    progress->SetText(data->FormattedProgressString());
    progress->color = isReady ? completeNumberColor : uncompleteNumberColor;
}

void UIQuestList::BuildList() {
    ClearList();
    for (const Ref<Quest>& quest : Quest::activeQuests) AddItem(quest);
}

void UIQuestList::OnCreated() {
    BaseUIList::OnCreated();
    // Covers both assignment and removal, since `Quest` raises this event after either.
    Quest::onActiveQuestListChanged.Subscribe(this, &UIQuestList::BuildList);
}

void UIQuestRewardScreen::Describe(TypeBuilder<UIQuestRewardScreen>& type) {
    type.Base<UIBaseScreen>();
    type.Field("rewardDisplay", &UIQuestRewardScreen::rewardDisplay);
    type.Action("OnClickCollect", &UIQuestRewardScreen::OnClickCollect);
}

void UIQuestRewardScreen::Show(RewardQuantity offered, std::function<void()> collected) {
    UIBaseScreen::Show();
    reward = std::move(offered);
    onCollect = std::move(collected);
    rewardDisplay->Refresh(reward);
    EnableButtons(true);
}

void UIQuestRewardScreen::OnClickCollect() {
    // Disabled before anything else, so that a second click cannot pay the reward again. The next
    // `Show` enables the buttons.
    EnableButtons(false);
    Hide();
    reward.ReceiveReward(onCollect);
}

void UIQuestRewardScreen::OnCreated() {
    instance = this;
    UIBaseScreen::OnCreated();
}

}  // namespace sw::KVT
