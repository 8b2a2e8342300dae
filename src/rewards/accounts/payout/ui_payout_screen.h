#pragma once

#include "engine/ui/dropdown.h"
#include "rewards/accounts/payout/payout_window.h"

namespace sw::TindraWeb3SDK {

struct UIPayoutScreenData {
    static void Describe(TypeBuilder<UIPayoutScreenData>&) {}
};

/// The older cash-out window, with a choice of wallet. Where there is a `UIZBD_Payout`, it shows that in its place.
class UIPayoutScreen final : public PayoutWindow<UIPayoutScreenData> {
public:
    static void Describe(TypeBuilder<UIPayoutScreen>& type);

    void OnSaveAndGrowButtonClick() override;
    void OnClickViewSavings();

protected:
    void OnStarted() override;
    void Initialize() override { SetIsInitialized(true); }
    void OnShown() override;
    Task<> Withdraw() override;
    std::string FailureText(const PayoutResponseVerbose& response) const override;

private:
    void OnDropdownValueChanged(int index);

    Ref<Dropdown> dropdown;
    std::string currentWalletProvider = "zebedee";
};

}  // namespace sw::TindraWeb3SDK
