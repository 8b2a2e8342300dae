#include "rewards/accounts/payout/ui_payout_screen.h"

#include "base/text.h"
#include "rewards/accounts/payout/ui_zbd_payout.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {

void UIPayoutScreen::Describe(TypeBuilder<UIPayoutScreen>& type) {
    type.Base<PayoutWindow<UIPayoutScreenData>>();
    type.Field("dropdown", &UIPayoutScreen::dropdown);
    type.Action("OnClickViewSavings", &UIPayoutScreen::OnClickViewSavings);
}

void UIPayoutScreen::OnStarted() {
    if (dropdown) dropdown->onValueChanged.Subscribe(this, &UIPayoutScreen::OnDropdownValueChanged);
    PayoutWindow::OnStarted();
}

void UIPayoutScreen::OnShown() {
    PayoutWindow::OnShown();
    if (const auto newer = WindowManager::Instance()->GetWindow<UIZBD_Payout>()) {
        // In this order, because a hide empties the history.
        HideInstant();
        WindowManager::Instance()->ShowWindow(newer, true);
    }
    UpdateDailyLimit();
}

void UIPayoutScreen::OnDropdownValueChanged(int index) {
    currentWalletProvider = dropdown->Options().at(index);
    DebugLog("[UIPayoutScreen] selected option: {0}", currentWalletProvider);
}

Task<> UIPayoutScreen::Withdraw() {
    DebugLog("button clicked");
    return WithdrawTo(Replace(ToLower(currentWalletProvider), " ", ""), {});
}

std::string UIPayoutScreen::FailureText(const PayoutResponseVerbose& response) const {
    if (response.withdrawResult == WITHDRAW_RES::SERVER_ERROR) return "Server Error";
    if (response.withdrawResult == WITHDRAW_RES::NO_LIMIT_LEFT) return "Daily limit reached";
    return PayoutWindow::FailureText(response);
}

void UIPayoutScreen::OnSaveAndGrowButtonClick() {
    WindowManager::Instance()->ShowWindow(FindJarsWindow(), true);
}

void UIPayoutScreen::OnClickViewSavings() {
    const auto windows = WindowManager::Instance();
    windows->HideWindow("payoutScreen");
    windows->HideWindow("zbdPayout");
    windows->ShowWindow(jarsWindowId);
}

}  // namespace sw::TindraWeb3SDK
