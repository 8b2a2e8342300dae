#pragma once

#include <optional>
#include <string>
#include <utility>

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

/// Exchanges ORV for sats. Each show starts with an empty field and the status line's first text, and the button
/// waits for a whole amount and for ORV to exchange.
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
    void UpdateButton();

    // The palette's: set in the window's file.
    Color busyColor{144.0f / 255, 144.0f / 255, 144.0f / 255, 1};
    Color successColor{0, 1, 0, 1};
    Color errorColor{1, 0, 0, 1};

    Ref<TextInput> inputField;
    Ref<Button> exchangeButton;
    Ref<Text> statusText;
    Ref<Text> exchangeRateText;
    FetchLooks rateLooks;
    bool hasRate = false;
    /// The status line's text and colour before any exchange.
    std::optional<std::pair<std::string, Color>> hint;
    PaymentGuard guard;
};

}  // namespace sw::TindraWeb3SDK
