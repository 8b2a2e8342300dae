#include "rewards/accounts/balance/zero_balance_notice.h"

#include "rewards/accounts/balance/ui_currency_balance_display.h"

namespace sw::TindraWeb3SDK {

void ZeroBalanceNotice::Describe(TypeBuilder<ZeroBalanceNotice>& type) {
    type.Base<Component>();
    type.Field("display", &ZeroBalanceNotice::display);
    type.Field("notice", &ZeroBalanceNotice::notice);
}

void ZeroBalanceNotice::OnCreated() {
    display->BalanceShownEvent.Subscribe(this, &ZeroBalanceNotice::OnBalanceShown);
    // Until the display has shown a number, it shows its waiting mark.
    notice->SetActive(false);
}

void ZeroBalanceNotice::OnBalanceShown(std::optional<double> balance) {
    notice->SetActive(balance && *balance <= 0);
}

}  // namespace sw::TindraWeb3SDK
