/*
 * Shows the messages, the resume question and the busy overlay of a sign-in in the shared windows.
 * Each window is looked up at the moment of use, so only the buttons of a shown dialog hold on to
 * one, and a missing manager or window makes the call fall through.
 */
#include "rewards/accounts/login/login_dialogs.h"

#include "base/format.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK::LoginDialogs {
namespace {

template <class Window>
Ref<Window> Find() {
    const auto manager = WindowManager::Instance();
    return manager ? manager->GetWindow<Window>() : nullptr;
}

DialogWindow::Action Closing(Ref<DialogWindow> dialog, std::function<void()> then) {
    return [dialog, then = std::move(then)] {
        // Hiding comes first because `then` may show the next message in this same dialog, which a
        // later hide would close.
        dialog->HideInstant();
        if (then) then();
    };
}

}  // namespace

void Tell(std::string_view title, std::string_view message, std::function<void()> then) {
    if (const auto dialog = Find<DialogWindow>())
        dialog->Show(title, message, {"OK"}, {Closing(dialog, std::move(then))});
}

void TellSuccess(std::function<void()> then) {
    Tell("Login Success", "Login Success", std::move(then));
}

void TellFailure(std::string_view error) {
    Tell("Login Failed", Format("Login Failed:\n{0}", error));
}

bool AskToContinue(std::function<void()> yes, std::function<void()> no) {
    const auto dialog = Find<DialogWindow>();
    if (!dialog) return false;
    dialog->Show("Continuing Login", "We detected a previous login attempt.Would you like to continue with that login?",
                 {"Yes", "No"}, {Closing(dialog, std::move(yes)), Closing(dialog, std::move(no))});
    return true;
}

ProcessingScope::ProcessingScope() {
    if (const auto window = Find<ProcessingWindow>()) window->ShowInstant();
}

ProcessingScope::~ProcessingScope() {
    // Hide runs in Guarded because an exception that leaves a destructor ends the program.
    if (const auto window = Find<ProcessingWindow>()) Guarded([&] { window->Hide(); });
}

}  // namespace sw::TindraWeb3SDK::LoginDialogs
