#include "rewards/accounts/balance/zero_balance_notice.h"

#include "rewards/accounts/currency/currency_manager.h"

namespace sw::TindraWeb3SDK {

void ZeroBalanceNotice::Describe(TypeBuilder<ZeroBalanceNotice>& type) {
    type.Base<Component>();
    type.Field("currencyId", &ZeroBalanceNotice::currencyId);
    type.Field("notice", &ZeroBalanceNotice::notice);
}

void ZeroBalanceNotice::OnCreated() {
    CurrencyManager::OnBalanceCacheUpdated.Subscribe(this, &ZeroBalanceNotice::Refresh);
    Refresh();
}

void ZeroBalanceNotice::Refresh() {
    const auto manager = CurrencyManager::Instance();
    const bool isKnown = manager && manager->BalanceCache().contains(currencyId);
    notice->SetActive(isKnown && manager->GetBalanceForCurrency(currencyId) <= 0);
}

}  // namespace sw::TindraWeb3SDK
