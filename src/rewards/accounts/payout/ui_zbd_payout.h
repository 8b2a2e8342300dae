#pragma once

#include "rewards/accounts/payout/payout_window.h"
#include "rewards/core/ui/ui_nav_bar.h"

namespace sw::TindraWeb3SDK {

class UIZBD_Payout;

struct UIZBD_PayoutData {
    static void Describe(TypeBuilder<UIZBD_PayoutData>& type);

    NavbarItem<UIZBD_Payout> navBarItem;
};

/// The cash-out window. A player who is linked to the payment service withdraws on that service's page; anyone else
/// gets a link for a Lightning wallet.
class UIZBD_Payout final : public PayoutWindow<UIZBD_PayoutData> {
public:
    static void Describe(TypeBuilder<UIZBD_Payout>& type);

    Task<> OnDownloadButtonClick();
    void OnSaveAndGrowButtonClick() override;
    /// "name:value;" for each fact about the device.
    static std::string GenerateDeviceFingerprint();

protected:
    void OnStarted() override;
    void Initialize() override;
    void OnShown() override;
    Task<> Withdraw() override;
    Task<> FetchDailyLimit() override;

private:
    void OnWithdrawnOnPaymentPage();
    void OnPaymentPageShown(bool visible);

    Ref<Button> downloadButton;
};

}  // namespace sw::TindraWeb3SDK
