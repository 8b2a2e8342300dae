/*
 * Runs the window that lets a player sign in with Google or carry on as a guest. Both buttons
 * start a coroutine kept in `signIn`, which bars a second one until the first is done. The Google
 * path goes through the login provider, announces the user and then ends in a dialog whose
 * callback leads home. The guest path just closes the window.
 */
#include "rewards/accounts/login/ui_universal_login.h"

#include "engine/ui/ui_rect.h"
#include "rewards/accounts/login/login_dialogs.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK {

void UIUniversalLoginData::Describe(TypeBuilder<UIUniversalLoginData>& type) {
    type.Field("loginGoogleButton", &UIUniversalLoginData::loginGoogleButton);
    type.Field("continueAsGuestButton", &UIUniversalLoginData::continueAsGuestButton);
    type.Field("layoutGroup", &UIUniversalLoginData::layoutGroup);
}

void UIUniversalLogin::Initialize() {
    SetIsInitialized(true);
    data.loginGoogleButton->onClick.Subscribe(this, &UIUniversalLogin::LoginGoogle);
    data.continueAsGuestButton->onClick.Subscribe(this, &UIUniversalLogin::ContinueAsGuest);
    RebuildLayout();
}

void UIUniversalLogin::RebuildLayout() const {
    data.layoutGroup->GetComponent<UiRect>()->RebuildLayout();
}

void UIUniversalLogin::LoginGoogle() {
    if (signIn.IsDone()) signIn = SignInWithGoogle();
}

void UIUniversalLogin::ContinueAsGuest() {
    if (signIn.IsDone()) signIn = SignInAsGuest();
}

Task<> UIUniversalLogin::SignInWithGoogle() {
    // Set before the call, since the provider's `LoginAsync` takes no argument and reads the
    // choice from here.
    UniversalLoginProvider::lastSocialProvider = SocialProvider::Google;
    const LoginDialogs::ProcessingScope processing;
    const LoginResult result = co_await TindraWeb3Settings::LoginProvider().LoginAsync();
    // A failure leaves the window open for another try.
    if (!result.ok) co_return LoginDialogs::TellFailure(result.error);
    co_await UniversalLoginProvider::AnnounceUser();
    LoginDialogs::TellSuccess(WhileAlive(this, [this] { GoHome(); }));
}

Task<> UIUniversalLogin::SignInAsGuest() {
    if (TindraWeb3Settings::LoginProvider().GetLoginToken().empty()) {
        const LoginDialogs::ProcessingScope processing;
        co_await TindraWeb3Settings::LoginProvider().LoginGuestAsync();
    }
    HideInstant();
}

void UIUniversalLogin::GoHome() {
    // With the page that the window was drawn over, so that the home is alone in the history.
    WindowManager::Instance()->HideAllWindows();
    UINavBar::ToggleNavBar(true);
    // Or the bar would stand alone over the game.
    const Ref<UINavBar> bar = UINavBar::Instance();
    // The window with `homeWindowId` comes first. Without it the bar's first window is shown, and
    // with neither home nor bar `landing` is null and no window opens.
    const Ref<IWindow> home = WindowManager::Instance()->GetWindow(homeWindowId);
    if (const Ref<IWindow> landing = home || !bar ? home : bar->FirstWindow()) {
        WindowManager::Instance()->ShowWindow(landing, true);
    }
}

}  // namespace sw::TindraWeb3SDK
