/*
 * Shows the outcome of an applied code, as a coloured mark or as a dialog with one button.
 */
#include "rewards/home/referral/referral_ui_steps.h"

#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK::ReferralUi {

void ShowCodeMark(const Ref<Image>& tick, bool ok) {
    if (!tick) return;
    tick->color = ok ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
    // The search includes inactive objects because the mark, hidden until now, is activated only
    // after its glyph is set.
    if (const Ref<Text> glyph = tick->Object().GetComponentInChildren<Text>(Inactive::Include)) {
        glyph->SetText(ok ? "<icon=check>" : "<icon=close>");
    }
    tick->Object().SetActive(true);
}

void ShowOkDialog(const std::string& title, const std::string& message) {
    const auto windows = WindowManager::Instance();
    const auto dialog = windows ? windows->GetWindow<DialogWindow>() : nullptr;
    if (dialog) dialog->Show(title, message, {"OK"}, {dialog->HideAction()});
}

}  // namespace sw::TindraWeb3SDK::ReferralUi
