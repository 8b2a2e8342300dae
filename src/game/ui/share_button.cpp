/*
 * Turns the referral code in a text field into an invitation on the clipboard, and reports the
 * outcome in a tooltip and the log.
 */
#include "game/ui/share_button.h"

#include "base/format.h"
#include "engine/input/input.h"
#include "engine/log/engine_log.h"
#include "engine/system/app_info.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::Game {

void ShareButton::Describe(TypeBuilder<ShareButton>& type) {
    type.Base<CustomButton>();
    type.Field("textFieldToCopy", &ShareButton::textFieldToCopy);
    type.Action("Share", &ShareButton::Share);
}

void ShareButton::Share() {
    const std::string& code = textFieldToCopy->GetText();
    // Leaves before the clipboard is touched, so a missing code does not wipe what the player had
    // copied.
    if (code.empty()) return ShowTooltip("There is no code to share. Generate it first");
    const std::string invitation =
        Format("Join me in {0}! Use my referral code {1} to earn awesome rewards!", AppInfo::productName, code);
    Input::SetClipboardText(invitation);
    ShowTooltip("Referral code copied to clipboard!");
    EngineLog::Info("Referral code copied to clipboard: " + invitation);
}

void ShareButton::ShowTooltip(const std::string& text) const {
    const auto windows = TindraWeb3SDK::WindowManager::Instance();
    // Without a window manager or tooltip the message is dropped silently; the copy itself does
    // not depend on it.
    if (windows && windows->GetTooltip()) windows->GetTooltip()->Show(text, Object().Position());
}

}  // namespace sw::Game
