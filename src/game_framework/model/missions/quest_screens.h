/*
 * Declares the quest list, its rows and a reward screen reached through a static `instance`. The
 * list and rows follow quests through events, whereas the reward screen is handed its reward and
 * callback by the caller.
 */
#pragma once

#include <functional>

#include "game_framework/core/ui/base_ui_list.h"
#include "game_framework/core/ui/ui_base_screen.h"
#include "game_framework/model/missions/quest.h"
#include "game_framework/model/missions/ui_reward_display.h"

namespace sw::KVT {

class UIQuest : public BaseUIListItem<Ref<Quest>> {
public:
    static void Describe(TypeBuilder<UIQuest>& type);

    void OnAdded(Ref<Quest> quest) override;
    void OnRemoved() override;
    void Refresh() override;

    Ref<Text> title;
    Ref<Text> progress;
    Color uncompleteTitleColor = Colors::white;
    // Used as soon as the quest is ready, even if it has yet to be completed.
    Color completeTitleColor = Colors::white;
    Color uncompleteNumberColor = Colors::white;
    Color completeNumberColor = Colors::white;
};

/// Follows `Quest::activeQuests`.
class UIQuestList : public BaseUIList<UIQuest, Ref<Quest>> {
public:
    void BuildList() override;

protected:
    void OnCreated() override;
};

/// Shows a reward, and pays it when the player collects it.
class UIQuestRewardScreen : public UIBaseScreen {
public:
    static void Describe(TypeBuilder<UIQuestRewardScreen>& type);

    static inline Ref<UIQuestRewardScreen> instance;

    using UIBaseScreen::Show;
    // Keeps both arguments until the click. Showing the screen again before that replaces them,
    // and the earlier reward is not paid.
    virtual void Show(RewardQuantity offered, std::function<void()> collected);
    virtual void OnClickCollect();

    Ref<UIRewardDisplay> rewardDisplay;

protected:
    void OnCreated() override;

private:
    RewardQuantity reward;
    std::function<void()> onCollect;
};

}  // namespace sw::KVT
