#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rewards/accounts/payout/payment_guard.h"
#include "rewards/accounts/payout/payout_api.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/fetch_looks.h"

namespace sw::TindraWeb3SDK {

inline constexpr auto jarsWindowId = "lockSatsUI";

/// What the two cash-out windows share: the daily allowance, and the hand-over of a withdraw link to a wallet.
/// Each is instantiated in payout_window.cpp.
template <class TData>
class PayoutWindow : public BaseWindow<TData> {
public:
    static void Describe(TypeBuilder<PayoutWindow>& type);

    void OnButtonClick();
    virtual void OnSaveAndGrowButtonClick() = 0;
    /// A failure leaves an earlier allowance on show.
    Task<> UpdateDailyLimit();

protected:
    void OnStarted() override;
    void OnFocus(bool focused) override;
    void OnPause(bool) override { UpdateButton(); }
    void OnShown() override;

    /// Runs once at a time, with the button disabled.
    virtual Task<> Withdraw() = 0;
    /// What the toast says after "Error: ".
    virtual std::string FailureText(const PayoutResponseVerbose& response) const;
    /// Asks for as much of the balance as the allowance permits, and opens the link.
    Task<> WithdrawTo(std::string walletProvider, std::string deviceFingerprint);

    /// From the platform, unless overridden.
    virtual Task<> FetchDailyLimit();
    void SetDailyLimit(double limit, double left);

    /// Absent in a build without that feature.
    static Ref<IWindow> FindJarsWindow();

private:
    void UpdateButton();

    Ref<Text> dailyLimitText;
    Ref<Button> button;
    Ref<Button> saveAndGrowButton;
    FetchLooks limitLooks;
    bool hasLimit = false;
    double dailyLimit = 0;
    double limitLeft = 0;
    PaymentGuard guard;
    /// A link went to a wallet, so the balance may be another when the player comes back.
    static inline bool leftApp = false;
};

}  // namespace sw::TindraWeb3SDK
