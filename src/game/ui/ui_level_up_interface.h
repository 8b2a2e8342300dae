#pragma once

#include <vector>

#include "game/level_database.h"
#include "game_framework/core/ui/base_ui_list.h"

namespace sw {
class Image;
class Slider;
class Text;
}  // namespace sw

namespace sw::Game {

/// The way to the next level, in a panel and a window. It catches up with the money after each round, not at once.
class UILevelUpInterface : public Component {
public:
    static void Describe(TypeBuilder<UILevelUpInterface>& type);

    /// Also records the highest money, which is what a level-up goes by.
    void Refresh();
    void OnClickLevelUp();

    Ref<Text> currentLevel;
    Ref<Text> goalAmount;
    Ref<Slider> progressSlider;
    Ref<Text> progressAmount;
    /// Has a `Button`; shown once the goal is reached.
    Ref<SceneObject> levelUpButton;
    /// Optional; shown with the button, to lead to it while its window is closed.
    Ref<SceneObject> readyMark;
    Ref<Image> progressBarFlash;
    Ref<Text> windowTitle;
    Ref<Text> windowCurrentMultiplier;
    Ref<Text> windowNextMultiplier;

protected:
    void OnStarted() override;

private:
    void ShowProgress(float value);
    void Flash();

    float lastValue = 0;
};

/// Shows only what its template carries.
class UILevelListItem : public KVT::BaseUIListItem<Ref<Level>> {};

class UILevelList : public KVT::BaseUIList<UILevelListItem, Ref<Level>> {
public:
    using BaseUIList::BuildList;
    void BuildList(const std::vector<Ref<Level>>& levels);
};

}  // namespace sw::Game
