/*
 * Takes a panel through its show and hide animations. `Show` activates the panel and starts a
 * clip; `Hide` starts a clip but leaves the panel active until the animation reports its end,
 * which deactivates it and runs the stored callback. Without an animator, the same end methods are
 * called directly. Enabled screens stay in one shared list.
 */
#include "game_framework/core/ui/ui_base_screen.h"

namespace sw::KVT {

void UIBaseScreen::Describe(TypeBuilder<UIBaseScreen>& type) {
    type.Base<Component>();
    type.Field("panel", &UIBaseScreen::panel);
    type.Field("startHidden", &UIBaseScreen::startHidden);
    type.Action("HideInstant", &UIBaseScreen::HideInstant);
    type.Action("OnHideAnimationFinished", &UIBaseScreen::OnHideAnimationFinished);
    type.Action("OnShowAnimationFinished", &UIBaseScreen::OnShowAnimationFinished);
    type.Action("EnableButtons", &UIBaseScreen::EnableButtons);
    type.Action("Show", +[](UIBaseScreen& self) { self.Show(); });
    type.Action("Hide", +[](UIBaseScreen& self) { self.Hide(); });
}

void UIBaseScreen::OnCreated() {
    anim = GetComponent<Animator>();
    buttons = Object().GetComponentsInChildren<Button>();
    panel->SetActive(!startHidden);
    if (!startHidden && anim) anim->Play("Show");
}

void UIBaseScreen::OnEnabled() {
    objects.push_back(this);
}

void UIBaseScreen::OnDisabled() {
    std::erase(objects, this);
}

void UIBaseScreen::Show() {
    // Overrides a hide still under way, so that `IsVisible` is true again at once.
    isAnimatingClosed = false;
    panel->SetActive(true);
    if (!anim) return OnShowAnimationFinished();
    anim->Play("Show");
}

void UIBaseScreen::Show(std::function<void()> callback) {
    showCallback = std::move(callback);
    UIBaseScreen::Show();
}

void UIBaseScreen::Hide() {
    if (!anim) return OnHideAnimationFinished();
    isAnimatingClosed = true;
    anim->Play("Hide");
}

void UIBaseScreen::Hide(std::function<void()> callback) {
    hideCallback = std::move(callback);
    UIBaseScreen::Hide();
}

void UIBaseScreen::HideInstant() {
    if (anim) anim->Play("Idle");
    panel->SetActive(false);
}

void UIBaseScreen::OnHideAnimationFinished() {
    isAnimatingClosed = false;
    panel->SetActive(false);
    // The callback is taken out before it runs, so a new one that it stores by hiding the screen
    // again is not erased.
    if (const auto callback = std::exchange(hideCallback, nullptr)) callback();
}

void UIBaseScreen::OnShowAnimationFinished() {
    if (const auto callback = std::exchange(showCallback, nullptr)) callback();
}

void UIBaseScreen::EnableButtons(bool on) {
    for (const Ref<Button>& button : buttons) {
        // A button may have been destroyed since the screen collected them.
        if (button) button->interactable = on;
    }
}

}  // namespace sw::KVT
