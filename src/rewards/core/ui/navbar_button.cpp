/*
 * Ties a navigation button to the window it opens and gives back buttons their actions. The
 * window's Shown and Hidden events, not the tap, set the highlight and the flag that decides
 * whether the next tap hides or shows. The button therefore stays right when something else closes
 * the window.
 */
#include "rewards/core/ui/navbar_button.h"

#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK {

void NavbarButton::Describe(TypeBuilder<NavbarButton>& type) {
    type.Base<CustomButton>();
    type.Field("windowName", &NavbarButton::windowName);
    type.Field("graphic", &NavbarButton::graphic);
    type.Field("onColor", &NavbarButton::onColor);
    type.Field("offColor", &NavbarButton::offColor);
    type.Field("iconOnColor", &NavbarButton::iconOnColor);
    type.Field("iconOffColor", &NavbarButton::iconOffColor);
    type.Field("labelOnColor", &NavbarButton::labelOnColor);
    type.Field("labelOffColor", &NavbarButton::labelOffColor);
    type.Field("labelText", &NavbarButton::labelText);
}

void NavbarButton::OnStarted() {
    // The listener given to SetOnClick must survive, and the Clear below would drop it.
    if (hasCustomClickHandler) return;
    onClick.Clear();
    const auto manager = WindowManager::Instance();
    if (manager && !windowName.empty()) windowInstance = manager->GetWindow(windowName);
    // With no window of that name the button is left without a click listener.
    if (!windowInstance) return;
    onClick.Subscribe(this, &NavbarButton::ShowOrHideWindow);
    windowInstance->Shown.Subscribe(this, [this] { SetShowing(true); });
    windowInstance->Hidden.Subscribe(this, [this] { SetShowing(false); });
}

void NavbarButton::ShowOrHideWindow() {
    if (!windowInstance) return;
    if (showing) return windowInstance->HideInstant();
    // No window opens before the sign-in of the start has come through, and a tap that does nothing tells nothing.
    if (!TindraWeb3Settings::LoginProvider().IsInitialized()) {
        return Toast::MakeToast(RequestHandler::IsServerReached() ? "Still initializing..."
                                                                  : "Error: No connection to the server.");
    }
    windowInstance->Show();
}

void NavbarButton::SetShowing(bool value) {
    SetHighlight(value);
    showing = value;
}

// Changes colours only. A call from outside does not alter `showing`, so the next tap still
// follows the window's own events.
void NavbarButton::SetHighlight(bool isOn) {
    if (graphic) graphic->color = isOn ? onColor : offColor;
    if (icon) icon->color = isOn ? iconOnColor : iconOffColor;
    if (labelText) labelText->color = isOn ? labelOnColor : labelOffColor;
}

// Stands in for the base version on this type: it leaves the icon's object switched on or off as
// it was and keeps the colour, which SetHighlight controls. `icon` must be assigned.
void NavbarButton::SetIcon(std::shared_ptr<Sprite> sprite) {
    icon->SetSprite(std::move(sprite));
}

void NavbarButton::SetTextLabel(std::string_view text) {
    labelText->SetText(text);
}

// Even an empty action sets the flag, which leaves a button that has not started yet without its
// window. After the start, the action is added beside the window toggle, as nothing is cleared
// here.
void NavbarButton::SetOnClick(std::function<void()> action) {
    hasCustomClickHandler = true;
    if (action) onClick.Subscribe(this, std::move(action));
}

void UIBackButton::Describe(TypeBuilder<UIBackButton>& type) {
    type.Base<Component>();
    type.Action("RequestBack", &UIBackButton::RequestBack);
    type.Action("BackToOpener", &UIBackButton::BackToOpener);
    type.Action("HideAllWindows", &UIBackButton::HideAllWindows);
}

void UIBackButton::RequestBack() {
    // Without a registered home window nothing is hidden, so the user is not left with an empty
    // screen.
    if (const auto home = WindowManager::Instance()->GetWindow(homeWindowId)) {
        UINavBar::Instance()->HideAllOtherWindows(home);
    }
}

void UIBackButton::BackToOpener() {
    const auto windows = WindowManager::Instance();
    // History comes first; the home window is the fallback when there is nothing to go back to.
    if (windows->CanGoBack()) return windows->RequestBack();
    RequestBack();
}

void UIBackButton::HideAllWindows() {
    UINavBar::ToggleNavBar(false);
}

}  // namespace sw::TindraWeb3SDK
