/*
 * Takes a window through showing and hiding. A public show asks AskGate whether the user may see
 * the window, then goes to the internal step, directly for an independent window and through
 * WindowManager for others. The internal steps refresh the data, play or skip the animation,
 * switch the panel and raise the events. Hides take the same two routes without a gate and raise
 * hideCount, which calls off a show still waiting for the user.
 */
#include "rewards/core/ui/base_window.h"

#include "rewards/core/settings.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK {

void AnyWindow::Describe(TypeBuilder<AnyWindow>& type) {
    type.Base<Component, IWindow>();
    type.Field("panel", &AnyWindow::panel);
    type.Field("startHidden", &AnyWindow::startHidden);
    type.Field("id", &AnyWindow::id);
    type.Field("independentWindow", &AnyWindow::independentWindow);
    type.Field("allowGuestUser", &AnyWindow::allowGuestUser);
    type.Field("animated", &AnyWindow::animated);
    type.Field("useTween", &AnyWindow::useTween);
    type.Field("animationEase", &AnyWindow::animationEase);
    type.Field("animationDuration", &AnyWindow::animationDuration);
    type.Field("fade", &AnyWindow::fade);
    type.Field("scalableContent", &AnyWindow::scalableContent);
    type.Action("Show", &AnyWindow::Show);
    type.Action("ShowInstant", &AnyWindow::ShowInstant);
    type.Action("Hide", &AnyWindow::Hide);
    type.Action("HideInstant", &AnyWindow::HideInstant);
    type.Action("RequestBack", &AnyWindow::RequestBack);
}

// A nested call returns at once while the flag is set. The flag also makes ProcessShow choose
// UpdateData, so a show that gets that far during this call does not run Initialize a second time.
// PreloadDataAsync is started but not awaited.
void AnyWindow::ReadyWindow() {
    if (std::exchange(isInitializing, true)) return;
    try {
        startHidden ? HideInstant() : ShowInstant();
        Initialize();
        PreloadDataAsync();
    } catch (...) {
        isInitializing = false;
        throw;
    }
    isInitializing = false;
}

Task<AnyWindow::Gate> AnyWindow::AskGate() {
    ILoginProvider& provider = TindraWeb3Settings::LoginProvider();
    if (!provider.IsInitialized()) co_return Gate::NotReady;
    // A hide during the wait below changes the count: 3 before and 4 after gives CalledOff. Only
    // the difference matters, so a hide may count more than once.
    const int hidesBefore = hideCount;
    const std::optional<User> user = co_await provider.GetCurrentUser(false);
    // Tested before the user is looked at, so a show that was called off neither asks for a login
    // nor throws.
    if (hideCount != hidesBefore) co_return Gate::CalledOff;
    if (allowGuestUser) co_return Gate::Passed;
    if (!user) throw InvalidOperationError("The window '" + id + "' is for members, and the user is not known.");
    co_return user->IsGuest() ? Gate::Refused : Gate::Passed;
}

void AnyWindow::Show() {
    ShowAsync();
}

Task<> AnyWindow::ShowAsync() {
    const Gate gate = co_await AskGate();
    if (gate == Gate::Refused) TindraWeb3Settings::LoginProvider().PromptFullLogin();
    if (gate != Gate::Passed) co_return;
    independentWindow ? ShowInternal() : WindowManager::Instance()->ShowWindow(this, false);
}

void AnyWindow::ShowInstant() {
    ShowInstantAsync();
}

Task<> AnyWindow::ShowInstantAsync() {
    const Gate gate = co_await AskGate();
    if (gate == Gate::NotReady) {
        Toast::MakeToast("Still initializing...");
    } else if (gate == Gate::Refused) {
        // The panel may already be active, as the scene left it, and a refused guest must not see
        // it.
        HideInstant();
        TindraWeb3Settings::LoginProvider().PromptFullLogin();
    } else if (gate == Gate::Passed) {
        independentWindow ? ShowInstantInternal() : WindowManager::Instance()->ShowWindow(this, true);
    }
}

void AnyWindow::ShowInternal() {
    ShowInternalAsync();
}

Task<> AnyWindow::ShowInternalAsync() {
    const Gate gate = co_await AskGate();
    if (gate == Gate::Refused) TindraWeb3Settings::LoginProvider().PromptFullLogin();
    if (gate != Gate::Passed) co_return;
    WillShow.Raise();
    if (animated) {
        ProcessShow();
        AnimateShow();
    } else {
        // Takes the instant route from its start: another gate check, then WindowManager again
        // unless the window is independent.
        ShowInstant();
    }
}

void AnyWindow::ShowInstantInternal() {
    // A running animation is ended first, or it would go on changing the colour and scale set
    // below.
    animator.Complete();
    ProcessShow();
    // The stored colour is empty until a first animation, and till then the fade is left as it is.
    if (fade && defaultFadeColor) fade->color = *defaultFadeColor;
    if (scalableContent) scalableContent->SetLocalScale(Vec3(1));
    Object().SetLocalScale(Vec3(1));
    Object().SetActive(true);
    panel->SetActive(true);
    OnShown();
}

void AnyWindow::ProcessShow() {
    IsInitialized() || isInitializing ? UpdateData() : Initialize();
}

void AnyWindow::AnimateShow() {
    StoreSettings();
    const auto finish = WhileAlive(this, [this] { OnShown(); });
    useTween ? animator.AnimateShow(TweenData(), finish) : animator.AnimateShow(AnimatorAnimationData(), finish);
}

void AnyWindow::Hide() {
    independentWindow ? HideInternal() : WindowManager::Instance()->HideWindow(this, false);
}

void AnyWindow::HideInstant() {
    independentWindow ? HideInstantInternal() : WindowManager::Instance()->HideWindow(this, true);
}

void AnyWindow::RequestBack() {
    WindowManager::Instance()->RequestBack();
}

void AnyWindow::HideInternal() {
    ++hideCount;
    WillHide.Raise();
    HideChildWindows(false);
    animated ? AnimateHide() : HideInstant();
}

void AnyWindow::HideInstantInternal() {
    ++hideCount;
    // Or a show that is still playing would report the hidden window as shown.
    animator.Complete();
    HideChildWindows(true);
    FinishHide();
}

void AnyWindow::AnimateHide() {
    StoreSettings();
    const auto finish = WhileAlive(this, [this] { FinishHide(); });
    useTween ? animator.AnimateHide(TweenData(), finish) : animator.AnimateHide(AnimatorAnimationData(), finish);
}

void AnyWindow::FinishHide() {
    panel->SetActive(false);
    OnHidden();
}

// Reaches nested windows, inactive ones included, but only those whose data record has the same
// type as this window's. Without the object test a window could find itself here and hide itself
// over and over.
void AnyWindow::HideChildWindows(bool instant) {
    for (const Ref<AnyWindow>& child : Object().GetComponentsInChildren<AnyWindow>(Inactive::Include)) {
        if (!child || &child->Object() == &Object() || child->DataClass() != DataClass()) continue;
        instant ? child->HideInstant() : child->Hide();
    }
}

void AnyWindow::StoreSettings() {
    // Taken once, before the first animation touches the fade. A later call may come in the middle
    // of a fade, when the colour is no longer the resting one.
    if (fade && !defaultFadeColor) defaultFadeColor = fade->color;
}

TweenAnimationData AnyWindow::TweenData() const {
    return {fade, &Object(), animationDuration, animationEase, defaultFadeColor, scalableContent};
}

}  // namespace sw::TindraWeb3SDK
