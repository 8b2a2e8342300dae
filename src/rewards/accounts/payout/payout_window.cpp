#include "rewards/accounts/payout/payout_window.h"

#include <algorithm>

#include "base/clock.h"
#include "base/rounding.h"
#include "engine/engine.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "rewards/accounts/currency/currency_api.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payout/ui_payout_screen.h"
#include "rewards/accounts/payout/ui_zbd_payout.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr double shortestLoadingSeconds = 0.6;

}  // namespace

template <class TData>
void PayoutWindow<TData>::Describe(TypeBuilder<PayoutWindow>& type) {
    type.template Base<BaseWindow<TData>>();
    type.Field("dailyLimitText", &PayoutWindow::dailyLimitText);
    type.Field("button", &PayoutWindow::button);
    type.Field("saveAndGrowButton", &PayoutWindow::saveAndGrowButton);
    type.Field("limitLooks", &PayoutWindow::limitLooks);
    type.Action("UpdateDailyLimit", &PayoutWindow::UpdateDailyLimit);
}

template <class TData>
void PayoutWindow<TData>::OnStarted() {
    button->onClick.Subscribe(this, &PayoutWindow::OnButtonClick);
    saveAndGrowButton->onClick.Subscribe(this, &PayoutWindow::OnSaveAndGrowButtonClick);
}

template <class TData>
void PayoutWindow<TData>::OnShown() {
    saveAndGrowButton->Object().SetActive(WindowManager::Instance()->GetWindow(jarsWindowId) != nullptr);
    // A hidden window hears nothing of focus or pause.
    UpdateButton();
    BaseWindow<TData>::OnShown();
}

template <class TData>
void PayoutWindow<TData>::OnFocus(bool focused) {
    if (focused && std::exchange(leftApp, false)) CurrencyManager::Instance()->DoubtBalance(CurrencyId::SATS);
    UpdateButton();
}

template <class TData>
void PayoutWindow<TData>::UpdateButton() {
    button->interactable = !guard.IsInFlight() && Engine::IsFocused() && !Engine::IsPaused();
}

template <class TData>
void PayoutWindow<TData>::OnButtonClick() {
    if (!guard.TryBegin()) return;
    UpdateButton();
    Withdraw().Then(this, [this] {
        guard.End();
        UpdateButton();
    });
}

template <class TData>
Task<> PayoutWindow<TData>::WithdrawTo(std::string walletProvider, std::string deviceFingerprint) {
    const double balance = CurrencyManager::Instance()->GetBalanceForCurrency(CurrencyId::SATS);
    const double amountToWithdraw = std::max(0.0, std::min(balance, limitLeft));
    const PayoutResponseVerbose response =
        co_await PayoutAPI::GetPayoutLink(TruncateToInt(amountToWithdraw), walletProvider, deviceFingerprint);
    AnalyticsManager::LogEvent("payout_link_requested", {{"amount", ToText(amountToWithdraw)}});
    // A link's sats leave when a wallet claims them, and a server error may be a lost answer to a withdraw that took
    // place: until a read says otherwise, nobody knows what is left.
    if (response.withdrawResult == WITHDRAW_RES::OKAY || response.withdrawResult == WITHDRAW_RES::SERVER_ERROR) {
        CurrencyManager::Instance()->DoubtBalance(CurrencyId::SATS);
    }

    leftApp = response.withdrawResult == WITHDRAW_RES::OKAY;
    if (!leftApp) {
        Toast::MakeToast("Error: " + FailureText(response));
    } else if (!AddressOpener::Open(response.payoutResponse.lnurl, ZBD::ZBDConstants::LIGHTNING_SCHEMES)) {
        Toast::MakeToast("Error: no provider installed");
    }
}

template <class TData>
std::string PayoutWindow<TData>::FailureText(const PayoutResponseVerbose& response) const {
    if (!response.payoutResponse.error.empty()) return response.payoutResponse.error;
    return RequestHandler::IsServerReached() ? "Unknown error" : "No connection to the server.";
}

template <class TData>
Task<> PayoutWindow<TData>::UpdateDailyLimit() {
    if (!hasLimit) limitLooks.Show(FetchState::Loading);
    const double began = Clock::RealTime();
    co_await FetchDailyLimit();
    // A refusal that comes at once would look as if "Try again" had done nothing.
    if (!hasLimit) co_await Delay(std::max(0.0, shortestLoadingSeconds - (Clock::RealTime() - began)));
    limitLooks.Show(hasLimit ? FetchState::Ready : FetchState::Failed);
}

template <class TData>
Task<> PayoutWindow<TData>::FetchDailyLimit() {
    const auto limit = co_await CurrencyAPI::GetWithdrawLimit(CurrencyIdText(CurrencyId::SATS), AppInfo::PackageId());
    if (limit.success) SetDailyLimit(limit.data->dailyWithdrawLimit, limit.data->limitLeft);
}

template <class TData>
void PayoutWindow<TData>::SetDailyLimit(double limit, double left) {
    dailyLimit = limit;
    limitLeft = left;
    hasLimit = true;
    dailyLimitText->SetText("Daily Limit: " + ToText(limitLeft));
}

template <class TData>
Ref<IWindow> PayoutWindow<TData>::FindJarsWindow() {
    const Ref<IWindow> window = WindowManager::Instance()->GetWindow(jarsWindowId);
    if (!window) DebugError("[UIPayoutScreen] UILockSatsScreen not found");
    return window;
}

template class PayoutWindow<UIPayoutScreenData>;
template class PayoutWindow<UIZBD_PayoutData>;

}  // namespace sw::TindraWeb3SDK
