#include "rewards/home/referral/referral_ui_steps.h"

#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK::ReferralUi {

void ShowOkDialog(const std::string& title, const std::string& message) {
    const auto windows = WindowManager::Instance();
    const auto dialog = windows ? windows->GetWindow<DialogWindow>() : nullptr;
    if (dialog) dialog->Show(title, message, {"OK"}, {dialog->HideAction()});
}

}  // namespace sw::TindraWeb3SDK::ReferralUi
