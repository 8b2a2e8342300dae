#pragma once

#include "game_framework/core/ui/ui_base_screen.h"

namespace sw {
class Text;
}

namespace sw::Game {

/// The panel with the collect button of a money win. Under the "autospin" boost the hand presses it.
class UIRewardScreen : public KVT::UIBaseScreen {
public:
    static void Describe(TypeBuilder<UIRewardScreen>& type);

    static inline Ref<UIRewardScreen> instance;

    using UIBaseScreen::Show;
    void Show() override;
    /// Claims once for each `Show`.
    void OnClickCollect();

protected:
    void OnCreated() override;

private:
    bool protector = false;
};

/// Shows every addition to the player's money, with the state "Show" of its object's animator.
class ReceiveMoneyNotification : public Component {
public:
    static void Describe(TypeBuilder<ReceiveMoneyNotification>& type);

    void Show(double amount);

    Ref<Text> display;

protected:
    void OnStarted() override;

private:
    void OnMoneyAdded(double amount);

    Ref<Animator> anim;
};

}  // namespace sw::Game
