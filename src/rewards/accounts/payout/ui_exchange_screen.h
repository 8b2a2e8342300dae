#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "rewards/accounts/payout/payment_guard.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/fetch_looks.h"
#include "rewards/core/ui/ui_nav_bar.h"

namespace sw::TindraWeb3SDK {

class UIExchangeScreen;

struct UIExchangeScreenData {
    static void Describe(TypeBuilder<UIExchangeScreenData>& type);

    NavbarItem<UIExchangeScreen> navBarItem;
};

/// Exchanges ORV for sats.
class UIExchangeScreen final : public BaseWindow<UIExchangeScreenData> {
public:
    static void Describe(TypeBuilder<UIExchangeScreen>& type);

    /// A failure leaves an earlier rate on show.
    Task<> UpdateExchangeRate();
    Task<> Exchange();

protected:
    void OnStarted() override;
    void Initialize() override;
    void OnShown() override;

private:
    Task<> SendExchange(int numORV);
    void SetStatus(std::string_view text, Color color);

    Ref<TextInput> inputField;
    Ref<Button> exchangeButton;
    Ref<Text> statusText;
    Ref<Text> exchangeRateText;
    FetchLooks rateLooks;
    bool hasRate = false;
    PaymentGuard guard;
};

}  // namespace sw::TindraWeb3SDK
